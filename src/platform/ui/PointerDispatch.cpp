#include "platform/ui/PointerDispatch.h"

#include <algorithm>
#include <type_traits>

#include "platform/core/Engine.h"
#include "platform/ui/Widget.h"

namespace parkade::ui {

void PointerDispatch::refresh() {
    if (!watch_.changed(engine_)) return;
    widgets_.clear();
    for (SceneObject* o : engine_.activeObjects()) {
        if (o->hiddenFromListings) continue;
        for (auto& b : o->behaviours())
            if (auto* w = dynamic_cast<Widget*>(b.get())) widgets_.push_back(w);
    }
    // A held widget whose object went away (or was hidden) is let go. Only pointers still in the
    // fresh list are touched: a destroyed object's memory may already be gone.
    auto live = [&](auto*& held) {
        using T = std::remove_reference_t<decltype(*held)>;
        if (!held) return;
        const bool found = std::find(widgets_.begin(), widgets_.end(),
                                     static_cast<Widget*>(held)) != widgets_.end();
        if (!found) held = static_cast<T*>(nullptr);
    };
    live(pressed_);
    live(dragging_);
    live(wheel_);
}

Widget* PointerDispatch::topmostAt(glm::vec2 p) {
    refresh();
    for (auto it = widgets_.rbegin(); it != widgets_.rend(); ++it) {
        Widget* w = *it;
        auto* button = dynamic_cast<Button*>(w);
        const bool takesPointer = (button && button->interactable) || dynamic_cast<Slider*>(w) ||
                                  dynamic_cast<SteeringWheel*>(w) || w->blocksPointer;
        if (takesPointer && w->rect().contains(p)) return w;
    }
    return nullptr;
}

void PointerDispatch::readInput() {
    const Input& in = engine_.input();
    if (in.pointerPressed) {
        Widget* w = topmostAt(in.pointer);
        if (auto* b = dynamic_cast<Button*>(w)) {
            pressed_ = b;
            b->held_ = true;
            invokeCalls(engine_, b->onDown);
        } else if (auto* s = dynamic_cast<Slider*>(w)) {
            dragging_ = s;
            s->held_ = true;
        } else if (auto* wheel = dynamic_cast<SteeringWheel*>(w)) {
            wheel_ = wheel;
            wheel->held_ = true;
        }
    }
    refresh();
    if (dragging_ && in.pointerDown && dragging_->setFromPointer(in.pointer))
        invokeCalls(engine_, dragging_->onChange);
    if (wheel_ && in.pointerDown) wheel_->setFromPointer(in.pointer);
    if (in.pointerReleased) {
        if (Button* b = pressed_) {
            pressed_ = nullptr;
            b->held_ = false;
            invokeCalls(engine_, b->onUp);
            if (topmostAt(in.pointer) == b) invokeCalls(engine_, b->onClick);
        }
        if (Slider* s = dragging_) {
            dragging_ = nullptr;
            s->held_ = false;
            invokeCalls(engine_, s->onUp);
        }
        if (wheel_) {
            wheel_->held_ = false;
            wheel_ = nullptr;
        }
    }
}

void PointerDispatch::sceneUnloading() {
    pressed_ = nullptr;
    dragging_ = nullptr;
    wheel_ = nullptr;
    watch_.reset();
}

}  // namespace parkade::ui
