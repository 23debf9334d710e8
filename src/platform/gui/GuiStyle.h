#pragma once
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace parkade::gui {

// A rectangle on the 1280 x 720 canvas, origin top-left, y down (pixels).
struct GuiRect {
    float x = 0, y = 0, width = 0, height = 0;
    bool contains(glm::vec2 p) const {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
};

// How a label, button, text field or window looks. Plain data; colours are RGBA 0..1.
struct GuiStyle {
    float fontSize = 16.f;
    glm::vec4 textColour{0.9f, 0.9f, 0.9f, 1.f};
    glm::vec4 background{0.f};  // alpha 0: no box behind the content
    glm::vec4 hoverBackground{0.f};
    glm::vec4 activeBackground{0.f};
    glm::vec2 padding{4.f, 3.f};
    bool wordWrap = false;
};

// The default skin: what a widget looks like when the caller names no style of its own.
struct GuiSkin {
    GuiStyle window;
    GuiStyle button;
    GuiStyle label;
    GuiStyle textField;
    static GuiSkin defaults();
};

}  // namespace parkade::gui
