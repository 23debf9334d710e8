#include "LevelGenerator.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <string>

#include "ClearanceCheck.h"
#include "CourseBuilder.h"
#include "GateTiming.h"
#include "LayoutBuilder.h"
#include "LevelMeasure.h"
#include "LevelOrder.h"
#include "LevelPlan.h"
#include "ParkingLot.h"
#include "Random.h"
#include "game/CarTuning.h"

namespace parkade::levelgen {

namespace {

// Room the pickup's body gets all round along the route, in the clearance check.
constexpr float kMargin = 0.35f;
constexpr int kAttempts = 12;
constexpr float kGroundMargin = 8.0f;
constexpr float kPostHeight = 3.2f;  // m: well over a parked car's roof
// A course is laid out afresh until it keeps this far clear of itself and of its lot.
constexpr int kLayoutTries = 10;
constexpr float kCourseSafe = 1.5f;
constexpr float kRetrySpare = 3.0f;     // m more a straight may get on each try
constexpr float kLotNeighbour = 10.0f;  // m of course before the lot that are the lot's neighbours

// A relaxed pace: forwards, backwards, and a pause for each gear change and each mover. The par
// of a level the player-pace driver has not driven.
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

// Every plan after the fixed ten (but a mechanic's first) offers extra candidates, each from a
// stream of its own, so the order has levels to choose from.
constexpr std::uint32_t kExtraStreams[] = {0x9e3779b9u, 0x7f4a7c15u, 0x85ebca6bu,
                                           0xc2b2ae35u, 0x27d4eb2fu, 0x165667b1u};
constexpr float kHair = 0.05f;  // m: the bot's car this close to a solid won by luck
// The par over the player-pace driver's time: a player who dawdles misses it, more so late on.
constexpr float kFirstParShare = 1.3f, kLastParShare = 1.15f;

float parShare(std::size_t place) {
    const float after = static_cast<float>(place) - LevelGenerator::kFixedLevels;
    if (after <= 0) return kFirstParShare;
    const float t = after / static_cast<float>(kLevelCount - 1 - LevelGenerator::kFixedLevels);
    return kFirstParShare + (kLastParShare - kFirstParShare) * std::min(t, 1.0f);
}

// The player-pace driver's time with the level's share on top, in whole seconds.
float parFor(const Candidate& c, std::size_t place) {
    if (c.m.playerTime <= 0) return c.level.parTime;
    return std::ceil(parShare(place) * c.m.playerTime);
}
bool repeats(const Candidate& c, const std::vector<Candidate>& kept) {
    return std::any_of(kept.begin(), kept.end(), [&](const Candidate& k) {
        return nearDuplicate(k.level, k.m, c.level, c.m);
    });
}

// A tall post just behind the target, free to touch: seen over parked cars from the lot's
// entrance, where the low target itself is often hidden. Gives the post and its board.
std::vector<LevelObstacle> targetPost(const LevelDef& l) {
    const LevelVolume& t = l.target;
    const V2 centre(t.centre.x, t.centre.z), along = heading(t.yaw);
    const V2 end(l.route.back().x, l.route.back().z);
    const float behind = glm::dot(centre - end, along) >= 0 ? 1.0f : -1.0f;
    const V2 at = centre + along * (behind * (t.size.z * 0.5f + 0.1f));
    LevelObstacle post;
    post.kind = ObstacleKind::Marking;
    post.size = {0.12f, kPostHeight, 0.12f};
    post.position = {at.x, kPostHeight * 0.5f, at.y};
    post.yaw = t.yaw;
    post.tag = "Environment";
    LevelObstacle board = post;
    board.size = {std::min(1.2f, t.size.x), 0.5f, 0.06f};
    board.position.y = kPostHeight - 0.25f;
    return {post, board};
}

// Whether the course keeps clear of itself and of the lot's pieces.
bool keepsClear(const Course& course, const Lot& lot) {
    const CourseOverlap overlap(course.slices, kCourseSafe);
    if (overlap.foldsOnto()) return false;
    const float before = course.length() - kLotNeighbour;
    auto meets = [&](const Vec3& at, const Vec3& size, float yaw) {
        return overlap.meetsBox({at.x, at.z}, yaw, {size.x * 0.5f, size.z * 0.5f}, before);
    };
    for (const LevelObstacle& o : lot.pieces.obstacles) {
        if (o.shape == ObstacleShape::Box
                ? meets(o.position, o.size, o.yaw)
                : overlap.meets({o.position.x, o.position.z}, o.size.x * 0.5f, before))
            return false;
    }
    for (const LevelVolume& z : lot.pieces.loseZones)
        if (meets(z.centre, z.size, z.yaw)) return false;
    const LevelVolume& t = lot.pieces.target;
    return !meets(t.centre, t.size, t.yaw);
}

template <class T>
void append(std::vector<T>& to, const std::vector<T>& more) {
    to.insert(to.end(), more.begin(), more.end());
}

// The course's pieces with the lot's after them, and the route through both.
LevelDef joined(const Course& course, const Lot& lot) {
    LevelDef l = course.pieces;
    append(l.obstacles, lot.pieces.obstacles);
    append(l.loseZones, lot.pieces.loseZones);
    append(l.drumZones, lot.pieces.drumZones);
    append(l.movers, lot.pieces.movers);
    l.target = lot.pieces.target;
    l.cars = lot.cars;
    l.route = course.route;
    append(l.route, lot.route);
    return l;
}

// The course and the lot in the generator's frame, with the movers to time once the route is
// known (indices into its movers, or -1).
struct Layout {
    LevelDef level;
    int timedGate = -1, firstCrossing = -1;
};

float routeLength(const std::vector<LevelWaypoint>& route) {
    float length = 0;
    for (std::size_t i = 1; i < route.size(); ++i)
        length += std::hypot(route[i].x - route[i - 1].x, route[i].z - route[i - 1].z);
    return length;
}

// Late on the lot holds a good share of the route: a course that takes more is laid out again
// with a thing less on it.
bool courseTooLong(const LevelPlan& plan, const Course& course, const Lot& lot) {
    const float lotPart = routeLength(lot.route), coursePart = routeLength(course.route);
    return lotPart < leastLotShare(plan) * (lotPart + coursePart);
}

// Laid out afresh until the course keeps clear of itself and its lot.
Layout layOut(LevelPlan plan, Random& random) {
    const ClearanceCheck check(kMargin);
    for (int tries = 1;; ++tries) {
        // The last try has no hairpin: without one no bend turns the course back.
        if (tries == kLayoutTries) plan.hairpins = 0, plan.hairpinWater = false;
        // Straights are only as long as they need to be; a layout that came too close to itself
        // or its lot gets a few metres more on each on the next try.
        const Course course =
            CourseBuilder::lay(plan, random, kRetrySpare * static_cast<float>(tries - 1));
        const Lot lot = ParkingLot::lay(plan, random, course, check);
        if (courseTooLong(plan, course, lot) && lighterCourse(plan, random)) {
            --tries;
            continue;
        }
        if (tries == kLayoutTries || keepsClear(course, lot))
            return {joined(course, lot), course.timedGate, course.firstCrossing};
    }
}

LevelDef compose(LevelPlan plan, int attempt, Random& random) {
    // A level that failed its checks gets a roomier variation.
    plan.laneWidth += 0.15f * static_cast<float>(attempt);
    // A bay lined up for square stays as tight as the plan made it: wider, it would be turned
    // into in one go after all, or leave the line-up too much room.
    const bool lineUp = plan.bay == BayKind::PerpForward && plan.bayWidth <= kLineUpWidest;
    plan.bayWidth += 0.1f * static_cast<float>(attempt);
    if (lineUp) plan.bayWidth = std::min(plan.bayWidth, kLineUpWidest);
    plan.spaceSlack += 0.3f * static_cast<float>(attempt);
    plan.apronSpare += 0.2f * static_cast<float>(attempt);

    const Layout layout = layOut(plan, random);
    const float turn = 90.0f * static_cast<float>(random.between(0, 3));
    LevelDef level = placeOnGround(layout.level, turn, kGroundMargin, plan.edgeZones);
    append(level.obstacles, targetPost(level));
    if (layout.timedGate >= 0) {
        LevelMover& gate = level.movers[static_cast<std::size_t>(layout.timedGate)];
        gate.period = timedPeriod(level, gate);
    }
    if (layout.firstCrossing >= 0) {
        LevelMover& car = level.movers[static_cast<std::size_t>(layout.firstCrossing)];
        car.period = crossingPeriod(level, car);
    }
    level.parTime = parTime(level);
    return level;
}

// A car's ground part of the way from the pickup's (0) to its own (1): the lot lays the same
// pieces for every car, each only moved, unless the car has a route of its own.
LevelCarGround between(const LevelCarGround& pickup, const LevelCarGround& own, float t) {
    if (t < 1 && !own.route.empty()) return pickup;  // a way in of its own is all or nothing
    LevelCarGround out = own;
    for (std::size_t i = 0; i < out.obstacles.size() && i < pickup.obstacles.size(); ++i)
        out.obstacles[i].position =
            glm::mix(pickup.obstacles[i].position, own.obstacles[i].position, t);
    if (out.target && pickup.target) {
        out.target->centre = glm::mix(pickup.target->centre, own.target->centre, t);
        out.target->size = glm::mix(pickup.target->size, own.target->size, t);
    }
    return out;
}

// A car whose own tighter ground the check turns down gets as much of it as passes.
LevelDef fitCars(LevelDef level) {
    if (level.cars.empty()) return level;
    const ClearanceCheck check(kMargin);
    const LevelCarGround pickup = level.cars[kBiggestCar];
    for (int c = 0; c < kCarCount; ++c) {
        if (c == kBiggestCar) continue;
        const Vec3 half = carTuning(c).chassisHalfExtents;
        LevelCarGround& ground = level.cars[static_cast<std::size_t>(c)];
        const LevelCarGround own = ground;
        for (const float t : {1.0f, 0.75f, 0.5f, 0.25f, 0.0f}) {
            ground = between(pickup, own, t);
            if (check.carClear(level.forCar(c), {half.x, half.z})) break;
        }
    }
    return level;
}

}  // namespace

LevelDef LevelGenerator::level(int index) const {
    return levelFrom(seed_, index);
}

LevelDef LevelGenerator::levelFrom(std::uint32_t seed, int index) {
    std::string last;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        Random random(levelSeed(seed, index, attempt));
        const LevelPlan plan = planLevel(index, random);
        LevelDef level = compose(plan, attempt, random);
        const auto problems = ClearanceCheck(kMargin).problems(level.forCar(kBiggestCar));
        if (problems.empty()) return fitCars(level);
        last = problems.front();
    }
    throw GeneratorError("level " + std::to_string(index + 1) + ": " + last);
}

