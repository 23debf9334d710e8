/*
 * Describes each UI icon as a list of simple shapes in a box reaching about half a unit from the
 * centre, with y growing downwards. Small helpers fill in single shapes, and iconArt() combines
 * them, directly or through a function per larger drawing. gameIcons() collects the results in
 * enum order, so an icon's value is its index in the set.
 */
#include "art/Icons.h"

#include <cmath>

namespace parkade::art {

namespace {

using Shape = ui::IconShape;
using Kind = ui::IconShape::Kind;
constexpr float kPi = 3.14159265f;
// Must name the last enumerator: an icon added after it would be left out of the set.
constexpr int kLastIcon = static_cast<int>(Icon::Pedal);

Shape filledRect(glm::vec2 a, glm::vec2 b, float rounding = 0.f) {
    Shape s{Kind::FilledRect, {a, b}};
    s.rounding = rounding;
    return s;
}

Shape line(glm::vec2 a, glm::vec2 b, float thickness) {
    Shape s{Kind::Line, {a, b}};
    s.thickness = thickness;
    return s;
}

Shape circle(float radius, int segments, float thickness) {
    Shape s;
    s.kind = Kind::Circle;
    s.radius = radius;
    s.segments = segments;
    s.thickness = thickness;
    return s;
}

// Angles are in radians and, with y downwards, kPi to 2 * kPi is the upper half, as the lock's
// shackle uses it.
Shape arc(glm::vec2 centre, float radius, float from, float to, int segments, float thickness) {
    Shape s;
    s.kind = Kind::Arc;
    s.origin = centre;
    s.radius = radius;
    s.from = from;
    s.to = to;
    s.segments = segments;
    s.thickness = thickness;
    return s;
}

// A chevron pointing along `angle` (0 = right), in a unit box.
Shape arrow(float angle) {
    const float ca = std::cos(angle), sa = std::sin(angle);
    // Plain rotation about the origin: for kPi the tip (0.45, 0) lands at (-0.45, 0), pointing
    // left.
    auto turn = [&](float x, float y) { return glm::vec2(x * ca - y * sa, x * sa + y * ca); };
    return {Kind::FilledTriangle, {turn(0.45f, 0.f), turn(-0.3f, -0.45f), turn(-0.3f, 0.45f)}};
}

ui::IconArt gear() {
    ui::IconArt art;
    for (int i = 0; i < 8; ++i) {
        // Eight teeth, 45 degrees apart; they start at 0.25, inside the ring's radius of 0.3, so
        // they join it without a gap.
        const float a = kPi * 2.f * static_cast<float>(i) / 8.f;
        art.shapes.push_back(line({std::cos(a) * 0.25f, std::sin(a) * 0.25f},
                                  {std::cos(a) * 0.48f, std::sin(a) * 0.48f}, 0.16f));
    }
    art.shapes.push_back(circle(0.3f, 24, 0.14f));
    return art;
}

ui::IconArt lock() {
    // The two short lines continue the arc's ends, at x = ±0.24, down to y = 0, just past the
    // body's top edge at -0.05.
    return {{filledRect({-0.36f, -0.05f}, {0.36f, 0.48f}, 0.06f),
             arc({0.f, -0.08f}, 0.24f, kPi, 2.f * kPi, 16, 0.11f),
             line({-0.24f, -0.08f}, {-0.24f, 0.f}, 0.11f),
             line({0.24f, -0.08f}, {0.24f, 0.f}, 0.11f)}};
}

// A coin with a notch: the game's money.
ui::IconArt cash() {
    return {{circle(0.42f, 32, 0.1f), filledRect({-0.06f, -0.26f}, {0.06f, 0.26f}),
             filledRect({-0.2f, -0.06f}, {0.2f, 0.06f})}};
}

ui::IconArt video() {
    Shape frame{Kind::Rect, {{-0.5f, -0.34f}, {0.5f, 0.34f}}};
    frame.rounding = frame.thickness = 0.08f;
    return {{frame, {Kind::FilledTriangle, {{-0.14f, -0.2f}, {0.22f, 0.f}, {-0.14f, 0.2f}}}}};
}

ui::IconArt retry() {
    // The arc starts at -0.3 * kPi, which is about (0.20, -0.28), so the half-size head is moved
    // there to cap that end. The sweep of 1.7 * kPi leaves a gap of 54 degrees.
    Shape head = arrow(-kPi * 0.15f);
    head.origin = {0.22f, -0.3f};
    head.scale = 0.5f;
    return {{arc({0.f, 0.f}, 0.34f, -kPi * 0.3f, kPi * 1.4f, 24, 0.12f), head}};
}

// Ribs across a pedal plate, the way a foot pedal reads at a glance.
ui::IconArt pedal() {
    ui::IconArt art;
    for (int i = 0; i < 4; ++i) {
        // Gives -0.36, -0.12, 0.12 and 0.36, which is even about the centre.
        const float y = -0.36f + 0.24f * static_cast<float>(i);
        art.shapes.push_back(line({-0.34f, y}, {0.34f, y}, 0.07f));
    }
    art.aboveText = true;
    return art;
}

}  // namespace

ui::IconArt iconArt(Icon icon) {
    // There is no default case: a value without a case reaches the empty art at the end and has no
    // shapes.
    switch (icon) {
        case Icon::None:
            return {};
        case Icon::Pause:
            return {{filledRect({-0.3f, -0.38f}, {-0.08f, 0.38f}),
                     filledRect({0.08f, -0.38f}, {0.3f, 0.38f})}};
        case Icon::Settings:
            return gear();
        case Icon::Lock:
            return lock();
        case Icon::ArrowLeft:
            return {{arrow(kPi)}};
        case Icon::ArrowRight:
            return {{arrow(0.f)}};
        case Icon::ArrowUp:
            // Up is the negative angle because y grows downwards.
            return {{arrow(-kPi / 2)}};
        case Icon::ArrowDown:
            return {{arrow(kPi / 2)}};
        case Icon::Cash:
            return cash();
        case Icon::Video:
            return video();
        case Icon::Check: {
            Shape tick{Kind::Polyline, {{-0.36f, 0.f}, {-0.08f, 0.3f}, {0.4f, -0.32f}}};
            tick.thickness = 0.16f;
            return {{tick}};
        }
        case Icon::Home:
            // The walls start at -0.06, slightly above the roof's base at -0.04, so no seam shows
            // between them.
            return {{{Kind::FilledTriangle, {{0.f, -0.46f}, {0.46f, -0.04f}, {-0.46f, -0.04f}}},
                     filledRect({-0.3f, -0.06f}, {0.3f, 0.42f})}};
        case Icon::Retry:
            return retry();
        case Icon::Close:
            return {{line({-0.3f, -0.3f}, {0.3f, 0.3f}, 0.14f),
                     line({0.3f, -0.3f}, {-0.3f, 0.3f}, 0.14f)}};
        case Icon::Pedal:
            return pedal();
    }
    return {};
}

ui::IconSet gameIcons() {
    ui::IconSet set;
    // None's empty art is kept at index 0; skipping it would shift every other icon by one.
    for (int i = 0; i <= kLastIcon; ++i) set.push_back(iconArt(static_cast<Icon>(i)));
    return set;
}

}  // namespace parkade::art
