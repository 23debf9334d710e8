#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace parkade {

// How far out a mover of this period is `elapsed` seconds after the level started: 0 at its
// `from`, 1 at its `to`. The level generator times its gates with the same curve.
float moverOpenness(double elapsed, double period);

// Moves a kinematic obstacle (a sliding gate) between two world points, over and over: it rests
// at `from`, slides to `to`, waits there and slides back, once per `period` of game time. The
// physics glue carries the object's pose to its body, which pushes what it meets.
class ObstacleMover : public Behaviour {
public:
    const char* className() const override { return "ObstacleMover"; }

    Vec3 from{0.f};
    Vec3 to{0.f};
    float period = 10;  // seconds of game time

    void onStart() override;
    void onFrame() override;

    // Game time since the level started, and where the obstacle is at any such time: the level
    // bot times its crossing with these.
    double elapsed() const { return elapsed_; }
    Vec3 positionAt(double elapsed) const;
    // 0 at `from`, 1 at `to`.
    float openness(double elapsed) const;

private:
    double elapsed_ = 0;
};

}  // namespace parkade
