/*
 * Works out where widgets lie on the canvas, whether a point hits them, and how pointer positions
 * become slider and wheel values. Rectangles are computed from the parents on each call rather
 * than stored, so moving a parent moves its children. Colour helpers choose readable text, and
 * invokeCalls() runs a widget's named calls.
 */
#include "platform/ui/Widget.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/core/Engine.h"

namespace parkade::ui {

namespace {
// Relies on the order of Anchor, three to a row from the bottom: TopLeft is 6, so column 0 and row
// 2, giving fx 0 and fy 1.
glm::vec2 anchorPoint(Anchor a, const Rect& r) {
    const int i = static_cast<int>(a);
    const float fx = (i % 3) * 0.5f, fy = (i / 3) * 0.5f;
    return {r.min.x + (r.max.x - r.min.x) * fx, r.min.y + (r.max.y - r.min.y) * fy};
}
}  // namespace

// The window's spare length becomes extra canvas: a 1920 x 720 window has scale 1 and gets a
// canvas 1920 wide, not 1280.
glm::vec2 canvasFor(float width, float height) {
    const float scale = canvasScale(width, height);
    return {std::max(kCanvasWidth, width / scale), std::max(kCanvasHeight, height / scale)};
}

float canvasScale(float width, float height) {
    // The floor keeps canvasFor() from dividing by zero when the window has no size.
    return std::max(1e-3f, std::min(width / kCanvasWidth, height / kCanvasHeight));
}

Rect Widget::rect() const {
    Rect parent{{0.f, 0.f}, engine().input().canvas};
    // Objects without a widget are skipped; the nearest widget's own rect() climbs the rest.
    for (SceneObject* p = object().parent(); p; p = p->parent())
        if (auto* w = p->get<Widget>()) {
            parent = w->rect();
            break;
        }
    if (fill) return parent;
    const glm::vec2 c = anchorPoint(anchor, parent) + offset;
    return {c - size * 0.5f, c + size * 0.5f};
}

std::string Widget::picturePath() const {
    const std::filesystem::path& data = engine().platform().gameDataDir;
    return ((data.empty() ? std::filesystem::path("data") : data) / "ui" / picture).string();
}

bool Widget::hitAt(glm::vec2 p) const {
    if (picture.empty()) return true;
    // Set before loading, so a picture that fails is neither read nor logged again.
    if (!maskRead_) {
        maskRead_ = true;
        std::string error;
        mask_ = HitMask::load(picturePath(), error);
        if (!mask_)
            engine().log().error("picture " + picturePath() + " cannot be read (" + error + "); " +
                                 object().name() + " takes presses on its whole rectangle");
    }
    if (!mask_) return true;
    const Rect r = rect();
    const glm::vec2 span = glm::max(r.max - r.min, glm::vec2(1e-3f));
    return mask_->opaqueAt((p - r.min) / span, alphaThreshold);
}

bool Slider::setFromPointer(glm::vec2 p) {
    const Rect r = rect();
    const float t = std::clamp((p.x - r.min.x) / std::max(1.f, r.max.x - r.min.x), 0.f, 1.f);
    const float before = value;
    value = minValue + (maxValue - minValue) * t;
    return value != before;
}

void Slider::setRange(float min, float max) {
    minValue = min;
    maxValue = max;
    // std::clamp needs its bounds in order, so a range given backwards is sorted for it.
    value = std::clamp(value, std::min(min, max), std::max(min, max));
}

void SteeringWheel::setFromPointer(glm::vec2 p) {
    const Rect r = rect();
    const float half = std::max(1.f, (r.max.x - r.min.x) * 0.5f);
    // On a wheel 200 wide, a pointer 50 right of centre gives 50 / 100 = 0.5.
    steer = std::clamp((p.x - r.centre().x) / half, -1.f, 1.f);
}

namespace {
float channel(float c) {
    // Undoes the sRGB curve, since luminance is a sum of linear light.
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}
float luminance(const glm::vec4& c) {
    return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
}
const glm::vec4 kDarkText{0.08f, 0.08f, 0.12f, 1.f};
const glm::vec4 kLightText{1.f, 1.f, 1.f, 1.f};
constexpr float kOpaqueEnough = 0.85f;  // below this the 3D view shows through too much
}  // namespace

float contrastRatio(const glm::vec4& a, const glm::vec4& b) {
    const float la = luminance(a), lb = luminance(b);
    // White on black gives 1.05 / 0.05 = 21, the largest ratio.
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

glm::vec4 textColourOn(const glm::vec4& backdrop) {
    return contrastRatio(kDarkText, backdrop) >= contrastRatio(kLightText, backdrop) ? kDarkText
                                                                                     : kLightText;
}

std::optional<glm::vec4> backdropOf(const Widget& w) {
    if (w.colour.a >= kOpaqueEnough) return w.colour;
    for (SceneObject* p = w.object().parent(); p; p = p->parent())
        if (auto* parent = p->get<Widget>())
            if (parent->colour.a >= kOpaqueEnough) return parent->colour;
    return std::nullopt;
}

void invokeCalls(Engine& engine, const std::vector<Call>& calls) {
    for (const Call& call : calls) {
        const auto dot = call.op.find('.');
        // Without a dot, find() gives npos and the whole op serves as the name.
        Behaviour* target = engine.findBehaviour(call.op.substr(0, dot));
        if (!target) {
            engine.log().error("button call " + call.op + ": no active " + call.op.substr(0, dot));
            continue;
        }
        // A call that fails with RegistryError doesn't stop the ones after it; other exceptions
        // pass through.
        try {
            engine.registry().call(*target, call.op, call.arg);
        } catch (const RegistryError& e) {
            engine.log().error(std::string("button call failed: ") + e.what());
        }
    }
}

}  // namespace parkade::ui
