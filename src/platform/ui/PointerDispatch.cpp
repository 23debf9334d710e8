/*
 * Routes mouse, touch and cancel-key input to widgets and runs the calls they hold. Each unblocked
 * input step handles the primary pointer, then further fingers, then the cancel key. A press finds
 * its widget through topmostAt() and stores it, follow() moves it while held, and release() ends
 * it. Lookups go through refresh(), which rebuilds the widget list after a scene change and drops
 * held pointers no longer in it. Calls run from here can change the scene, so held pointers need a
 * refresh() before they are read again.
 */
#include "platform/ui/PointerDispatch.h"

#include <algorithm>
#include <type_traits>

#include "platform/core/Engine.h"
#include "platform/ui/Widget.h"

namespace parkade::ui {

void PointerDispatch::refresh() {
    if (!watch_.changed(engine_)) return;
    widgets_.clear();
    kinds_.clear();
    for (SceneObject* o : engine_.activeObjects()) {
        if (o->hiddenFromListings) continue;
        for (auto& b : o->behaviours())
            if (auto* w = dynamic_cast<Widget*>(b.get())) {
                widgets_.push_back(w);
                kinds_.push_back({dynamic_cast<Button*>(w), dynamic_cast<Slider*>(w),
                                  dynamic_cast<SteeringWheel*>(w)});
            }
    }
    // A held widget whose object went away (or was hidden) is let go. Only pointers still in the
    // fresh list are touched: a destroyed object's memory may already be gone.
    auto found = [&](Widget* w) {
        return std::find(widgets_.begin(), widgets_.end(), w) != widgets_.end();
    };
    auto live = [&](auto*& held) {
        using T = std::remove_reference_t<decltype(*held)>;
        if (held && !found(static_cast<Widget*>(held))) held = static_cast<T*>(nullptr);
    };
    live(pressed_);
    live(dragging_);
    live(wheel_);
    std::erase_if(held_, [&](const auto& entry) { return !found(entry.second); });
}

Widget* PointerDispatch::topmostAt(glm::vec2 p) {
    refresh();
    // Walks from the newest widget back, so the last created wins where two overlap. With three
    // widgets the body sees i as 2, 1, 0; an empty list ends at the first test.
    for (std::size_t i = widgets_.size(); i-- > 0;) {
        Widget* w = widgets_[i];
        const Kind& k = kinds_[i];
        // These flags are read on each look rather than cached in Kind, so they can change without
        // a scene change. A button that is not interactable lets the press through to what lies
        // below, unless it blocks the pointer.
        const bool takesPointer =
            (k.button && k.button->interactable) || k.slider || k.wheel || w->blocksPointer;
        if (takesPointer && w->rect().contains(p) && w->hitAt(p)) return w;
    }
    return nullptr;
}

bool PointerDispatch::knows(const Widget* w) {
    refresh();
    return std::find(widgets_.begin(), widgets_.end(), w) != widgets_.end();
}

bool PointerDispatch::reaches(const Widget* w) {
    // knows() has to come first: rect() reads the widget's memory, which may be gone if it is not
    // in the list.
    return knows(w) && topmostAt(w->rect().centre()) == w;
}

std::vector<Button*> PointerDispatch::reachableButtons() {
    refresh();
    std::vector<Button*> out;
    // Loops over a copy because reaches() calls refresh(), which may clear and refill widgets_ in
    // the middle of the loop.
    for (Widget* w : std::vector<Widget*>(widgets_))
        if (auto* b = dynamic_cast<Button*>(w); b && b->interactable && reaches(b))
            out.push_back(b);
    return out;
}

bool PointerDispatch::steeringReachable() {
    refresh();
    for (std::size_t i = 0; i < kinds_.size(); ++i)
        if (kinds_[i].wheel && reaches(kinds_[i].wheel)) return true;
    return false;
}

void PointerDispatch::press(Widget* w) {
    if (auto* b = dynamic_cast<Button*>(w)) {
        b->held_ = true;
        invokeCalls(engine_, b->onDown);
    } else if (auto* s = dynamic_cast<Slider*>(w)) {
        s->held_ = true;
    } else if (auto* wheel = dynamic_cast<SteeringWheel*>(w)) {
        wheel->held_ = true;
    }
}

void PointerDispatch::follow(Widget* w, glm::vec2 at) {
    if (auto* s = dynamic_cast<Slider*>(w)) {
        if (s->setFromPointer(at)) invokeCalls(engine_, s->onChange);
    } else if (auto* wheel = dynamic_cast<SteeringWheel*>(w)) {
        wheel->setFromPointer(at);
    }
}

void PointerDispatch::release(Widget* w, glm::vec2 at) {
    if (auto* b = dynamic_cast<Button*>(w)) {
        b->held_ = false;
        invokeCalls(engine_, b->onUp);
        // Looked up after onUp has run, so a button that those calls removed or covered gets no
        // click. The comparison uses the address alone, and onClick is read only on a match.
        if (topmostAt(at) == b) invokeCalls(engine_, b->onClick);
    } else if (auto* s = dynamic_cast<Slider*>(w)) {
        s->held_ = false;
        invokeCalls(engine_, s->onUp);
    } else if (auto* wheel = dynamic_cast<SteeringWheel*>(w)) {
        wheel->held_ = false;
    }
}

void PointerDispatch::primary(const Input& in) {
    if (in.pointerPressed) {
        Widget* w = topmostAt(in.pointer);
        if (auto* b = dynamic_cast<Button*>(w))
            pressed_ = b;
        else if (auto* s = dynamic_cast<Slider*>(w))
            dragging_ = s;
        else if (auto* wheel = dynamic_cast<SteeringWheel*>(w))
            wheel_ = wheel;
        // Over empty space w is null and can equal a null member; press() then does nothing, since
        // each cast of null gives null. A panel matches no member, so it swallows the press.
        if (pressed_ == w || dragging_ == w || wheel_ == w) press(w);
    }
    // The onDown calls may have changed the scene, and pressed_ is read next.
    refresh();
    // A pedal dragged onto the wheel stays in pressed_ while wheel_ is set too, so both are held
    // until the pointer is released. Testing wheel_ makes this happen once per drag.
    if (in.pointerDown && pressed_ && pressed_->pedal && !wheel_)
        if (auto* wheel = dynamic_cast<SteeringWheel*>(topmostAt(in.pointer))) {
            wheel_ = wheel;
            press(wheel);
        }
    if (in.pointerDown) {
        if (dragging_) follow(dragging_, in.pointer);
        if (wheel_) follow(wheel_, in.pointer);
    }
    if (!in.pointerReleased) return;
    // The members are cleared before any release call runs, so those calls already find the
    // primary pointer holding nothing.
    Widget* held[] = {pressed_, dragging_, wheel_};
    pressed_ = nullptr;
    dragging_ = nullptr;
    wheel_ = nullptr;
    for (Widget* w : held)
        if (w) release(w, in.pointer);
}

void PointerDispatch::fingers(const Input& in) {
    // A finger that left the list without an end (the device lost it) is let go where it was.
    for (auto it = held_.begin(); it != held_.end();) {
        const bool present = std::any_of(in.touches.begin(), in.touches.end(),
                                         [&](const Touch& t) { return t.fingerId == it->first; });
        if (present) {
            ++it;
            continue;
        }
        Widget* w = it->second;
        it = held_.erase(it);
        release(w, w->rect().centre());
    }
    for (std::size_t i = 0; i < in.touches.size(); ++i) {
        const Touch& t = in.touches[i];
        // The lookup precedes the index test, so a finger that held a widget at index 1 keeps it
        // after moving up to index 0.
        auto it = held_.find(t.fingerId);
        if (it == held_.end()) {
            // The first finger is the primary pointer; only later ones press here.
            if (i == 0 || t.phase != TouchPhase::Began) continue;
            Widget* w = topmostAt(t.position);
            // A widget the primary pointer holds is refused, or whichever let go first would end
            // the hold for both. A finger that began over nothing is not recorded, so sliding onto
            // a widget later presses nothing.
            if (!w || w == pressed_ || w == dragging_ || w == wheel_) continue;
            held_[t.fingerId] = w;
            press(w);
            continue;
        }
        Widget* w = it->second;
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            // Erased before the release, which can reach refresh() and remove entries from held_,
            // leaving `it` invalid.
            held_.erase(it);
            release(w, t.position);
        } else {
            follow(w, t.position);
        }
    }
}

