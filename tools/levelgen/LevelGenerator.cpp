#include "LevelGenerator.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <string>

#include "ClearanceCheck.h"
#include "CourseBuilder.h"
#include "LayoutBuilder.h"
#include "LevelMeasure.h"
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
constexpr float kPostHeight = 3.2f;  // m: well over a parked car's roof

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

// The first levels teach the controls in a fixed order; the rest are put in order by measure.
constexpr int kFixedLevels = 10;
// One extra candidate every few plans, so the order has levels to choose from.
constexpr int kExtraEvery = 2;
constexpr std::uint32_t kExtraStream = 0x9e3779b9u;
// Neighbours may swap for variety while the later one stays within this share of the earlier.
constexpr float kAllowedDrop = 0.15f;
// The bot's time, estimated, may drop less than the 15 % a player should never see: the
// estimate is off by a few seconds either way.
constexpr float kAllowedTimeDrop = 0.10f;
constexpr float kTimeWeight = 0.5f;
constexpr float kMoverWait = 2.5f;  // s the bot waits for each moving gate, on average
constexpr int kLongestRun = 3;      // levels in a row ending in the same kind of bay

struct Candidate {
    LevelDef level;
    LevelMeasures m;
    bool intro = false;
};

bool repeats(const Candidate& c, const std::vector<Candidate>& kept) {
    return std::any_of(kept.begin(), kept.end(), [&](const Candidate& k) {
        return nearDuplicate(k.level, k.m, c.level, c.m);
    });
}

// What the bot's time is expected to be: the drive at its pace, its waits for movers, and what
// each kind of bay costs it beyond that (it slows for the turn into a bay nose first, and its
// backwards pace beats the estimate's).
float expectedTime(const Candidate& c) {
    const float bayCost[] = {-1.5f, 2.5f, -0.5f, -2.0f};  // straight, nose-in, reverse-in, parallel
    return c.m.driveTime + bayCost[static_cast<int>(c.m.bay)] +
           kMoverWait * static_cast<float>(c.m.movers);
}

// Both measures matter: a level's place comes from its score and its expected time together.
float sortKey(const Candidate& c) {
    return std::log(std::max(c.m.difficulty, 1.0f)) +
           kTimeWeight * std::log(std::max(expectedTime(c), 1.0f));
}

// Whether b may come straight after a: neither the score nor the expected time drops much.
bool follows(const Candidate& a, const Candidate& b) {
    return b.m.difficulty >= a.m.difficulty * (1.0f - kAllowedDrop) &&
           expectedTime(b) >= expectedTime(a) * (1.0f - kAllowedTimeDrop);
}

// The longest run through a pool sorted by score in which each level follows the one before.
// A short level after a long one is what a player feels as a step back, even where the score
// still climbs.
std::vector<Candidate> smoothest(std::vector<Candidate> pool) {
    const std::size_t n = pool.size();
    std::vector<std::size_t> length(n, 1), before(n, n);
    for (std::size_t j = 0; j < n; ++j)
        for (std::size_t i = 0; i < j; ++i)
            if (length[i] + 1 > length[j] && follows(pool[i], pool[j]))
                length[j] = length[i] + 1, before[j] = i;
    std::size_t last = 0;
    for (std::size_t j = 0; j < n; ++j)
        if (length[j] > length[last]) last = j;
    std::vector<Candidate> chain;
    for (std::size_t j = last; j < n; j = before[j]) chain.push_back(std::move(pool[j]));
    std::reverse(chain.begin(), chain.end());
    return chain;
}

// First levels of a mechanic go in where their score puts them: a short breather before the
// curve climbs on from where it was.
void insertIntros(std::vector<Candidate>& chain, std::vector<Candidate> intros) {
    for (Candidate& c : intros) {
        const auto at = std::find_if(chain.begin(), chain.end(), [&](const Candidate& x) {
            return x.m.difficulty > c.m.difficulty;
        });
        chain.insert(at, std::move(c));
    }
}

