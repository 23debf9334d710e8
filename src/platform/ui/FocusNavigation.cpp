#include "platform/ui/FocusNavigation.h"

#include <cmath>
#include <limits>

#include "platform/core/Engine.h"
#include "platform/ui/PointerDispatch.h"
#include "platform/ui/Widget.h"

namespace parkade::ui {

namespace {

// How much a step off the line of travel costs against one along it.
constexpr float kSideWeight = 2.5f;

}  // namespace

Button* FocusNavigation::next(const Button& from, glm::vec2 dir,
                              const std::vector<Button*>& buttons) {
    const glm::vec2 at = from.rect().centre();
    // Within 45 degrees of the way pressed first; only when none is there, anything ahead.
    for (const bool cone : {true, false}) {
        Button* best = nullptr;
        float bestCost = std::numeric_limits<float>::max();
        for (Button* b : buttons) {
            if (b == &from) continue;
            const glm::vec2 d = b->rect().centre() - at;
            const float along = d.x * dir.x + d.y * dir.y;
            const float side = std::abs(d.x * dir.y - d.y * dir.x);
            if (along <= 1.f || (cone && side > along)) continue;
            const float cost = along + kSideWeight * side;
            if (cost < bestCost) {
                bestCost = cost;
                best = b;
            }
        }
        if (best) return best;
    }
    return nullptr;
}

Button* FocusNavigation::initial(const std::vector<Button*>& buttons) {
    for (Button* b : buttons)
        if (b->focusFirst) return b;
    return buttons.empty() ? nullptr : buttons.front();
}

bool FocusNavigation::pressed(const Input& in, const char* key, const char* pad) const {
    auto edge = [&](const char* k) { return in.key(k) && !before_.count(k); };
    return edge(key) || edge(pad);
}

void FocusNavigation::setFocus(Button* b) {
    if (focused_) focused_->focused = false;
    focused_ = b;
    if (focused_) focused_->focused = shown_;
}

void FocusNavigation::readInput() {
    const Input& in = engine_.input();
    struct Step {
        const char* key;
        const char* pad;
        glm::vec2 dir;
    };
    static const Step kSteps[] = {{"up", "pad up", {0.f, 1.f}},
                                  {"down", "pad down", {0.f, -1.f}},
                                  {"left", "pad left", {-1.f, 0.f}},
                                  {"right", "pad right", {1.f, 0.f}}};
    const glm::vec2* step = nullptr;
    for (const Step& s : kSteps)
        if (pressed(in, s.key, s.pad)) step = &s.dir;
    const bool press = pressed(in, "return", "pad a");
    before_ = in.keysDown;

    // Covered by a dialog or hidden, it loses the ring (and gets it back only by a new step).
    if (focused_ && !pointer_.reaches(focused_)) setFocus(nullptr);
    if (in.pointerPressed) {
        shown_ = false;
        setFocus(focused_);
    }
    // Under a full-screen ad, or while the car is driven, there is nothing to focus; the ring
    // comes back on the screen after.
    if ((pointer_.blocked && pointer_.blocked()) || pointer_.steeringReachable()) {
        setFocus(nullptr);
        return;
    }
    if (!step && !press && !shown_) return;
    const std::vector<Button*> buttons = pointer_.reachableButtons();
    if (!shown_ || !focused_) {
        // The first key, or a new screen, only shows where the ring is; nothing moves or is
        // pressed yet.
        shown_ = true;
        setFocus(initial(buttons));
        return;
    }
    if (step) {
        if (Button* to = next(*focused_, *step, buttons)) setFocus(to);
    } else if (press && focused_->interactable) {
        invokeCalls(engine_, focused_->onClick);
    }
}

void FocusNavigation::objectDestroyed(SceneObject& object) {
    if (focused_ && &focused_->object() == &object) focused_ = nullptr;
}

void FocusNavigation::sceneUnloading() {
    // The scene's buttons go with it; the ring stays shown for the next screen.
    focused_ = nullptr;
}

}  // namespace parkade::ui
