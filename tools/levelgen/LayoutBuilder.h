#pragma once
#include <vector>

#include "CoursePath.h"
#include "Geometry.h"
#include "game/LevelData.h"

namespace parkade::levelgen {

enum class EdgeStyle { Cones, Barriers, Walls };

// Collects the pieces a stage lays, in the generator's own frame.
class LayoutBuilder {
public:
    // Boxes are sized across x their own width, height, length along their yaw.
    void box(ObstacleKind kind, V2 centre, float yaw, float width, float height, float length,
             const std::string& tag = "");
    void cylinder(ObstacleKind kind, V2 centre, float diameter, float height);
    void cone(V2 centre);

    // A row along the path on one side (+1: the path's +x side), its inner face `offset` from
    // the centre line, from distance s0 to s1.
    void edge(const CoursePath& path, float s0, float s1, float side, float offset,
              EdgeStyle style);
    // A straight row whose inner face runs from a to b; `outward` points away from the drivable
    // side.
    void line(V2 a, V2 b, V2 outward, EdgeStyle style);
    // A painted line on the ground (free to touch).
    void marking(V2 a, V2 b);

    void loseZone(V2 centre, float yaw, float width, float length);
    LevelDef& level() { return level_; }

private:
    void block(EdgeStyle style, V2 a, V2 b, V2 outward);

    LevelDef level_;
};

// The last stage of a layout: quarter turns it by `turnDegrees` about the origin, centres it and
// sizes its ground with `margin` metres round the content. `edgeZones`: lose zones along the
// ground's border.
LevelDef placeOnGround(LevelDef layout, float turnDegrees, float margin, bool edgeZones);

// Lane edge rows' sizes, metres.
inline constexpr float kConeDiameter = 0.45f;
inline constexpr float kConeHeight = 0.75f;
float edgeThickness(EdgeStyle style);

}  // namespace parkade::levelgen