namespace {

// Levels are measured and ordered as the game will read them, to the file's rounding. The file
// holds exactly kLevelCount levels, so they go through it in batches of that many.
std::vector<LevelDef> asRead(std::vector<LevelDef> made) {
    std::vector<LevelDef> out;
    const std::size_t n = static_cast<std::size_t>(kLevelCount);
    for (std::size_t from = 0; from < made.size(); from += n) {
        std::vector<LevelDef> batch(
            made.begin() + static_cast<std::ptrdiff_t>(from),
            made.begin() + static_cast<std::ptrdiff_t>(std::min(made.size(), from + n)));
        const std::size_t real = batch.size();
        batch.resize(n, batch.front());
        const std::vector<LevelDef> read = parseLevels(formatLevelsFile(batch), "candidates");
        out.insert(out.end(), read.begin(), read.begin() + static_cast<std::ptrdiff_t>(real));
    }
    return out;
}

}  // namespace

std::vector<PoolLevel> LevelGenerator::pool() const {
    std::vector<LevelDef> made;
    std::vector<bool> intro;
    for (int i = 0; i < kLevelCount; ++i) {
        Random probe(levelSeed(seed_, i, 0));
        intro.push_back(planLevel(i, probe).intro);
        made.push_back(level(i));
    }
    for (const std::uint32_t stream : kExtraStreams)
        for (int i = kFixedLevels; i < kLevelCount; ++i) {
            Random probe(levelSeed(seed_ ^ stream, i, 0));
            if (planLevel(i, probe).intro) continue;
            try {
                made.push_back(levelFrom(seed_ ^ stream, i));
                intro.push_back(false);
            } catch (const GeneratorError&) {
                // An extra that cannot be built is simply not offered.
            }
        }
    std::vector<LevelDef> read = asRead(std::move(made));
    std::vector<PoolLevel> out;
    for (std::size_t i = 0; i < read.size(); ++i) out.push_back({std::move(read[i]), intro[i]});
    return out;
}