void PointerDispatch::cancelKey(const Input& in) {
    const bool down = in.key("escape") || in.key("pad b");
    // Both keys share one state, so pressing the second while the first is still down gives no new
    // edge.
    const bool edge = down && !escapeWasDown_;
    escapeWasDown_ = down;
    if (!edge) return;
    refresh();
    for (auto it = widgets_.rbegin(); it != widgets_.rend(); ++it)
        if (auto* b = dynamic_cast<Button*>(*it); b && b->cancel && b->interactable) {
            invokeCalls(engine_, b->onClick);
            // Leaves at once, as the calls may have rebuilt widgets_ and invalidated the iterator.
            return;
        }
}

void PointerDispatch::readInput() {
    const Input& in = engine_.input();
    if (blocked && blocked()) {
        // Whatever covers the screen takes the input; nothing under it is pressed or held on.
        letGo();
        return;
    }
    primary(in);
    fingers(in);
    cancelKey(in);
}

void PointerDispatch::letGo() {
    refresh();  // only widgets that still exist are touched
    std::vector<Widget*> held = {pressed_, dragging_, wheel_};
    for (const auto& entry : held_) held.push_back(entry.second);
    // Without a click or a release call: a held pedal simply stops being held.
    for (Widget* w : held) {
        if (auto* b = dynamic_cast<Button*>(w)) b->held_ = false;
        if (auto* s = dynamic_cast<Slider*>(w)) s->held_ = false;
        if (auto* wheel = dynamic_cast<SteeringWheel*>(w)) wheel->held_ = false;
    }
    pressed_ = nullptr;
    dragging_ = nullptr;
    wheel_ = nullptr;
    held_.clear();
}

// Forgets the held widgets without reading them, so unlike letGo() it leaves their held_ flags
// alone.
void PointerDispatch::sceneUnloading() {
    pressed_ = nullptr;
    dragging_ = nullptr;
    wheel_ = nullptr;
    held_.clear();
    watch_.reset();
}

}  // namespace parkade::ui
