#pragma once
#include <utility>
#include <vector>

#include "ClearanceCheck.h"
#include "CourseBuilder.h"
#include "LayoutBuilder.h"
#include "LevelPlan.h"
#include "Random.h"
#include "RouteBuilder.h"

namespace parkade::levelgen {

// What the lot stage makes, in the course's frame.
struct Lot {
    LevelDef pieces;                   // its obstacles, lose zones and the target
    std::vector<LevelWaypoint> route;  // on from the course's route into the target
    std::vector<LevelCarGround> cars;  // what differs per car (none: nothing does)
};

// The lot stage: the end of a level, the bay with its parking target, the ground round it and
// the route into it. Works in the entry's own coordinates: u across (towards the bay side), v
// onwards.
class ParkingLot {
public:
    // The lot at the end of `course`, its route proved clear by `check` where it sizes gaps.
    static Lot lay(const LevelPlan& plan, Random& random, const Course& course,
                   const ClearanceCheck& check);

private:
    ParkingLot(const LevelPlan& plan, Random& random, const Course& course,
               const ClearanceCheck& check);
    void build();
    void straightBay();
    void apron(bool reverse);
    // Backing round to line up square with a bay `r` across the apron (see backRound).
    struct Sweep {
        float left = 0, right = 0;  // across, from the lane's centre
        float low = 0, high = 0;    // onwards, from the bay's line
    };
    Sweep backRound(float r) const;
    void parallelSpace();
    // One car's way back into a parallel space whose car behind ends at `vA`: its route (on
    // from `sofar`), where it stops to back in, and where the car in front may stand nearest.
    struct ParallelWay {
        std::vector<LevelWaypoint> route;
        float cusp = 0;
        float nearestFront = 0;
    };
    ParallelWay parallelWay(int car, RouteBuilder sofar, float vA, float across) const;
    // Where in the plan the level stands, 0 first to 1 last.
    float planPlace() const;
    // How long a parallel space is, in the driven car's lengths, at the plan's slack.
    float spaceLengths() const;
    void angledApron();
    void deadEnd();
    // The multi-point turn of a dead end (`goes`: 3 or 5) from the lane's centre `start`
    // metres in, ending at least `needAcross` to the bay side facing back the way in. Gives
    // where across it ends and the car's true poses through the turn (its stops rolled on a
    // little).
    struct Turn {
        float across = 0;
        std::vector<Pose2> poses;
        std::vector<std::pair<V2, bool>> route;  // points of the centre, backwards or not
    };
    Turn pointTurn(float start, float radius, float needAcross, int goes) const;
    float across(V2 p) const {
        return side_ * glm::dot(p - frame_.origin.p, sideways(frame_.origin.yaw));
    }

    V2 at(float u, float v) const { return frame_.at(side_ * u, v); }
    V2 dir(float du, float dv) const {
        return side_ * du * sideways(frame_.origin.yaw) + dv * heading(frame_.origin.yaw);
    }
    // A yaw in lot terms: 0 onwards, 90 towards the bay side.
    float yaw(float local) const { return frame_.origin.yaw + side_ * local; }
    void line(float u0, float v0, float u1, float v1, float outU, float outV, EdgeStyle style);
    void target(float u, float v, float localYaw, float width);
    // An empty painted bay that is not the target (-1: none).
    int decoyBay(int k, int bays) const;
    void parkedCar(float u, float v, float localYaw);
    void parkedCar(LayoutBuilder& into, float u, float v, float localYaw);
    // A tight bay is sized for the car being driven: its lines, parked neighbours and target
    // are laid once per car by `lay(into, closer)`, `closer` metres nearer the bay's middle than
    // for the pickup (half the difference in width), so every car gets the pickup's room.
    template <class Lay>
    void eachCar(Lay lay);
    void carTargets(float u, float v, float localYaw, float width);
    // Short bollards at the mouth of the target bay, whose side lines start at `lineA` and
    // `lineB` (lot terms) and run along `into`; in a garage also at the entrance. Each stands as
    // close to the line as the route's room allows, or not at all.
    void posts(V2 lineA, V2 lineB, V2 into);
    bool post(V2 lot);
    // An underground garage's pillars along the apron's far side, up to `end`.
    void aislePillars(float far, float end);
    // The apron's side away from the bays, from `from` to `end`.
    void farSide(float far, float end, EdgeStyle style, float from = 0);

    LayoutBuilder layout_;
    std::vector<LevelCarGround> cars_;
    RouteBuilder route_;
    const LevelPlan& plan_;
    Random& random_;
    Frame2 frame_;
    float side_;
    float hw_;
    const ClearanceCheck& check_;
};

}  // namespace parkade::levelgen