std::vector<LevelDef> LevelGenerator::generate(GeneratorReport* report) const {
    GeneratorReport counts;
    std::vector<Candidate> kept, pool;
    const std::vector<PoolLevel> offered = this->pool();
    for (std::size_t i = 0; i < offered.size(); ++i) {
        const LevelDef& l = offered[i].level;
        const std::optional<BotRow> row = bot_ ? bot_->find(l) : std::nullopt;
        Candidate c{l, measureLevel(l, row), offered[i].intro};
        if (i < static_cast<std::size_t>(kFixedLevels)) {
            kept.push_back(std::move(c));
            continue;
        }
        if (!row) ++counts.unmeasured;
        // A level the bot cannot win with every car would fail the sweep, and one it wins by a
        // hair would fail it on the next small change to the physics: never offered, but for a
        // mechanic's first level, which the order cannot do without.
        // The same for a level a player cannot win in three tries at a player's pace.
        const bool risky =
            c.m.botLost || c.m.playerLost || (c.m.botTime > 0 && c.m.botMargin < kHair);
        if (risky) ++counts.lost;
        if (!risky || c.intro) pool.push_back(std::move(c));
    }
    // Repeats of a fixed level or of one kept before are dropped, then the order arranges the
    // rest. First levels of a mechanic are kept whatever they resemble, so they go first.
    std::stable_partition(pool.begin(), pool.end(), [](const Candidate& c) { return c.intro; });
    std::vector<Candidate> fresh;
    for (Candidate& c : pool) {
        if (c.intro || (!repeats(c, kept) && !repeats(c, fresh))) fresh.push_back(std::move(c));
    }
    const std::size_t wanted = static_cast<std::size_t>(kLevelCount - kFixedLevels);
    // What the fixed first levels teach needs no first level of its own later.
    unsigned taught = 0;
    for (const Candidate& c : kept) taught |= LevelOrder::mechanicsOf(c.m);
    fresh = LevelOrder(taught).arrange(std::move(fresh), wanted, &counts.timeDrop);
    if (report) *report = counts;

    std::vector<LevelDef> levels;
    levels.reserve(kLevelCount);
    for (const Candidate& c : kept) levels.push_back(c.level);
    for (const Candidate& c : fresh) levels.push_back(c.level);
    for (std::size_t i = 0; i < levels.size(); ++i)
        levels[i].parTime = parFor(i < kept.size() ? kept[i] : fresh[i - kept.size()], i);
    return levels;
}

}  // namespace parkade::levelgen
