/*
 * Draws an icon by adding its shapes to an ImGui draw list in their stored order, so later shapes
 * cover earlier ones. Shape measures are relative: the icon's size times the shape's own scale
 * turns points, radius, thickness and rounding into pixels.
 */
#include "platform/render/IconPainter.h"

#include <vector>

namespace parkade::render {

namespace {

// With c (100, 50), s 20 and p (0.5, -0.25) this gives (110, 45).
ImVec2 at(ImVec2 c, float s, glm::vec2 p) {
    return ImVec2(c.x + p.x * s, c.y + p.y * s);
}

void paintShape(ImDrawList& d, const ui::IconShape& shape, ImVec2 centre, float size,
                ImU32 colour) {
    using Kind = ui::IconShape::Kind;
    // The origin is scaled by the icon's size alone, so changing a shape's scale resizes it about
    // its origin without moving it.
    const ImVec2 c = at(centre, size, shape.origin);
    const float s = size * shape.scale;
    // Rectangles and lines need at least two points here, triangles three.
    const auto& p = shape.points;
    switch (shape.kind) {
        case Kind::FilledRect:
            d.AddRectFilled(at(c, s, p[0]), at(c, s, p[1]), colour, s * shape.rounding);
            break;
        case Kind::Rect:
            d.AddRect(at(c, s, p[0]), at(c, s, p[1]), colour, s * shape.rounding, 0,
                      s * shape.thickness);
            break;
        case Kind::FilledTriangle:
            d.AddTriangleFilled(at(c, s, p[0]), at(c, s, p[1]), at(c, s, p[2]), colour);
            break;
        case Kind::Line:
            d.AddLine(at(c, s, p[0]), at(c, s, p[1]), colour, s * shape.thickness);
            break;
        case Kind::Polyline: {
            std::vector<ImVec2> points;
            points.reserve(p.size());
            for (glm::vec2 q : p) points.push_back(at(c, s, q));
            d.AddPolyline(points.data(), static_cast<int>(points.size()), colour, 0,
                          s * shape.thickness);
            break;
        }
        case Kind::Circle:
            d.AddCircle(c, s * shape.radius, colour, shape.segments, s * shape.thickness);
            break;
        case Kind::Arc:
            // PathArcTo only gathers points; PathStroke draws them as an open line and empties the
            // path for the next shape.
            d.PathArcTo(c, s * shape.radius, shape.from, shape.to, shape.segments);
            d.PathStroke(colour, 0, s * shape.thickness);
            break;
    }
}

}  // namespace

void paintIcon(ImDrawList& d, const ui::IconArt& icon, ImVec2 c, float s, ImU32 colour) {
    for (const ui::IconShape& shape : icon.shapes) paintShape(d, shape, c, s, colour);
}

}  // namespace parkade::render
