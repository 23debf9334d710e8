#include "game/ObstacleMover.h"

#include <cmath>

#include "platform/core/GameTime.h"
#include "platform/core/SceneObject.h"

namespace parkade {

namespace {

// Shares of one period: resting at `from`, sliding out, waiting at `to`, sliding back. The long
// rest leaves a fair window to drive past.
constexpr double kRest = 0.5, kOut = 0.12, kWait = 0.26;

double ease(double f) {
    return 0.5 - 0.5 * std::cos(f * 3.14159265358979);
}

}  // namespace

float ObstacleMover::openness(double t) const {
    return moverOpenness(t, period);
}

float moverOpenness(double t, double period) {
    if (period <= 0) return 0;
    double phase = std::fmod(t / period, 1.0);
    if (phase < 0) phase += 1.0;
    if (phase < kRest) return 0;
    phase -= kRest;
    if (phase < kOut) return static_cast<float>(ease(phase / kOut));
    phase -= kOut;
    if (phase < kWait) return 1;
    phase -= kWait;
    return static_cast<float>(1.0 - ease(phase / (1.0 - kRest - kOut - kWait)));
}

Vec3 ObstacleMover::positionAt(double t) const {
    return from + (to - from) * openness(t);
}

void ObstacleMover::onStart() {
    elapsed_ = 0;
    object().setPosition(from);
}

void ObstacleMover::onFrame() {
    elapsed_ += time().scaledDelta();
    object().setPosition(positionAt(elapsed_));
}

}  // namespace parkade
