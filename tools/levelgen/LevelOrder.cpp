#include "LevelOrder.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "LevelGenerator.h"

namespace parkade::levelgen {

namespace {

// The score may drop this share from one level to the next, for variety.
constexpr float kAllowedDrop = 0.15f;
// The bot's time, estimated, may drop less than the 15 % a player should never see: the
// estimate is off by a few seconds either way. Relaxed in steps when the pool falls short.
constexpr float kAllowedTimeDrop = 0.10f;
constexpr float kRelaxStep = 0.01f;
constexpr float kTimeWeight = 0.5f;
constexpr float kMoverWait = 2.5f;  // s the bot waits for each moving gate, on average
constexpr float kHairpinCost = 4.0f, kChicaneCost = -2.0f;  // s, fitted to the bot sweep
constexpr int kLongestRun = 3;      // levels in a row ending in the same kind of bay
constexpr std::size_t kReach = 10;  // how far a level may move to break a run

// Both measures matter: a level's place comes from its score and its expected time together.
float sortKey(const Candidate& c) {
    return std::log(std::max(c.m.difficulty, 1.0f)) +
           kTimeWeight * std::log(std::max(LevelOrder::expectedTime(c.m), 1.0f));
}

// What a first level brings in: gear changes, a parallel space, an angled bay, movers, drums,
// lose zones, hairpins.
bool (*const kMechanics[])(const LevelMeasures&) = {
    [](const LevelMeasures& m) { return m.gearChanges > 0; },
    [](const LevelMeasures& m) { return m.bay == BayShape::Parallel; },
    [](const LevelMeasures& m) { return m.bay == BayShape::Angled; },
    [](const LevelMeasures& m) { return m.bay == BayShape::TurnRound; },
    [](const LevelMeasures& m) { return m.movers > 0; },
    [](const LevelMeasures& m) { return m.drums > 0; },
    [](const LevelMeasures& m) { return m.loseZones > 0; },
    [](const LevelMeasures& m) { return m.hairpins > 0; },
};

// First levels of a mechanic go in where their score puts them: a short breather before the
// curve climbs on from where it was.
// Where the score allows, the level after it is not a much shorter drive either.
void insertIntros(std::vector<Candidate>& chain, std::vector<Candidate> intros) {
    constexpr float kShorterDrive = 0.8f;
    for (Candidate& c : intros) {
        const auto byScore = std::find_if(chain.begin(), chain.end(), [&](const Candidate& x) {
            return x.m.difficulty > c.m.difficulty;
        });
        auto at = byScore;
        while (at != chain.end() && at->m.driveTime < kShorterDrive * c.m.driveTime &&
               (at == chain.begin() ||
                (at - 1)->m.difficulty * (1.0f - kAllowedDrop) <= c.m.difficulty))
            ++at;
        const bool fits = at == chain.end() || at->m.driveTime >= kShorterDrive * c.m.driveTime;
        const bool scoreHolds = at == chain.begin() || at == chain.end() ||
                                (at - 1)->m.difficulty * (1.0f - kAllowedDrop) <= c.m.difficulty;
        chain.insert(fits && scoreHolds ? at : byScore, std::move(c));
    }
}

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

}  // namespace

float LevelOrder::expectedTime(const LevelMeasures& m) {
    // The drive at the bot's pace, its waits for movers, and what each kind of bay costs it
    // beyond that (it slows for the turn into a bay nose first; backwards it beats the pace).
    // straight, nose-in, reverse-in, parallel, angled, k-turn
    const float bayCost[] = {-1.5f, 2.5f, -0.5f, -2.0f, 2.0f, 1.5f};
    // It slows right down for a hairpin, and keeps its cruise through a chicane's longer route.
    return m.driveTime + bayCost[static_cast<int>(m.bay)] +
           kMoverWait * static_cast<float>(m.movers) +
           kHairpinCost * static_cast<float>(m.hairpins) + (m.weaveSwing > 0 ? kChicaneCost : 0);
}

bool LevelOrder::neighbours(const Candidate& a, const Candidate& b, bool timeToo) const {
    return b.m.difficulty >= a.m.difficulty * (1.0f - kAllowedDrop) &&
           (!timeToo || expectedTime(b.m) >= expectedTime(a.m) * (1.0f - timeDrop_));
}

bool LevelOrder::follows(const Candidate& a, const Candidate& b) const {
    return neighbours(a, b, true);
}

std::vector<Candidate> LevelOrder::arrange(std::vector<Candidate> pool, std::size_t count) const {
    std::stable_sort(pool.begin(), pool.end(), [](const Candidate& a, const Candidate& b) {
        return sortKey(a) < sortKey(b);
    });
    const auto regular =
        std::stable_partition(pool.begin(), pool.end(), [](const Candidate& c) { return c.intro; });
    std::vector<Candidate> intros(std::make_move_iterator(pool.begin()),
                                  std::make_move_iterator(regular));
    pool.erase(pool.begin(), regular);
    if (pool.size() + intros.size() < count)
        throw GeneratorError("only " + std::to_string(pool.size() + intros.size()) +
                             " distinct levels in the pool for " + std::to_string(count));
    // The strictest curve the pool can fill.
    LevelOrder order = *this;
    std::vector<Candidate> chain;
    for (order.timeDrop_ = kAllowedTimeDrop; order.timeDrop_ < 1.0f;
         order.timeDrop_ += kRelaxStep) {
        chain = order.smoothest(pool);
        if (chain.size() + intros.size() >= count) break;
    }
    if (chain.size() + intros.size() < count)
        throw GeneratorError("only " + std::to_string(chain.size() + intros.size()) +
                             " levels on a curve without drops");
    order.thin(chain, count - intros.size());
    insertIntros(chain, std::move(intros));
    introsFirst(chain);
    order.mixBays(chain);
    return chain;
}

// The longest run through a sorted pool in which each level follows the one before. A short
// level after a long one is what a player feels as a step back, even where the score climbs.
std::vector<Candidate> LevelOrder::smoothest(std::vector<Candidate> pool) const {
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

// Each time drops the level closest in score to the one before it where its neighbours still
// follow each other (any such level if none does), so what is left climbs evenly. Levels in a
// run of too many bays of one kind go first.
void LevelOrder::thin(std::vector<Candidate>& pool, std::size_t count) const {
    while (pool.size() > count) {
        std::vector<std::size_t> run(pool.size(), 1);  // length of the run each level is in
        for (std::size_t i = 1; i < pool.size(); ++i)
            if (pool[i].m.bay == pool[i - 1].m.bay) run[i] = run[i - 1] + 1;
        for (std::size_t i = pool.size() - 1; i-- > 0;)
            if (pool[i].m.bay == pool[i + 1].m.bay) run[i] = run[i + 1];
        std::size_t worst = 0, fallback = 0;
        float smallest = 1e9f, smallestAny = 1e9f;
        bool inRun = false;
        for (std::size_t i = 1; i < pool.size(); ++i) {
            const float step = pool[i].m.difficulty - pool[i - 1].m.difficulty;
            const bool joins = i + 1 == pool.size() || follows(pool[i - 1], pool[i + 1]);
            const bool long_ = run[i] > static_cast<std::size_t>(kLongestRun);
            if (joins && ((long_ && !inRun) || (long_ == inRun && step < smallest)))
                smallest = step, worst = i, inRun = long_;
            if (step < smallestAny) smallestAny = step, fallback = i;
        }
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(worst > 0 ? worst : fallback));
    }
}

bool LevelOrder::pullForward(std::vector<Candidate>& pool, std::size_t i, std::size_t j,
                             bool timeToo) const {
    const bool closes = j + 1 == pool.size() || neighbours(pool[j - 1], pool[j + 1], timeToo);
    if (!neighbours(pool[i - 1], pool[j], timeToo) || !neighbours(pool[j], pool[i], timeToo) ||
        !closes)
        return false;
    const auto at = pool.begin() + static_cast<std::ptrdiff_t>(i);
    const auto from = pool.begin() + static_cast<std::ptrdiff_t>(j);
    std::rotate(at, from, from + 1);
    if (introsLead(pool)) return true;
    std::rotate(at, at + 1, from + 1);
    return false;
}

bool LevelOrder::pushOn(std::vector<Candidate>& pool, std::size_t i, std::size_t j,
                        bool timeToo) const {
    const bool closes = j == 0 || neighbours(pool[j - 1], pool[j + 1], timeToo);
    // Taking j out must not join two runs of one kind.
    const bool joins = j > 0 && pool[j - 1].m.bay == pool[j + 1].m.bay;
    if (!neighbours(pool[i - 1], pool[j], timeToo) || !neighbours(pool[j], pool[i], timeToo) ||
        !closes || joins)
        return false;
    const auto from = pool.begin() + static_cast<std::ptrdiff_t>(j);
    const auto to = pool.begin() + static_cast<std::ptrdiff_t>(i);
    std::rotate(from, from + 1, to);
    if (introsLead(pool)) return true;
    std::rotate(from, to - 1, to);
    return false;
}

// Breaks up runs of one kind of bay by pulling a later level of another kind forward (at the
// end, by pushing an earlier one on into the run), where the curve allows it; where no level
// keeps the time smooth, the score alone decides. No level moves ahead of its mechanic's first.
void LevelOrder::mixBays(std::vector<Candidate>& pool) const {
    for (std::size_t i = kLongestRun; i < pool.size(); ++i) {
        bool run = true;
        for (int k = 1; k <= kLongestRun; ++k)
            run = run && pool[i - static_cast<std::size_t>(k)].m.bay == pool[i].m.bay;
        if (!run) continue;
        for (const bool timeToo : {true, false}) {
            bool moved = false;
            for (std::size_t j = i + 1; j < pool.size() && j < i + kReach && !moved; ++j)
                moved = pool[j].m.bay != pool[i].m.bay && pullForward(pool, i, j, timeToo);
            const std::size_t nearest = i > kReach ? i - kReach : 0;
            for (std::size_t j = i - kLongestRun; j-- > nearest && j > 0 && !moved;)
                moved = pool[j].m.bay != pool[i].m.bay && pushOn(pool, i, j, timeToo);
            if (moved) break;
        }
    }
}

}  // namespace parkade::levelgen
