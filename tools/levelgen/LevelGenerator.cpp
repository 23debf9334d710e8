#include "LevelGenerator.h"

#include <cmath>
#include <string>

#include "ClearanceCheck.h"
#include "CourseBuilder.h"
#include "LayoutBuilder.h"
#include "LevelPlan.h"
#include "ParkingLot.h"
#include "Random.h"
#include "RouteBuilder.h"

namespace parkade::levelgen {

namespace {

// Room the car gets round its body, beyond what the bot needs to follow the route.
constexpr float kMargin = 0.35f;
constexpr int kAttempts = 12;
constexpr float kGroundMargin = 8.0f;

// A relaxed pace: forwards, backwards, and a pause for each gear change and each mover.
float parTime(const LevelDef& l) {
    float t = 12.0f;
    for (std::size_t i = 1; i < l.route.size(); ++i) {
        const float d =
            std::hypot(l.route[i].x - l.route[i - 1].x, l.route[i].z - l.route[i - 1].z);
        t += d / (l.route[i].reverse ? 1.0f : 2.2f);
        if (l.route[i].reverse != l.route[i - 1].reverse) t += 4.0f;
    }
    for (const auto& m : l.movers) t += m.period;
    return std::ceil(t / 5.0f) * 5.0f;
}

std::uint32_t levelSeed(std::uint32_t seed, int index, int attempt) {
    // Each level has its own stream, so changing one level leaves the others alone.
    return seed ^ (static_cast<std::uint32_t>(index + 1) * 2654435761u) ^
           (static_cast<std::uint32_t>(attempt) * 40503u);
}

LevelDef compose(LevelPlan plan, int attempt, Random& random) {
    // A level that failed its checks gets a roomier variation.
    plan.laneWidth += 0.15f * static_cast<float>(attempt);
    plan.bayWidth += 0.1f * static_cast<float>(attempt);
    plan.spaceSlack += 0.3f * static_cast<float>(attempt);
    plan.apronSpare += 0.2f * static_cast<float>(attempt);

    LayoutBuilder layout;
    CourseBuilder course(layout, plan, random);
    course.build();
    RouteBuilder route(course.startMark().p);
    course.addRoute(route);
    const ClearanceCheck check(kMargin);
    ParkingLot lot(layout, route, plan, random, course.end(), course.laneHalfWidth(), check);
    lot.build();
    layout.level().route = route.points();
    const float turn = 90.0f * static_cast<float>(random.between(0, 3));
    LevelDef level = layout.finish(turn, kGroundMargin, plan.edgeZones);
    level.parTime = parTime(level);
    return level;
}

}  // namespace

LevelDef LevelGenerator::level(int index) const {
    std::string last;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        Random random(levelSeed(seed_, index, attempt));
        const LevelPlan plan = planLevel(index, random);
        LevelDef level = compose(plan, attempt, random);
        const auto problems = ClearanceCheck(kMargin).problems(level);
        if (problems.empty()) return level;
        last = problems.front();
    }
    throw GeneratorError("level " + std::to_string(index + 1) + ": " + last);
}

std::vector<LevelDef> LevelGenerator::generate() const {
    std::vector<LevelDef> levels;
    levels.reserve(kLevelCount);
    for (int i = 0; i < kLevelCount; ++i) levels.push_back(level(i));
    return levels;
}

}  // namespace parkade::levelgen