// Thins a smooth run to `count`, each time dropping the level closest in difficulty to the one
// before it where its neighbours still follow each other, so what is left still climbs evenly.
// First levels of a mechanic stay.
void thin(std::vector<Candidate>& pool, std::size_t count) {
    while (pool.size() > count) {
        std::size_t worst = 0;
        float smallest = 1e9f;
        for (std::size_t i = 1; i < pool.size(); ++i) {
            const float step = pool[i].m.difficulty - pool[i - 1].m.difficulty;
            const bool joins = i + 1 == pool.size() || follows(pool[i - 1], pool[i + 1]);
            if (!pool[i].intro && joins && step < smallest) smallest = step, worst = i;
        }
        if (worst == 0) break;
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(worst));
    }
}

bool scoreFollows(const Candidate& a, const Candidate& b) {
    return b.m.difficulty >= a.m.difficulty * (1.0f - kAllowedDrop);
}

// What a first level brings in: gear changes, a parallel space, movers, drums, lose zones.
bool (*const kMechanics[])(const LevelMeasures&) = {
    [](const LevelMeasures& m) { return m.gearChanges > 0; },
    [](const LevelMeasures& m) { return m.bay == BayShape::Parallel; },
    [](const LevelMeasures& m) { return m.movers > 0; },
    [](const LevelMeasures& m) { return m.drums > 0; },
    [](const LevelMeasures& m) { return m.loseZones > 0; },
};

// Each mechanic is first met in a first level: one that comes later than a level sharing its
// mechanic moves up to just before it.
void introsFirst(std::vector<Candidate>& pool) {
    for (auto has : kMechanics) {
        const auto first =
            std::find_if(pool.begin(), pool.end(), [&](const Candidate& c) { return has(c.m); });
        if (first == pool.end() || first->intro) continue;
        const auto intro = std::find_if(first, pool.end(),
                                        [&](const Candidate& c) { return c.intro && has(c.m); });
        if (intro != pool.end()) std::rotate(first, intro, intro + 1);
    }
}

// Whether every mechanic is first met in a first level.
bool introsLead(const std::vector<Candidate>& pool) {
    for (auto has : kMechanics) {
        const auto first =
            std::find_if(pool.begin(), pool.end(), [&](const Candidate& c) { return has(c.m); });
        if (first != pool.end() && !first->intro) return false;
    }
    return true;
}

// Moves pool[j] to i, pushing i..j-1 one on, if every new pair of neighbours passes `ok`.
bool pullForward(std::vector<Candidate>& pool, std::size_t i, std::size_t j,
                 bool (*ok)(const Candidate&, const Candidate&)) {
    const bool closes = j + 1 == pool.size() || ok(pool[j - 1], pool[j + 1]);
    if (!ok(pool[i - 1], pool[j]) || !ok(pool[j], pool[i]) || !closes) return false;
    const auto at = pool.begin() + static_cast<std::ptrdiff_t>(i);
    const auto from = pool.begin() + static_cast<std::ptrdiff_t>(j);
    std::rotate(at, from, from + 1);
    if (introsLead(pool)) return true;
    std::rotate(at, at + 1, from + 1);
    return false;
}

// Moves pool[j], j < i, on to just before i, pulling j+1..i-1 one back, if every new pair of
// neighbours passes `ok`.
bool pushOn(std::vector<Candidate>& pool, std::size_t i, std::size_t j,
            bool (*ok)(const Candidate&, const Candidate&)) {
    const bool closes = j == 0 || ok(pool[j - 1], pool[j + 1]);
    // Taking j out must not join two runs of one kind.
    const bool joins = j > 0 && pool[j - 1].m.bay == pool[j + 1].m.bay;
    if (!ok(pool[i - 1], pool[j]) || !ok(pool[j], pool[i]) || !closes || joins) return false;
    const auto from = pool.begin() + static_cast<std::ptrdiff_t>(j);
    const auto to = pool.begin() + static_cast<std::ptrdiff_t>(i);
    std::rotate(from, from + 1, to);
    if (introsLead(pool)) return true;
    std::rotate(from, to - 1, to);
    return false;
}

