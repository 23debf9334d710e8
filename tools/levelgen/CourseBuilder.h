#pragma once
#include <vector>

#include "CourseOverlap.h"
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
    // `spare`: up to this many metres more on each straight, for a layout tried again because
    // it came too close to itself.
    CourseBuilder(LayoutBuilder& layout, const LevelPlan& plan, Random& random, float spare = 0);

    void build();
    Pose2 startMark() const { return path_.at(kStartAt); }
    Pose2 end() const { return path_.end(); }
    float length() const { return path_.length(); }
    const CoursePath& path() const { return path_; }
    float laneHalfWidth() const { return plan_.laneWidth * 0.5f; }
    // Adds the course's part of the route (the route must begin at the start mark): the centre
    // line, weaving through a chicane.
    void addRoute(RouteBuilder& route) const;
    // The course as slices across it, out to its edges and the hazards beside the lane.
    CourseOverlap overlap(float safe) const;
    int hairpins() const;
    // The gate (an index into the level's movers) to be timed once the route is known, or -1.
    int timedGate() const { return timedGate_; }
    // The first crossing car, timed the same way, or -1.
    int firstCrossing() const { return firstCrossing_; }

    // The course starts a little behind the start mark so the lane is closed behind the car.
    static constexpr float kStartAt = 4.0f;

private:
    enum class Hazard { Mover, Drums, Water, Junction };
    struct Stretch {
        float s0 = 0, s1 = 0;  // along the path
        std::vector<Hazard> hazards;
    };
    struct Gap {
        float side, s0, s1;
    };
    // Something beside the lane reaching further out than its edge.
    struct Reach {
        float side, s0, s1, offset;
    };
    // The route's swing round two drums on alternate sides: `side` is the first drum's.
    struct Weave {
        float s0, side, swing;
        float offset(float s) const;
    };

    void layOutPath();
    void closeBehindStart();
    void hazards();
    void edgeRows();
    void mover(float s, float side);
    void junction(float s, float side);
    void drums(float s);
    void water(float s0, float s1, float side);
    void bendWater(const CoursePath::Piece& bend);
    // The outer edge of a bend from the centre line: the pickup's nose swings wide there.
    float outerOffset(const CoursePath::Piece& piece) const;
    float edgeOffset(const CoursePath::Piece& piece, float side) const;
    bool isHairpin(const CoursePath::Piece& piece) const;
    void checkpoints();
    float freeSpot(float wanted, float notBefore) const;
    static float hazardLength(Hazard h);
    static float straightNeed(const std::vector<Hazard>& on, bool first, bool last,
                              bool hairpinNext);

    LayoutBuilder& layout_;
    const LevelPlan& plan_;
    Random& random_;
    float spare_;
    CoursePath path_{Pose2{V2(0.0f, -kStartAt), 0.0f}};
    std::vector<Stretch> stretches_;
    std::vector<Gap> gaps_;
    std::vector<Reach> reaches_;
    std::vector<Weave> weaves_;
    std::vector<std::pair<float, float>> busy_;  // stretches of path a checkpoint must avoid
    int timedGate_ = -1;
    int firstCrossing_ = -1;
    float timedRunUp_ = 0;  // m more before the timed gate, so its window differs by level
};

}  // namespace parkade::levelgen
