#pragma once
// Small helpers the scene builders share to make UI objects.
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/ui/Widget.h"

namespace parkade::uibuild {

inline const glm::vec4 kButtonColour{0.96f, 0.62f, 0.12f, 1.f};
// The least a button may measure either way: a fingertip (48 CSS px) on a phone held sideways,
// whose 390 CSS px of height are the canvas's 720.
inline constexpr float kTouchMin = 90.f;
// The least size of text: 12 CSS px there.
inline constexpr float kTextMin = 23.f;

// A widget of type W on a new object named `name`.
template <class W>
W& widget(Engine& e, const std::string& name, SceneObject* parent, ui::Anchor anchor,
          glm::vec2 offset, glm::vec2 size, glm::vec4 colour) {
    W& w = e.createObject(name, parent).add<W>();
    w.anchor = anchor;
    w.offset = offset;
    w.size = size;
    w.colour = colour;
    return w;
}

// A panel that covers the whole screen, whatever the window's shape.
template <class W>
W& fullScreen(Engine& e, const std::string& name, SceneObject* parent, glm::vec4 colour) {
    W& w = widget<W>(e, name, parent, ui::Anchor::Center, {0.f, 0.f},
                     {ui::kCanvasWidth, ui::kCanvasHeight}, colour);
    w.fill = true;
    return w;
}

inline ui::Button& button(Engine& e, const std::string& name, SceneObject* parent,
                          ui::Anchor anchor, glm::vec2 offset, glm::vec2 size,
                          const std::string& text, std::vector<ui::Call> onClick,
                          glm::vec4 colour = kButtonColour) {
    auto& b = widget<ui::Button>(e, name, parent, anchor, offset, size, colour);
    b.text = text;
    b.onClick = std::move(onClick);
    return b;
}

// A line of text on a plate `width` wide; a clear plate (alpha 0) draws no box and the text reads
// against the widget under it.
inline ui::Label& label(Engine& e, const std::string& name, SceneObject* parent, ui::Anchor anchor,
                        glm::vec2 offset, const std::string& text, float fontSize, float width,
                        glm::vec4 plate = glm::vec4(0.f)) {
    auto& l = widget<ui::Label>(e, name, parent, anchor, offset, {width, fontSize * 1.4f}, plate);
    l.text = text;
    l.fontSize = fontSize;
    return l;
}

}  // namespace parkade::uibuild
