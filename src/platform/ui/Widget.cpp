#include "platform/ui/Widget.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace parkade::ui {

namespace {
glm::vec2 anchorPoint(Anchor a, const Rect& r) {
    const int i = static_cast<int>(a);
    const float fx = (i % 3) * 0.5f, fy = (i / 3) * 0.5f;
    return {r.min.x + (r.max.x - r.min.x) * fx, r.min.y + (r.max.y - r.min.y) * fy};
}
}  // namespace

Rect Widget::rect() const {
    Rect parent{{0.f, 0.f}, {kCanvasWidth, kCanvasHeight}};
    for (SceneObject* p = object().parent(); p; p = p->parent())
        if (auto* w = p->get<Widget>()) {
            parent = w->rect();
            break;
        }
    const glm::vec2 c = anchorPoint(anchor, parent) + offset;
    return {c - size * 0.5f, c + size * 0.5f};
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
    value = std::clamp(value, std::min(min, max), std::max(min, max));
}

void SteeringWheel::setFromPointer(glm::vec2 p) {
    const Rect r = rect();
    const float half = std::max(1.f, (r.max.x - r.min.x) * 0.5f);
    steer = std::clamp((p.x - r.centre().x) / half, -1.f, 1.f);
}

void invokeCalls(Engine& engine, const std::vector<Call>& calls) {
    for (const Call& call : calls) {
        const auto dot = call.op.find('.');
        Behaviour* target = engine.findBehaviour(call.op.substr(0, dot));
        if (!target) {
            engine.log().error("button call " + call.op + ": no active " + call.op.substr(0, dot));
            continue;
        }
        try {
            engine.registry().call(*target, call.op, call.arg);
        } catch (const RegistryError& e) {
            engine.log().error(std::string("button call failed: ") + e.what());
        }
    }
}

}  // namespace parkade::ui
