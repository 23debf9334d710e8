#pragma once
#include <vector>

#include "CoursePath.h"
#include "Geometry.h"
#include "game/LevelData.h"

namespace parkade::levelgen {

enum class EdgeStyle { Cones, Barriers, Walls };

// Collects one level's pieces in the generator's own frame, then turns the whole layout by a
// quarter turn and centres it on its ground.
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

    // Quarter turns the layout by `turnDegrees` about the origin, centres it and sizes its ground
    // with `margin` metres round the content. `edgeZones`: lose zones along the ground's border.
    LevelDef finish(float turnDegrees, float margin, bool edgeZones);

private:
    void block(EdgeStyle style, V2 a, V2 b, V2 outward);

    LevelDef level_;
};

// Lane edge rows' sizes, metres.
inline constexpr float kConeDiameter = 0.45f;
inline constexpr float kConeHeight = 0.75f;
float edgeThickness(EdgeStyle style);

}  // namespace parkade::levelgen
