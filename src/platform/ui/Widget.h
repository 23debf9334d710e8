#pragma once
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Registry.h"

namespace parkade::ui {

// UI sits on a 1280 x 720 reference canvas scaled to the window; positions are pixels of that
// canvas with the origin at the bottom-left, like touch positions.
inline constexpr float kCanvasWidth = 1280.f;
inline constexpr float kCanvasHeight = 720.f;

enum class Anchor { BottomLeft, Bottom, BottomRight, Left, Center, Right, TopLeft, Top, TopRight };

struct Rect {
    glm::vec2 min{0.f};
    glm::vec2 max{0.f};
    bool contains(glm::vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
    glm::vec2 centre() const { return (min + max) * 0.5f; }
};

// A rectangle anchored to a point of its parent widget's rectangle (or the canvas): `offset` moves
// its centre from the anchor point, `size` is its width and height in canvas pixels.
class Widget : public Behaviour {
public:
    Anchor anchor = Anchor::Center;
    glm::vec2 offset{0.f};
    glm::vec2 size{100.f, 40.f};
    glm::vec4 colour{1.f};
    // Panels and images stop the pointer from reaching widgets below them.
    bool blocksPointer = false;

    Rect rect() const;  // on the reference canvas
};

// Calls by name, as a button's inspector list would hold them.
struct Call {
    std::string op;  // "GameController.PauseBtn"
    OpArg arg;
};
void invokeCalls(Engine& engine, const std::vector<Call>& calls);

class Panel : public Widget {
public:
    Panel() { blocksPointer = true; }
    const char* className() const override { return "Panel"; }
};

class Image : public Widget {
public:
    const char* className() const override { return "Image"; }
};

class Label : public Widget {
public:
    const char* className() const override { return "Label"; }
    std::string text;
    float fontSize = 28.f;  // canvas pixels
};

// A button: `onClick` runs on a press and release over it; `onDown` / `onUp` run on the press and
// on the release (held pedals use them).
class Button : public Widget {
public:
    const char* className() const override { return "Button"; }
    std::string text;
    bool interactable = true;
    std::vector<Call> onClick;
    std::vector<Call> onDown;
    std::vector<Call> onUp;
    bool held() const { return held_; }

private:
    friend class PointerDispatch;
    bool held_ = false;
};

class Slider : public Widget {
public:
    const char* className() const override { return "Slider"; }
    float value = 0.f, minValue = 0.f, maxValue = 1.f;
    std::vector<Call> onChange;  // each time a drag changes the value
    std::vector<Call> onUp;      // when the finger lets go
    bool held() const { return held_; }
    // Returns whether the value changed.
    bool setFromPointer(glm::vec2 p);
    // A new range keeps the value inside it, as a slider's knob cannot leave its track.
    void setRange(float min, float max);

private:
    friend class PointerDispatch;
    bool held_ = false;
};

}  // namespace parkade::ui

namespace parkade::ui {

// The on-screen steering wheel: dragging sideways turns it up to +-1; let go, it centres.
class SteeringWheel : public Widget {
public:
    const char* className() const override { return "SteeringWheel"; }
    float steer = 0.f;       // -1..1
    float returnRate = 4.f;  // per second back to centre once released
    bool held() const { return held_; }
    void setFromPointer(glm::vec2 p);

private:
    friend class PointerDispatch;
    bool held_ = false;
};

}  // namespace parkade::ui
