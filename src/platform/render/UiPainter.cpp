/*
 * Paints the listed widgets from their rectangles on a y-up canvas into ImGui's foreground draw
 * list. paint() first has refresh() rebuild the list if the structure watch reports a change, then
 * maps each rectangle to window pixels and hands it to paintOne(). There the widget's kind chooses
 * the body, and icon and text go on top of it. Picture textures load at first use and stay cached
 * by path until the painter is destroyed.
 */
#include "platform/render/UiPainter.h"

#include <epoxy/gl.h>
#include <imgui.h>
#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "platform/core/Engine.h"
#include "platform/render/IconPainter.h"
#include "platform/render/ImColour.h"
#include "platform/ui/Widget.h"

namespace parkade::render {

// The GL context that made the textures must still be current here.
UiPainter::~UiPainter() {
    for (const auto& [file, id] : textures_)
        if (id) glDeleteTextures(1, &id);
}

unsigned UiPainter::texture(const ui::Widget& widget) {
    const std::string file = widget.picturePath();
    auto it = textures_.find(file);
    if (it != textures_.end()) return it->second;
    unsigned id = 0;
    int w = 0, h = 0, channels = 0;
    // Asking for 4 channels makes the pixels RGBA whatever the file holds, which is what the
    // upload below expects.
    if (unsigned char* pixels = stbi_load(file.c_str(), &w, &h, &channels, 4)) {
        glGenTextures(1, &id);
        glBindTexture(GL_TEXTURE_2D, id);
        // GL's default minifying filter wants mipmaps; none are uploaded, so without this line the
        // texture would be incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
        stbi_image_free(pixels);
    }
    // A failed load is stored too, as 0, so an unreadable file is not tried again every frame.
    textures_[file] = id;
    return id;
}

void UiPainter::refresh() {
    // The entries hold raw widget pointers, so this check has to come before the list is walked.
    if (!watch_.changed(engine_)) return;
    widgets_.clear();
    for (SceneObject* o : engine_.activeObjects()) {
        if (o->hiddenFromListings) continue;
        for (auto& b : o->behaviours()) {
            auto* w = dynamic_cast<ui::Widget*>(b.get());
            if (!w) continue;
            Kind kind = Kind::Plain;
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
    // One scale both ways: the canvas has the window's shape (see ui::canvasFor).
    const float scale = ui::canvasScale(display.x, display.y);
    // The canvas has y upwards and ImGui has it downwards: at scale 2 in a window 800 high, canvas
    // y 100 becomes 800 - 200 = 600.
    auto screen = [&](glm::vec2 p) { return ImVec2(p.x * scale, display.y - p.y * scale); };
    for (const Entry& e : widgets_) {
        const ui::Rect r = e.widget->rect();
        // The flip swaps top and bottom, so the canvas's min x with max y gives the upper left
        // corner on screen.
        paintOne(*draw, e, screen({r.min.x, r.max.y}), screen({r.max.x, r.min.y}), scale);
    }
}

namespace {

// Over the 3D view there is no fill to read against; the painter assumes a mid-dark scene.
const glm::vec4 kWorld{0.25f, 0.27f, 0.3f, 1.f};

void paintWheel(ImDrawList& draw, const ui::SteeringWheel& wheel, ImVec2 a, ImVec2 c) {
    const ImVec2 centre((a.x + c.x) * 0.5f, (a.y + c.y) * 0.5f);
    const float radius = std::min(c.x - a.x, c.y - a.y) * 0.46f;
    const ImU32 rim = IM_COL32(235, 235, 240, 235), dark = IM_COL32(25, 27, 32, 220);
    // The dark ring is 0.2 of the radius wide and the light one over it 0.13, which leaves a dark
    // edge of 0.035 on either side.
    draw.AddCircle(centre, radius, dark, 48, radius * 0.2f);
    draw.AddCircle(centre, radius, rim, 48, radius * 0.13f);
    // Three spokes that turn with the wheel; the top one is marked so the turn is plain.
    const float turn = wheel.shown * 1.6f;
    for (int i = 0; i < 3; ++i) {
        // 2.0944 is a third of a full turn in radians. Angle 0 points up and larger angles go
        // clockwise, as the cosine is subtracted from a y that grows downwards.
        const float angle = turn + static_cast<float>(i) * 2.0944f;
        const ImVec2 end(centre.x + std::sin(angle) * radius, centre.y - std::cos(angle) * radius);
        draw.AddLine(centre, end, rim, radius * 0.1f);
    }
    draw.AddCircleFilled(centre, radius * 0.24f, rim, 24);
    draw.AddCircleFilled(centre, radius * 0.16f, dark, 24);
    const ImVec2 mark(centre.x + std::sin(turn) * radius, centre.y - std::cos(turn) * radius);
    draw.AddCircleFilled(mark, radius * 0.1f, IM_COL32(245, 160, 30, 255), 16);
}

}  // namespace

// `a` is the upper left corner and `c` the lower right, in window pixels. Sizes given in canvas
// units are multiplied by `scale` before drawing.
void UiPainter::paintOne(ImDrawList& draw, const Entry& e, ImVec2 a, ImVec2 c, float scale) {
    ui::Widget& w = *e.widget;
    const std::string* text = nullptr;
    float size = ui::kButtonFontSize;
    float rounding = 8.f * scale;
    // The static_casts below rely on refresh() having set the kind from a dynamic_cast to the same
    // type.
    switch (e.kind) {
        case Kind::Label: {
            auto& label = static_cast<ui::Label&>(w);
            text = &label.text;
            size = label.fontSize;
            if (w.colour.a > 0.f) draw.AddRectFilled(a, c, toColour(w.colour), 6.f * scale);
            break;
        }
        case Kind::Button: {
            auto& button = static_cast<ui::Button&>(w);
            glm::vec4 fill = w.colour;
            // Only the colour darkens while held; alpha is kept.
            if (button.held()) fill *= glm::vec4(0.8f, 0.8f, 0.8f, 1.f);
            // Half the height is the cap: a button 30 pixels tall at scale 2 gets min(24, 15) =
            // 15, fully round ends.
            rounding = std::min(12.f * scale, (c.y - a.y) * 0.5f);
            // An id of 0, from no picture or a failed load, falls through to the drawn shape.
            if (const unsigned id = w.picture.empty() ? 0u : texture(w)) {
                // The picture in the button's colour: its shape is the shape presses take.
                draw.AddImage(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(id)), a, c,
                              ImVec2(0, 0), ImVec2(1, 1), toColour(fill));
            } else {
                draw.AddRectFilled(a, c, toColour(fill), rounding);
                draw.AddRect(a, c, IM_COL32(20, 20, 30, 200), rounding, 0, 2.f * scale);
            }
            if (button.focused) {
                // The keyboard's focus: a white ring with a dark edge, readable on any fill.
                const float gap = 5.f * scale;
                const ImVec2 ra(a.x - gap, a.y - gap), rc(c.x + gap, c.y + gap);
                // Both strokes follow the same path, 7 wide and then 4 wide, so 1.5 canvas units
                // of dark show on each side of the white.
                draw.AddRect(ra, rc, IM_COL32(20, 22, 30, 230), rounding + gap, 0, 7.f * scale);
                draw.AddRect(ra, rc, IM_COL32(255, 255, 255, 255), rounding + gap, 0, 4.f * scale);
            }
            text = &button.text;
            break;
        }
        case Kind::Slider: {
            auto& slider = static_cast<ui::Slider&>(w);
            const float mid = (a.y + c.y) * 0.5f;
            draw.AddRectFilled(ImVec2(a.x, mid - 6 * scale), ImVec2(c.x, mid + 6 * scale),
                               IM_COL32(20, 22, 28, 200), 6.f * scale);
            draw.AddRectFilled(ImVec2(a.x, mid - 3 * scale), ImVec2(c.x, mid + 3 * scale),
                               IM_COL32(230, 230, 235, 255), 3.f * scale);
            const float span = slider.maxValue - slider.minValue;
            // A range of no width puts the knob at the left end instead of dividing by zero. With
            // a range of 0 to 10, value 2.5 gives t = 0.25.
            const float t = span != 0 ? (slider.value - slider.minValue) / span : 0.f;
            const ImVec2 knob(a.x + (c.x - a.x) * t, mid);
            // The slider is as tall as a fingertip; its knob need not be.
            const float radius = std::min((c.y - a.y) * 0.45f, 22.f * scale);
            draw.AddCircleFilled(knob, radius, IM_COL32(245, 160, 30, 255));
            draw.AddCircle(knob, radius, IM_COL32(20, 20, 30, 220), 0, 2.f * scale);
            break;
        }
        case Kind::Wheel:
            paintWheel(draw, static_cast<ui::SteeringWheel&>(w), a, c);
            // Returns rather than breaks: a wheel takes no icon or text.
            return;
        case Kind::Plain:
            if (w.colour.a > 0.f) draw.AddRectFilled(a, c, toColour(w.colour), rounding);
            break;
    }
    // The ink is chosen against what lies behind the text; kWorld stands in where backdropOf()
    // finds nothing.
    const ImU32 ink = toColour(ui::textColourOn(ui::backdropOf(w).value_or(kWorld)));
    const bool hasText = text && !text->empty();
    float left = a.x;
    // An index outside the icon set, or art without shapes, counts as no icon.
    const ui::IconArt* icon = w.icon.index < icons_.size() && !icons_[w.icon.index].shapes.empty()
                                  ? &icons_[w.icon.index]
                                  : nullptr;
    if (icon && icon->aboveText) {
        // The icon over the upper part, the widget's name along the bottom.
        const float h = c.y - a.y;
        paintIcon(draw, *icon, ImVec2((a.x + c.x) * 0.5f, a.y + h * 0.38f),
                  std::min(c.x - a.x, h * 0.6f), ink);
        // Moves the top of the box down so that the text below centres in what remains: of 100
        // pixels, the lowest 38.
        a.y += h * 0.62f;
    } else if (icon) {
        const float boxH = c.y - a.y, boxW = c.x - a.x;
        if (hasText) {
            // With a box 60 tall, font size 24 and scale 1, this is min(33, 26.4) = 26.4, so the
            // text's area starts 40.4 from the left edge.
            const float s = std::min(boxH * 0.55f, size * scale * 1.1f);
            paintIcon(draw, *icon, ImVec2(a.x + s * 0.5f + 14.f * scale, (a.y + c.y) * 0.5f), s,
                      ink);
            left = a.x + s + 14.f * scale;
        } else {
            paintIcon(draw, *icon, ImVec2((a.x + c.x) * 0.5f, (a.y + c.y) * 0.5f),
                      std::min(boxW, boxH) * 0.6f, ink);
        }
    }
    if (!hasText) return;
    // Never wider than its widget: a long text steps down until it fits.
    const float room = std::max(1.f, c.x - left - 16.f * scale);
    float px = size * scale;
    ImVec2 extent = font_->CalcTextSizeA(px, 1e9f, 0.f, text->c_str());
    // A text 200 wide with room for 150 goes from 24 pixels to 18. It is measured again because
    // the centring below needs the new extent. The floor of 1 on `room` keeps the size above zero
    // in a very narrow widget.
    if (extent.x > room) {
        px *= room / extent.x;
        extent = font_->CalcTextSizeA(px, 1e9f, 0.f, text->c_str());
    }
    // Dividing by the scale stores the size in canvas units, after any shrinking. A widget without
    // text returns earlier and keeps its old value.
    w.drawnTextSize = px / scale;
    draw.AddText(font_, px, ImVec2((left + c.x - extent.x) * 0.5f, (a.y + c.y - extent.y) * 0.5f),
                 ink, text->c_str());
}

}  // namespace parkade::render
