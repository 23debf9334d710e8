/*
 * Turns a stage's requests for rows, blocks, painted lines and zones into the obstacles and lose
 * zones of one level, then fits the finished level to its ground. The row methods cut a stretch
 * into cones or short blocks whose inner faces follow the requested line, and append them to the
 * builder's one LevelDef in call order. placeOnGround takes the layout by value, turns it,
 * measures it, centres it, sizes the ground and finally wraps the yaws. It must run once the
 * content is complete, since the measured extent decides both the centre and the ground size.
 */
#include "LayoutBuilder.h"

#include <algorithm>
#include <cmath>

namespace parkade::levelgen {

namespace {

constexpr float kBarrierThickness = 0.35f, kBarrierHeight = 0.9f, kBarrierLength = 2.5f;
// Taken off a barrier's length, half at either end, so neighbours in a row do not touch. Walls get
// no gap and join up.
constexpr float kBarrierGap = 0.15f;
constexpr float kWallThickness = 0.5f, kWallHeight = 1.3f, kWallLength = 6.0f;
constexpr float kCurvedPieceLength = 2.0f;  // chords on arcs stay short so they hug the curve
constexpr float kConeSpacing = 2.5f;
constexpr float kEdgeZoneWidth = 3.0f;

// Ground points keep world z in their y component, so p.y lands in the third place.
Vec3 at(V2 p, float y) {
    return {p.x, y, p.y};
}

}  // namespace

float edgeThickness(EdgeStyle style) {
    switch (style) {
        case EdgeStyle::Cones:
            return kConeDiameter;
        case EdgeStyle::Barriers:
            return kBarrierThickness;
        case EdgeStyle::Walls:
            return kWallThickness;
    }
    return kBarrierThickness;
}

void LayoutBuilder::box(ObstacleKind kind, V2 centre, float yaw, float width, float height,
                        float length, const std::string& tag) {
    LevelObstacle o;
    o.shape = ObstacleShape::Box;
    o.kind = kind;
    o.size = {width, height, length};
    // Positions are the middle of the piece, so half the height up puts its underside on y = 0.
    o.position = at(centre, height * 0.5f);
    o.yaw = yaw;
    o.tag = tag;
    level_.obstacles.push_back(o);
}

void LayoutBuilder::cylinder(ObstacleKind kind, V2 centre, float diameter, float height) {
    LevelObstacle o;
    o.shape = ObstacleShape::Cylinder;
    o.kind = kind;
    o.size = {diameter, height, diameter};
    o.position = at(centre, height * 0.5f);
    level_.obstacles.push_back(o);
}

void LayoutBuilder::cone(V2 centre) {
    LevelObstacle o;
    o.shape = ObstacleShape::Cone;
    o.kind = ObstacleKind::Cone;
    o.size = {kConeDiameter, kConeHeight, kConeDiameter};
    o.position = at(centre, kConeHeight * 0.5f);
    level_.obstacles.push_back(o);
}

// The segment a to b is the inner face, so the block's centre moves outward by half its thickness.
// That needs `outward` to be a unit vector.
void LayoutBuilder::block(EdgeStyle style, V2 a, V2 b, V2 outward) {
    const bool wall = style == EdgeStyle::Walls;
    const float t = wall ? kWallThickness : kBarrierThickness;
    const float length = glm::length(b - a) - (wall ? 0.0f : kBarrierGap);
    // Also drops what the gap would leave as a sliver: a 0.4 m barrier segment comes to 0.25 m and
    // is not laid.
    if (length < 0.3f) return;
    box(wall ? ObstacleKind::Wall : ObstacleKind::Barrier, (a + b) * 0.5f + outward * (t * 0.5f),
        yawOf(b - a), t, wall ? kWallHeight : kBarrierHeight, length);
}

void LayoutBuilder::edge(const CoursePath& path, float s0, float s1, float side, float offset,
                         EdgeStyle style) {
    if (s1 - s0 < 0.2f) return;
    auto inner = [&](float s) {
        const Pose2 p = path.at(s);
        return p.p + side * offset * sideways(p.yaw);
    };
    if (style == EdgeStyle::Cones) {
        const int n = std::max(1, static_cast<int>(std::round((s1 - s0) / kConeSpacing)));
        // Both ends get a cone, hence n + 1 of them: 7 m rounds to 3 steps of 2.33 m and 4 cones.
        // n is at least 1, which keeps the division below valid.
        for (int i = 0; i <= n; ++i) {
            const float s = s0 + (s1 - s0) * static_cast<float>(i) / static_cast<float>(n);
            const Pose2 p = path.at(s);
            cone(inner(s) + side * (kConeDiameter * 0.5f) * sideways(p.yaw));
        }
        return;
    }
    for (const CoursePath::Piece& piece : path.pieces()) {
        // Clipping to the path's own pieces keeps a block from spanning the joint between a
        // straight and a bend. Pieces outside s0..s1 give a negative length and are skipped.
        const float a = std::max(s0, piece.s0), b = std::min(s1, piece.s1);
        if (b - a < 0.2f) continue;
        const float maxLength = !piece.straight()           ? kCurvedPieceLength
                                : style == EdgeStyle::Walls ? kWallLength
                                                            : kBarrierLength;
        // Rounded up so no part exceeds maxLength: 7 m of straight barriers becomes 3 parts of
        // 2.33 m, each 2.18 m long after the gap. On bends this is measured along the centre line,
        // so chords on the outer side come out longer.
        const int n = std::max(1, static_cast<int>(std::ceil((b - a) / maxLength)));
        for (int i = 0; i < n; ++i) {
            const float sa = a + (b - a) * static_cast<float>(i) / static_cast<float>(n);
            const float sb = a + (b - a) * static_cast<float>(i + 1) / static_cast<float>(n);
            // On a bend the sideways direction at the middle of the part is square to its chord,
            // so the block is pushed straight out from its inner face.
            const Pose2 mid = path.at((sa + sb) * 0.5f);
            block(style, inner(sa), inner(sb), side * sideways(mid.yaw));
        }
    }
}

void LayoutBuilder::line(V2 a, V2 b, V2 outward, EdgeStyle style) {
    const float length = glm::length(b - a);
    if (length < 0.2f) return;
    if (style == EdgeStyle::Cones) {
        const int n = std::max(1, static_cast<int>(std::round(length / kConeSpacing)));
        for (int i = 0; i <= n; ++i) {
            const float f = static_cast<float>(i) / static_cast<float>(n);
            cone(a + f * (b - a) + outward * (kConeDiameter * 0.5f));
        }
        return;
    }
    const float maxLength = style == EdgeStyle::Walls ? kWallLength : kBarrierLength;
    const int n = std::max(1, static_cast<int>(std::ceil(length / maxLength)));
    for (int i = 0; i < n; ++i) {
        const float fa = static_cast<float>(i) / static_cast<float>(n);
        const float fb = static_cast<float>(i + 1) / static_cast<float>(n);
        block(style, a + fa * (b - a), a + fb * (b - a), outward);
    }
}

void LayoutBuilder::marking(V2 a, V2 b) {
    box(ObstacleKind::Marking, (a + b) * 0.5f, yawOf(b - a), 0.12f, 0.01f, glm::length(b - a),
        "Environment");
}

void LayoutBuilder::loseZone(V2 centre, float yaw, float width, float length) {
    level_.loseZones.push_back({at(centre, 0.5f), {width, 1.0f, length}, yaw});
}

namespace {

// The layout's content, for sizing the ground.
struct Bounds {
    // Inverted at first, so the first point added sets both corners.
    V2 lo{1e9f}, hi{-1e9f};
    void add(V2 p, float r = 0) {
        lo = glm::min(lo, p - V2(r));
        hi = glm::max(hi, p + V2(r));
    }
    void add(const Vec3& p, const Vec3& size) {
        // Half the diagonal covers the piece at whatever yaw it has, so yaw need not be passed in.
        add({p.x, p.z}, 0.5f * std::hypot(size.x, size.z));
    }
};

// Applies one rigid motion of the ground plane to every position and yaw of a level.
template <class Move>
void moveLevel(LevelDef& l, float turn, Move move) {
    // `move` changes ground positions and `turn` only yaws, so both must describe the same
    // rotation. Heights stay as they are. A field with a position that is not listed below would
    // stay behind when the level moves.
    auto p3 = [&](Vec3& p) {
        const V2 q = move(V2(p.x, p.z));
        p.x = q.x;
        p.z = q.y;
    };
    auto mark = [&](LevelMark& m) {
        const V2 q = move(V2(m.x, m.z));
        m.x = q.x;
        m.z = q.y;
        m.yaw += turn;
    };
    auto volume = [&](LevelVolume& v) {
        p3(v.centre);
        v.yaw += turn;
    };
    mark(l.start);
    mark(l.restart1);
    mark(l.restart2);
    volume(l.checkpoint1);
    volume(l.checkpoint2);
    volume(l.target);
    for (auto& o : l.obstacles) {
        p3(o.position);
        if (o.shape == ObstacleShape::Box) o.yaw += turn;
    }
    for (auto& z : l.loseZones) volume(z);
    for (auto& d : l.drumZones) {
        volume(d.trigger);
        p3(d.drums[0]);
        p3(d.drums[1]);
    }
    for (auto& m : l.movers) {
        p3(m.from);
        p3(m.to);
        m.yaw += turn;
    }
    for (auto& car : l.cars) {
        for (auto& o : car.obstacles) {
            p3(o.position);
            if (o.shape == ObstacleShape::Box) o.yaw += turn;
        }
        if (car.target) volume(*car.target);
    }
    auto route = [&](std::vector<LevelWaypoint>& r) {
        for (auto& w : r) {
            const V2 q = move(V2(w.x, w.z));
            w.x = q.x;
            w.z = q.y;
        }
    };
    route(l.route);
    for (auto& car : l.cars) route(car.route);
}

float wrapYaw(float yaw) {
    float r = std::fmod(yaw, 360.0f);
    // fmod keeps the sign and leaves less than a full turn, so one correction is enough: 270
    // becomes -90, and -180 becomes 180.
    if (r > 180.0f) r -= 360.0f;
    if (r <= -180.0f) r += 360.0f;
    return r;
}

}  // namespace

LevelDef placeOnGround(LevelDef l, float turnDegrees, float margin, bool edgeZones) {
    moveLevel(l, turnDegrees,
              [&](V2 p) { return p.x * sideways(turnDegrees) + p.y * heading(turnDegrees); });

    Bounds b;
    for (const auto& o : l.obstacles) b.add(o.position, o.size);
    for (const auto& car : l.cars)
        for (const auto& o : car.obstacles) b.add(o.position, o.size);
    for (const auto& z : l.loseZones) b.add(z.centre, z.size);
    for (const auto& m : l.movers) {
        // Both ends of the slide count, so the ground holds the mover wherever it is between them.
        b.add(m.from, m.size);
        b.add(m.to, m.size);
    }
    for (const auto& w : l.route) b.add(V2(w.x, w.z), 3.0f);
    for (const auto& car : l.cars)
        for (const auto& w : car.route) b.add(V2(w.x, w.z), 3.0f);
    b.add(l.target.centre, l.target.size);
    // Whole metres, so the shift keeps the fractions of the coordinates; the content may end up to
    // half a metre off centre.
    const V2 centre = glm::round((b.lo + b.hi) * 0.5f);
    moveLevel(l, 0.0f, [&](V2 p) { return p - centre; });

    const float border = edgeZones ? kEdgeZoneWidth : 0.0f;
    // Only the extent is used here, which the shift does not change. An extent of 40.6 m with
    // margin 8 and border 3 gives 20.3 + 11 = 31.3, rounded up to 32, so 64 m of ground.
    const V2 size = glm::ceil((b.hi - b.lo) * 0.5f + V2(margin + border)) * 2.0f;
    l.groundWidth = size.x;
    l.groundLength = size.y;
    if (edgeZones) {
        // Zones are added after centring, in final coordinates, and so do not enlarge the extent.
        // On 64 m of ground hx is 30.5 and the strip covers 29 to 32.
        const float hx = size.x * 0.5f - border * 0.5f, hz = size.y * 0.5f - border * 0.5f;
        l.loseZones.push_back({{hx, 0.5f, 0}, {border, 1, size.y}, 0});
        l.loseZones.push_back({{-hx, 0.5f, 0}, {border, 1, size.y}, 0});
        // Shortened by a border at both ends, since the two side strips already cover the corners.
        l.loseZones.push_back({{0, 0.5f, hz}, {size.x - 2 * border, 1, border}, 0});
        l.loseZones.push_back({{0, 0.5f, -hz}, {size.x - 2 * border, 1, border}, 0});
    }

    // Yaws stay in (-180, 180] so the file reads the same whichever way a level was turned.
    auto tidy = [](float& yaw) { yaw = wrapYaw(yaw); };
    tidy(l.start.yaw);
    tidy(l.restart1.yaw);
    tidy(l.restart2.yaw);
    tidy(l.checkpoint1.yaw);
    tidy(l.checkpoint2.yaw);
    tidy(l.target.yaw);
    for (auto& o : l.obstacles) tidy(o.yaw);
    for (auto& car : l.cars) {
        for (auto& o : car.obstacles) tidy(o.yaw);
        if (car.target) tidy(car.target->yaw);
    }
    for (auto& z : l.loseZones) tidy(z.yaw);
    for (auto& d : l.drumZones) tidy(d.trigger.yaw);
    for (auto& m : l.movers) tidy(m.yaw);
    return l;
}

}  // namespace parkade::levelgen
