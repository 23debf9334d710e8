#pragma once
#include <vector>

#include "CoursePath.h"
#include "LayoutBuilder.h"
#include "LevelPlan.h"
#include "Random.h"
#include "RouteBuilder.h"

namespace parkade::levelgen {

// The drive from the start mark to the parking lot: straights and bends lined with cones,
// barriers or walls, the hazards of the plan on the straights, and the two checkpoints with
// their restart marks.
class CourseBuilder {
public:
    CourseBuilder(LayoutBuilder& layout, const LevelPlan& plan, Random& random);

    void build();
    Pose2 startMark() const { return path_.at(kStartAt); }
    Pose2 end() const { return path_.end(); }
    float laneHalfWidth() const { return plan_.laneWidth * 0.5f; }
    // Adds the course's part of the route (the route must begin at the start mark).
    void addRoute(RouteBuilder& route) const { route.follow(path_, kStartAt, false); }

    // The course starts a little behind the start mark so the lane is closed behind the car.
    static constexpr float kStartAt = 4.0f;

private:
    enum class Hazard { Mover, Drums, Water };
    struct Stretch {
        float s0 = 0, s1 = 0;  // along the path
        std::vector<Hazard> hazards;
    };
    struct Gap {
        float side, s0, s1;
    };

    void layOutPath();
    void closeBehindStart();
    void hazards();
    void edgeRows();
    void mover(float s, float side);
    void drums(float s);
    void water(float s0, float s1, float side);
    void bendWater();
    // The outer edge of a bend from the centre line: the pickup's nose swings wide there.
    float outerOffset(const CoursePath::Piece& piece) const;
    void checkpoints();
    float freeSpot(float wanted, float notBefore) const;
    static float hazardLength(Hazard h);

    LayoutBuilder& layout_;
    const LevelPlan& plan_;
    Random& random_;
    CoursePath path_{Pose2{V2(0.0f, -kStartAt), 0.0f}};
    std::vector<Stretch> stretches_;
    std::vector<Gap> gaps_;
    std::vector<std::pair<float, float>> busy_;  // stretches of path a checkpoint must avoid
};

}  // namespace parkade::levelgen
