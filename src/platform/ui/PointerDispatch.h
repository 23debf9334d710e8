#pragma once
#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <map>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/StructureWatch.h"

namespace parkade {
class Engine;
struct Input;
}  // namespace parkade

namespace parkade::ui {

class Widget;
class Button;
class Slider;
class SteeringWheel;

// Our own hit-testing: the primary pointer goes to the topmost active widget under it (later
// created = drawn on top), so a scenario can press a button by name without a window. Further
// fingers (touches after the first) each hold a widget of their own, so the wheel and a pedal
// can be held together. Esc (or a gamepad's B) presses the topmost active button marked `cancel`.
class PointerDispatch : public EngineSystem {
public:
    explicit PointerDispatch(Engine& engine) : engine_(engine) {}
    void readInput() override;
    void sceneUnloading() override;

    // The widget a press at `p` would reach, or null.
    Widget* topmostAt(glm::vec2 p);
    // The buttons a press on their centres would reach, in creation order: those of the top
    // dialog, or of the screen when none is open.
    std::vector<Button*> reachableButtons();
    bool reaches(const Widget* w);
    // Whether `w` is still one of the active widgets (its memory may be read).
    bool knows(const Widget* w);
    // A steering wheel takes presses: the car is being driven.
    bool steeringReachable();

    // While this says so, something covers the screen (a full-screen ad) and takes all input.
    std::function<bool()> blocked;

private:
    void refresh();
    void primary(const Input& in);
    void fingers(const Input& in);
    void press(Widget* w);
    void release(Widget* w, glm::vec2 at);
    void follow(Widget* w, glm::vec2 at);
    void cancelKey(const Input& in);
    void letGo();

    Engine& engine_;
    // What each widget is, worked out once per change of the scene rather than on every look.
    struct Kind {
        Button* button;
        Slider* slider;
        SteeringWheel* wheel;
    };
    std::vector<Widget*> widgets_;  // creation order
    std::vector<Kind> kinds_;       // beside widgets_
    StructureWatch watch_;
    Button* pressed_ = nullptr;
    Slider* dragging_ = nullptr;
    SteeringWheel* wheel_ = nullptr;
    std::map<int, Widget*> held_;  // by finger id, for fingers after the first
    bool escapeWasDown_ = false;
};

}  // namespace parkade::ui
