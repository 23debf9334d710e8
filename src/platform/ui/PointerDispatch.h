#pragma once
#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/StructureWatch.h"

namespace parkade {
class Engine;
}

namespace parkade::ui {

class Widget;
class Button;
class Slider;
class SteeringWheel;

// Our own hit-testing: the primary pointer goes to the topmost active widget under it (later
// created = drawn on top), so a scenario can press a button by name without a window.
class PointerDispatch : public EngineSystem {
public:
    explicit PointerDispatch(Engine& engine) : engine_(engine) {}
    void readInput() override;
    void sceneUnloading() override;

    // The widget a press at `p` would reach, or null.
    Widget* topmostAt(glm::vec2 p);

private:
    void refresh();

    Engine& engine_;
    std::vector<Widget*> widgets_;  // creation order
    StructureWatch watch_;
    Button* pressed_ = nullptr;
    Slider* dragging_ = nullptr;
    SteeringWheel* wheel_ = nullptr;
};

}  // namespace parkade::ui
