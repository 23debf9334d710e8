#pragma once
#include <vector>

#include "CourseOverlap.h"
#include "CoursePath.h"
#include "LayoutBuilder.h"
#include "LevelPlan.h"
#include "Random.h"
#include "RouteBuilder.h"

namespace parkade::levelgen {

// What the course stage makes: the drive from the start mark to the parking lot, in the
// generator's own frame, before the layout is turned and centred on its ground.
struct Course {
    // Its obstacles, lose zones, drums and movers, the checkpoints, restart marks and start mark.
    LevelDef pieces;
    CoursePath path;
    // From the start mark to the lot's entry: the centre line, weaving through a chicane.
    std::vector<LevelWaypoint> route;
    // The course as slices across it, out to its edges and the hazards beside the lane.
    std::vector<CourseOverlap::Slice> slices;
    float laneHalfWidth = 0;
    // The gate (an index into the pieces' movers) to be timed once the route is known, or -1.
    int timedGate = -1;
    // The first crossing car, timed the same way, or -1.
    int firstCrossing = -1;

    float length() const { return path.length(); }
    Pose2 end() const { return path.end(); }
};

// The course stage: straights and bends lined with cones, barriers or walls, the hazards of the
// plan on the straights, and the two checkpoints with their restart marks.
class CourseBuilder {
public:
    // `spare`: up to this many metres more on each straight, for a layout tried again because
    // it came too close to itself.
    static Course lay(const LevelPlan& plan, Random& random, float spare = 0);

    // The course starts a little behind the start mark so the lane is closed behind the car.
    static constexpr float kStartAt = 4.0f;

private:
    CourseBuilder(const LevelPlan& plan, Random& random, float spare);
    float laneHalfWidth() const { return plan_.laneWidth * 0.5f; }
    std::vector<LevelWaypoint> route() const;
    std::vector<CourseOverlap::Slice> slices() const;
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
    // A start parked nose first in an angled bay beside the lane, backed out of onto it.
    void startBay();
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
    static bool isHairpin(const CoursePath::Piece& piece);
    void checkpoints();
    float freeSpot(float wanted, float notBefore) const;
    static float hazardLength(Hazard h);
    static float straightNeed(const std::vector<Hazard>& on, bool first, bool last,
                              bool hairpinNext);

    LayoutBuilder layout_;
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
    // Where the car starts and the way it backs out onto the lane (empty: it starts on it).
    Pose2 start_;
    std::vector<V2> backOut_;
};

}  // namespace parkade::levelgen
