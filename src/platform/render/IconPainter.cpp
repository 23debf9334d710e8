#include "platform/render/IconPainter.h"

#include <array>
#include <cmath>

namespace parkade::render {

namespace {

constexpr float kPi = 3.14159265f;

ImVec2 at(ImVec2 c, float s, float x, float y) {
    return ImVec2(c.x + x * s, c.y + y * s);
}

void arrow(ImDrawList& d, ImVec2 c, float s, float angle, ImU32 colour) {
    // A chevron pointing along `angle` (0 = right), in a unit box.
    auto turn = [&](float x, float y) {
        const float ca = std::cos(angle), sa = std::sin(angle);
        return at(c, s, x * ca - y * sa, x * sa + y * ca);
    };
    d.AddTriangleFilled(turn(0.45f, 0.f), turn(-0.3f, -0.45f), turn(-0.3f, 0.45f), colour);
}

void gear(ImDrawList& d, ImVec2 c, float s, ImU32 colour) {
    for (int i = 0; i < 8; ++i) {
        const float a = kPi * 2.f * static_cast<float>(i) / 8.f;
        d.AddLine(at(c, s, std::cos(a) * 0.25f, std::sin(a) * 0.25f),
                  at(c, s, std::cos(a) * 0.48f, std::sin(a) * 0.48f), colour, s * 0.16f);
    }
    d.AddCircle(c, s * 0.3f, colour, 24, s * 0.14f);
}

void lock(ImDrawList& d, ImVec2 c, float s, ImU32 colour) {
    d.AddRectFilled(at(c, s, -0.36f, -0.05f), at(c, s, 0.36f, 0.48f), colour, s * 0.06f);
    d.PathArcTo(at(c, s, 0.f, -0.08f), s * 0.24f, kPi, 2.f * kPi, 16);
    d.PathStroke(colour, 0, s * 0.11f);
    d.AddLine(at(c, s, -0.24f, -0.08f), at(c, s, -0.24f, 0.f), colour, s * 0.11f);
    d.AddLine(at(c, s, 0.24f, -0.08f), at(c, s, 0.24f, 0.f), colour, s * 0.11f);
}

void cash(ImDrawList& d, ImVec2 c, float s, ImU32 colour) {
    // A coin with a notch: the game's money.
    d.AddCircle(c, s * 0.42f, colour, 32, s * 0.1f);
    d.AddRectFilled(at(c, s, -0.06f, -0.26f), at(c, s, 0.06f, 0.26f), colour);
    d.AddRectFilled(at(c, s, -0.2f, -0.06f), at(c, s, 0.2f, 0.06f), colour);
}

void video(ImDrawList& d, ImVec2 c, float s, ImU32 colour) {
    d.AddRect(at(c, s, -0.5f, -0.34f), at(c, s, 0.5f, 0.34f), colour, s * 0.08f, 0, s * 0.08f);
    d.AddTriangleFilled(at(c, s, -0.14f, -0.2f), at(c, s, 0.22f, 0.f), at(c, s, -0.14f, 0.2f),
                        colour);
}

}  // namespace

void paintIcon(ImDrawList& d, ui::Icon icon, ImVec2 c, float s, ImU32 colour) {
    using ui::Icon;
    switch (icon) {
        case Icon::None:
            break;
        case Icon::Pause:
            d.AddRectFilled(at(c, s, -0.3f, -0.38f), at(c, s, -0.08f, 0.38f), colour);
            d.AddRectFilled(at(c, s, 0.08f, -0.38f), at(c, s, 0.3f, 0.38f), colour);
            break;
        case Icon::Settings:
            gear(d, c, s, colour);
            break;
        case Icon::Lock:
            lock(d, c, s, colour);
            break;
        case Icon::ArrowLeft:
            arrow(d, c, s, kPi, colour);
            break;
        case Icon::ArrowRight:
            arrow(d, c, s, 0.f, colour);
            break;
        case Icon::ArrowUp:
            arrow(d, c, s, -kPi / 2, colour);
            break;
        case Icon::ArrowDown:
            arrow(d, c, s, kPi / 2, colour);
            break;
        case Icon::Cash:
            cash(d, c, s, colour);
            break;
        case Icon::Video:
            video(d, c, s, colour);
            break;
        case Icon::Check:
            d.AddPolyline(std::array<ImVec2, 3>{at(c, s, -0.36f, 0.f), at(c, s, -0.08f, 0.3f),
                                                at(c, s, 0.4f, -0.32f)}
                              .data(),
                          3, colour, 0, s * 0.16f);
            break;
        case Icon::Home:
            d.AddTriangleFilled(at(c, s, 0.f, -0.46f), at(c, s, 0.46f, -0.04f),
                                at(c, s, -0.46f, -0.04f), colour);
            d.AddRectFilled(at(c, s, -0.3f, -0.06f), at(c, s, 0.3f, 0.42f), colour);
            break;
        case Icon::Retry:
            d.PathArcTo(c, s * 0.34f, -kPi * 0.3f, kPi * 1.4f, 24);
            d.PathStroke(colour, 0, s * 0.12f);
            arrow(d, at(c, s, 0.22f, -0.3f), s * 0.5f, -kPi * 0.15f, colour);
            break;
        case Icon::Close:
            d.AddLine(at(c, s, -0.3f, -0.3f), at(c, s, 0.3f, 0.3f), colour, s * 0.14f);
            d.AddLine(at(c, s, 0.3f, -0.3f), at(c, s, -0.3f, 0.3f), colour, s * 0.14f);
            break;
        case Icon::Pedal:
            // Ribs across a pedal plate, the way a foot pedal reads at a glance.
            for (int i = 0; i < 4; ++i) {
                const float y = -0.36f + 0.24f * static_cast<float>(i);
                d.AddLine(at(c, s, -0.34f, y), at(c, s, 0.34f, y), colour, s * 0.07f);
            }
            break;
    }
}

}  // namespace parkade::render