// Breaks up runs of one kind of bay by pulling a later level of another kind forward (at the
// end, by pushing an earlier one on into the run), where the curve allows it; where no level
// keeps the time smooth, the score alone decides.
void mixBays(std::vector<Candidate>& pool) {
    for (std::size_t i = kLongestRun; i < pool.size(); ++i) {
        bool run = true;
        for (int k = 1; k <= kLongestRun; ++k)
            run = run && pool[i - static_cast<std::size_t>(k)].m.bay == pool[i].m.bay;
        if (!run) continue;
        for (auto ok : {follows, scoreFollows}) {
            bool moved = false;
            for (std::size_t j = i + 1; j < pool.size() && j < i + 10 && !moved; ++j)
                moved = pool[j].m.bay != pool[i].m.bay && pullForward(pool, i, j, ok);
            for (std::size_t j = i - kLongestRun; j-- > i - 10 && j > 0 && !moved;)
                moved = pool[j].m.bay != pool[i].m.bay && pushOn(pool, i, j, ok);
            if (moved) break;
        }
    }
}

// A tall post just behind the target, free to touch: seen over parked cars from the lot's
// entrance, where the low target itself is often hidden.
void markTarget(LevelDef& l) {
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
    l.obstacles.push_back(post);
    LevelObstacle board = post;
    board.size = {std::min(1.2f, t.size.x), 0.5f, 0.06f};
    board.position.y = kPostHeight - 0.25f;
    l.obstacles.push_back(board);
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
    markTarget(level);
    level.parTime = parTime(level);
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
        const auto problems = ClearanceCheck(kMargin).problems(level);
        if (problems.empty()) return level;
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

std::vector<LevelDef> LevelGenerator::generate() const {
    std::vector<LevelDef> made;
    std::vector<bool> intro;
    for (int i = 0; i < kLevelCount; ++i) {
        Random probe(levelSeed(seed_, i, 0));
        intro.push_back(planLevel(i, probe).intro);
        made.push_back(level(i));
    }
    for (int i = kFixedLevels; i < kLevelCount; i += kExtraEvery) {
        Random probe(levelSeed(seed_ ^ kExtraStream, i, 0));
        if (planLevel(i, probe).intro) continue;
        try {
            made.push_back(levelFrom(seed_ ^ kExtraStream, i));
            intro.push_back(false);
        } catch (const GeneratorError&) {
            // An extra that cannot be built is simply not offered.
        }
    }
    const std::vector<LevelDef> read = asRead(std::move(made));
    std::vector<Candidate> kept, pool;
    for (std::size_t i = 0; i < read.size(); ++i) {
        Candidate c{read[i], measureLevel(read[i]), intro[i]};
        (i < static_cast<std::size_t>(kFixedLevels) ? kept : pool).push_back(std::move(c));
    }
    // Repeats go first, then the order by difficulty, then variety.
    // First levels of a mechanic are kept whatever they resemble, so they are offered first.
    std::stable_partition(pool.begin(), pool.end(), [](const Candidate& c) { return c.intro; });
    std::vector<Candidate> fresh;
    for (Candidate& c : pool) {
        if (c.intro || (!repeats(c, kept) && !repeats(c, fresh))) fresh.push_back(std::move(c));
    }
    std::stable_sort(fresh.begin(), fresh.end(), [](const Candidate& a, const Candidate& b) {
        return sortKey(a) < sortKey(b);
    });
    const std::size_t wanted = static_cast<std::size_t>(kLevelCount - kFixedLevels);
    if (fresh.size() < wanted)
        throw GeneratorError("only " + std::to_string(fresh.size() + kFixedLevels) +
                             " distinct levels in the pool");
    const auto regular = std::stable_partition(fresh.begin(), fresh.end(),
                                               [](const Candidate& c) { return c.intro; });
    std::vector<Candidate> intros(std::make_move_iterator(fresh.begin()),
                                  std::make_move_iterator(regular));
    fresh.erase(fresh.begin(), regular);
    fresh = smoothest(std::move(fresh));
    if (fresh.size() + intros.size() < wanted)
        throw GeneratorError("only " + std::to_string(fresh.size() + intros.size() + kFixedLevels) +
                             " levels on a smooth curve");
    thin(fresh, wanted - intros.size());
    insertIntros(fresh, std::move(intros));
    introsFirst(fresh);
    mixBays(fresh);

    std::vector<LevelDef> levels;
    levels.reserve(kLevelCount);
    for (const Candidate& c : kept) levels.push_back(c.level);
    for (const Candidate& c : fresh) levels.push_back(c.level);
    return levels;
}

}  // namespace parkade::levelgen
