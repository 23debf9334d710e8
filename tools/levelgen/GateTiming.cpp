#include "GateTiming.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "ClearanceCheck.h"
#include "RoutePoses.h"
#include "game/ObstacleMover.h"

namespace parkade::levelgen {

namespace {

constexpr float kStep = 0.25f;      // m between the car poses tried
constexpr float kBotMargin = 0.5f;  // m the bot keeps between the car and a mover's slide
constexpr float kBriskPace = 5.0f;  // m/s and m/s^2 of a brisk driver
constexpr float kBriskAccel = 2.5f;
constexpr float kBotPace = 2.8f;  // the bot plans its crossings with these
constexpr float kBotAccel = 1.5f;
constexpr float kBriskSpare = 1.5f;                  // s a brisk driver has at least
constexpr float kShortest = 6.0f, kLongest = 30.0f;  // s of a timed gate's period
constexpr float kCrossingShortest = 10.0f, kCrossingLongest = 24.0f;  // and of a crossing car's
constexpr float kCrossingLate = 1.0f;  // s after the bot's pace gets there: it has to stop

// Seconds to cover `d` metres from standing, speeding up to `pace`.
float timeTo(float d, float pace, float accel) {
    const float run = pace * pace / (2.0f * accel);
    return d < run ? std::sqrt(2.0f * d / accel) : pace / accel + (d - run) / pace;
}

Footprint gateAt(const LevelMover& m, float openness) {
    const Vec3 p = m.from + (m.to - m.from) * openness;
    Footprint f;
    f.centre = {p.x, p.z};
    f.half = {m.size.x * 0.5f, m.size.z * 0.5f};
    f.yaw = m.yaw;
    return f;
}

// The share of a period after which the mover is first out further than `openness`, and the
// share after which it is back within it.
std::pair<float, float> sharesOutTo(float openness) {
    double t = 0;
    while (t < 1.0 && moverOpenness(t, 1.0) <= openness) t += 0.0005;
    const double out = t;
    while (t < 1.0 && moverOpenness(t, 1.0) > openness) t += 0.0005;
    return {static_cast<float>(out), static_cast<float>(t)};
}

}  // namespace

std::optional<GateWindow> gateWindow(const LevelDef& l, const LevelMover& m) {
    const std::vector<RoutePose> poses = routePoses(l.route, kStep);
    std::vector<const RoutePose*> meeting;
    for (const RoutePose& p : poses) {
        const Footprint car = carAt(p.centre, p.yaw, kCarHalfLength, kBotMargin);
        for (float o = 0; o <= 1.0f; o += 0.05f)
            if (car.overlaps(gateAt(m, o))) {
                meeting.push_back(&p);
                break;
            }
    }
    if (meeting.empty()) return std::nullopt;
    // How far out the gate may come before the car cannot pass.
    auto blocks = [&](float o) {
        return std::any_of(meeting.begin(), meeting.end(), [&](const RoutePose* p) {
            return carAt(p->centre, p->yaw, kCarHalfLength, kBotMargin).overlaps(gateAt(m, o));
        });
    };
    float lo = 0, hi = 1;
    for (int i = 0; i < 20; ++i) {
        const float mid = 0.5f * (lo + hi);
        (blocks(mid) ? hi : lo) = mid;
    }
    GateWindow w;
    w.along = meeting.front()->along;
    const float through = meeting.back()->along;
    const auto [out, back] = sharesOutTo(lo);
    w.shutsAt = out * m.period;
    w.opensAt = back * m.period;
    w.botAt = timeTo(w.along, kBotPace, kBotAccel);
    w.briskThrough = timeTo(through, kBriskPace, kBriskAccel);
    w.botThrough = timeTo(through, kBotPace, kBotAccel);
    return w;
}

float timedPeriod(const LevelDef& l, const LevelMover& gate) {
    LevelMover unit = gate;
    unit.period = 1;
    const auto w = gateWindow(l, unit);
    if (!w) return gate.period;
    const float shutsAt =
        std::max(w->briskThrough + kBriskSpare, 0.5f * (w->briskThrough + w->botThrough));
    return std::clamp(shutsAt / w->shutsAt, kShortest, kLongest);
}

float crossingPeriod(const LevelDef& l, const LevelMover& car) {
    LevelMover unit = car;
    unit.period = 1;
    const auto w = gateWindow(l, unit);
    if (!w) return car.period;
    // Far down the course the car comes out on a later cycle, not on a period nobody waits out.
    const float comesOut = w->botAt + kCrossingLate;
    const float cycles = std::max(0.0f, std::ceil(comesOut / kCrossingLongest - w->shutsAt));
    return std::clamp(comesOut / (cycles + w->shutsAt), kCrossingShortest, kCrossingLongest);
}

}  // namespace parkade::levelgen
