#pragma once
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/ArtId.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Registry.h"
#include "platform/ui/HitMask.h"

namespace parkade::ui {

// UI sits on a canvas of at least 1280 x 720 pixels scaled evenly to the window (its longer side
// follows the window's shape, see Input::canvas); positions are pixels of that canvas with the
// origin at the bottom-left, like touch positions.
inline constexpr float kCanvasWidth = 1280.f;
inline constexpr float kCanvasHeight = 720.f;
// A button's text, in canvas pixels, before it steps down to fit its button.
inline constexpr float kButtonFontSize = 28.f;

// The canvas that fits a window of `width` x `height` pixels, and the window pixels per canvas
// pixel.
glm::vec2 canvasFor(float width, float height);
float canvasScale(float width, float height);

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
    // Covers the whole parent (or canvas) whatever its shape; anchor, offset and size are unused.
    bool fill = false;
    IconId icon;  // the game's icon beside or instead of the text; none by default
    // A picture drawn in the widget's colour (a PNG in the game data's ui folder, RGBA). Where it
    // is see-through, alpha below `alphaThreshold`, presses pass the widget by.
    std::string picture;
    float alphaThreshold = 0.5f;
    std::string picturePath() const;

    Rect rect() const;  // on the reference canvas
    // The size its text was last drawn at, in canvas pixels, after any step down to fit (0: not
    // drawn); written by the window's painter, read by the page's probes.
    float drawnTextSize = 0.f;
    // Whether a press at `p` (inside rect()) lands on the widget: not on a see-through pixel of
    // its picture. A picture that cannot be read is said once in the log, and the whole
    // rectangle takes presses.
    bool hitAt(glm::vec2 p) const;

private:
    mutable std::optional<HitMask> mask_;
    mutable bool maskRead_ = false;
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

// The colour a widget's text is drawn in: whichever of near-black and white reads better on the
// fill it sits on.
glm::vec4 textColourOn(const glm::vec4& backdrop);
// Contrast between two opaque colours, 1 to 21, as readability guidelines count it.
float contrastRatio(const glm::vec4& a, const glm::vec4& b);
// The fill under a widget's text: its own if nearly opaque, else the nearest such fill of a
// parent widget; nullopt when the text would sit straight on the 3D view.
std::optional<glm::vec4> backdropOf(const Widget& w);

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
    bool cancel = false;  // Esc presses it: the way back, out or to the pause screen
    // A pedal stays held while the pointer that pressed it drags on to a steering wheel, which
    // it then turns too: one mouse can keep the throttle down and steer.
    bool pedal = false;
    bool focusFirst = false;  // where the keyboard's focus lands when its screen opens
    bool focused = false;     // the keyboard's focus is on it (set by FocusNavigation)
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
    float shown = 0.f;       // -1..1: the steering the car applies, which the wheel is drawn at
    bool held() const { return held_; }
    void setFromPointer(glm::vec2 p);

private:
    friend class PointerDispatch;
    bool held_ = false;
};

}  // namespace parkade::ui
