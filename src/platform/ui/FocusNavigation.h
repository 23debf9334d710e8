#pragma once
#include <glm/vec2.hpp>
#include <set>
#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"

namespace parkade {
class Engine;
struct Input;
}  // namespace parkade

namespace parkade::ui {

class Button;
class PointerDispatch;

// Keyboard and gamepad through the on-screen buttons: the arrows or the D-pad move a focus ring
// between the buttons a press could reach now (the top dialog's, never one under it), Return or A
// presses the focused one; Esc or B is the pointer dispatch's way back. The ring shows from the
// first such key and hides when the pointer is used. While a steering wheel can be reached the
// car is being driven and the arrows are its keys, so the focus steps aside.
class FocusNavigation : public EngineSystem {
public:
    FocusNavigation(Engine& engine, PointerDispatch& pointer)
        : engine_(engine), pointer_(pointer) {}
    void readInput() override;
    void sceneUnloading() override;
    // The ring's button leaves with its object (widgets are never removed alone).
    void objectDestroyed(SceneObject& object) override;

    // The button the ring is on, or null when none is shown.
    Button* focused() const { return shown_ ? focused_ : nullptr; }

    // The button that `dir` (a unit step on the canvas, y up) leads to from `from`: the nearest
    // within 45 degrees of it, else the nearest ahead at all, a step off to the side costing more
    // than one along. Null when none lies that way.
    static Button* next(const Button& from, glm::vec2 dir, const std::vector<Button*>& buttons);
    // Where the ring goes when a screen opens: the button marked to take it first, else the
    // first made.
    static Button* initial(const std::vector<Button*>& buttons);

private:
    bool pressed(const Input& in, const char* key, const char* pad) const;
    void setFocus(Button* b);

    Engine& engine_;
    PointerDispatch& pointer_;
    Button* focused_ = nullptr;
    bool shown_ = false;
    std::set<std::string> before_;  // the keys held last frame
};

}  // namespace parkade::ui
