/*
 * Draws the game's widgets through ImGui's foreground draw list, which lies above ImGui's own
 * windows. paint first has refresh rebuild the cached list if the scene changed, then maps each
 * rectangle from canvas to screen and hands it to paintOne. Kinds are settled in refresh, so the
 * casts in paintOne can be static. Colours, texts and values are read from the widgets on each
 * paint, so changing them needs no rebuild.
 */
#include "platform/window/UiPainter.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Engine.h"
#include "platform/ui/Widget.h"
#include "platform/window/ImColour.h"

namespace parkade::render {

void UiPainter::refresh() {
    if (!watch_.changed(engine_)) return;
    widgets_.clear();
    for (SceneObject* o : engine_.activeObjects()) {
        if (o->hiddenFromListings) continue;
        for (auto& b : o->behaviours()) {
            auto* w = dynamic_cast<ui::Widget*>(b.get());
            if (!w) continue;
            Kind kind = Kind::Plain;
            // The first match wins; a widget of none of these types stays Plain and becomes a
            // filled box.
            if (dynamic_cast<ui::Label*>(w))
                kind = Kind::Label;
            else if (dynamic_cast<ui::Button*>(w))
                kind = Kind::Button;
            else if (dynamic_cast<ui::Slider*>(w))
                kind = Kind::Slider;
            else if (dynamic_cast<ui::SteeringWheel*>(w))
                kind = Kind::Wheel;
            widgets_.push_back({w, kind});
        }
    }
}

void UiPainter::paint() {
    refresh();
    ImDrawList* draw = ImGui::GetForegroundDrawList();
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    const float sx = display.x / ui::kCanvasWidth, sy = display.y / ui::kCanvasHeight;
    // The canvas has its origin at the bottom left, ImGui at the top left, so y is flipped. That
    // is why the top-left corner below comes from min.x and max.y.
    auto screen = [&](glm::vec2 p) { return ImVec2(p.x * sx, display.y - p.y * sy); };
    for (const Entry& e : widgets_) {
        const ui::Rect r = e.widget->rect();
        paintOne(*draw, e, screen({r.min.x, r.max.y}), screen({r.max.x, r.min.y}), sy);
    }
}

void UiPainter::paintOne(ImDrawList& draw, const Entry& e, ImVec2 a, ImVec2 c, float sy) {
    ui::Widget& w = *e.widget;
    const std::string* text = nullptr;
    float size = 28.f;
    switch (e.kind) {
        case Kind::Label: {
            auto& label = static_cast<ui::Label&>(w);
            text = &label.text;
            size = label.fontSize;
            // Only a label whose colour is partly transparent gets a backing box; at alpha 1 just
            // the text shows.
            if (w.colour.a < 1.f) draw.AddRectFilled(a, c, toColour(w.colour), 6.f);
            break;
        }
        case Kind::Button: {
            auto& button = static_cast<ui::Button&>(w);
            glm::vec4 fill = w.colour;
            if (button.held()) fill *= glm::vec4(0.8f, 0.8f, 0.8f, 1.f);
            draw.AddRectFilled(a, c, toColour(fill), 10.f);
            draw.AddRect(a, c, IM_COL32(20, 20, 30, 200), 10.f, 0, 2.f);
            text = &button.text;
            break;
        }
        case Kind::Slider: {
            auto& slider = static_cast<ui::Slider&>(w);
            const float mid = (a.y + c.y) * 0.5f;
            draw.AddRectFilled(ImVec2(a.x, mid - 4), ImVec2(c.x, mid + 4), toColour(w.colour), 4.f);
            const float span = slider.maxValue - slider.minValue;
            // The value's share of the range: 4 between 0 and 10 puts the knob at 0.4 of the
            // width. With a zero span there is nothing to divide by, so the knob stays left.
            const float t = span != 0 ? (slider.value - slider.minValue) / span : 0.f;
            draw.AddCircleFilled(ImVec2(a.x + (c.x - a.x) * t, mid), (c.y - a.y) * 0.45f,
                                 IM_COL32(245, 160, 30, 255));
            break;
        }
        case Kind::Wheel: {
            auto& wheel = static_cast<ui::SteeringWheel&>(w);
            const ImVec2 centre((a.x + c.x) * 0.5f, (a.y + c.y) * 0.5f);
            const float radius = std::min(c.x - a.x, c.y - a.y) * 0.5f;
            draw.AddCircle(centre, radius, toColour(w.colour), 32, 10.f);
            // In radians from straight up, clockwise when positive: steer 1 turns the spoke about
            // 92 degrees.
            const float angle = wheel.steer * 1.6f;
            draw.AddLine(
                centre,
                ImVec2(centre.x + std::sin(angle) * radius, centre.y - std::cos(angle) * radius),
                toColour(w.colour), 8.f);
            break;
        }
        case Kind::Plain:
            draw.AddRectFilled(a, c, toColour(w.colour), 8.f);
            break;
    }
    if (text && !text->empty()) {
        const float px = size * sy;
        // 1e9 is a width no text reaches, so the line is not wrapped and extent serves to centre
        // it.
        const ImVec2 extent = font_->CalcTextSizeA(px, 1e9f, 0.f, text->c_str());
        draw.AddText(font_, px,
                     ImVec2((a.x + c.x - extent.x) * 0.5f, (a.y + c.y - extent.y) * 0.5f),
                     IM_COL32(20, 20, 30, 255), text->c_str());
    }
}

}  // namespace parkade::render
