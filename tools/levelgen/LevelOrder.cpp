#include "LevelOrder.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <string>

#include "LevelGenerator.h"

namespace parkade::levelgen {

namespace {

// The score may drop this share from one level to the next, for variety.
constexpr float kAllowedDrop = 0.15f;
// The player-pace driver's measured time may drop this share: a player should never feel a step
// back. The table rounds times, so the order keeps a little inside the 15 %.
constexpr float kMeasuredTimeDrop = 0.145f;
// An estimated time is off by a few seconds either way: it gets less.
constexpr float kAllowedTimeDrop = 0.10f;
constexpr float kRelaxStep = 0.01f;
constexpr float kTimeWeight = 0.5f;
// The player-pace driver's time over the bot's, roughly, for a level it has not driven.
constexpr float kPlayerShare = 0.75f;
constexpr float kMoverWait = 2.5f;  // s the bot waits for each moving gate, on average
constexpr float kHairpinCost = 4.0f, kChicaneCost = -2.0f;  // s, fitted to the bot sweep
constexpr int kLongestRun = 3;       // levels in a row ending in the same kind of bay
constexpr std::size_t kReach = 10;   // how far a level may move to break a run
constexpr std::size_t kMakeWay = 3;  // levels that may go to make room for a first level
constexpr float kLeftOut = 0.05f;    // what leaving a level out costs a place, against spread

// Both measures matter: a level's place comes from its score and its time together.
float sortKey(const Candidate& c) {
    return std::log(std::max(c.m.difficulty, 1.0f)) +
           kTimeWeight * std::log(std::max(LevelOrder::paceTime(c.m), 1.0f));
}

// What a first level brings in: gear changes, a parallel space, an angled bay, movers, drums,
// lose zones, hairpins, a crossing car, a timed gate, bollards.
bool (*const kMechanics[])(const LevelMeasures&) = {
    [](const LevelMeasures& m) { return m.gearChanges > 0; },
    [](const LevelMeasures& m) { return m.bay == BayShape::Parallel; },
    [](const LevelMeasures& m) { return m.bay == BayShape::Angled; },
    [](const LevelMeasures& m) { return m.bay == BayShape::TurnRound; },
    [](const LevelMeasures& m) { return m.bay == BayShape::LineUp; },
    [](const LevelMeasures& m) { return m.movers > 0; },
    [](const LevelMeasures& m) { return m.drums > 0; },
    [](const LevelMeasures& m) { return m.loseZones > 0; },
    [](const LevelMeasures& m) { return m.hairpins > 0; },
    [](const LevelMeasures& m) { return m.crossings > 0; },
    [](const LevelMeasures& m) { return m.timedGates > 0; },
    [](const LevelMeasures& m) { return m.bollards > 0; },
};

}  // namespace

unsigned LevelOrder::mechanicsOf(const LevelMeasures& m) {
    unsigned bits = 0;
    for (std::size_t k = 0; k < std::size(kMechanics); ++k)
        if (kMechanics[k](m)) bits |= 1u << k;
    return bits;
}

namespace {

// Whether every mechanic is first met in a first level.
bool introsLead(const std::vector<Candidate>& pool, unsigned met) {
    for (const Candidate& c : pool) {
        const unsigned fresh = LevelOrder::mechanicsOf(c.m) & ~met;
        if (fresh && !c.intro) return false;
        met |= fresh;
    }
    return true;
}

// How far apart two levels' times are, as a share.
float spread(float a, float b) {
    return std::fabs(std::log(std::max(a, 1.0f) / std::max(b, 1.0f)));
}

// How many levels in a row would end in `bay` with a level of that kind put in at `at`.
int runWith(const std::vector<Candidate>& chain, std::size_t at, BayShape bay) {
    int run = 1;
    for (std::size_t i = at; i-- > 0 && chain[i].m.bay == bay;) ++run;
    for (std::size_t i = at; i < chain.size() && chain[i].m.bay == bay; ++i) ++run;
    return run;
}

}  // namespace

float LevelOrder::expectedTime(const LevelMeasures& m) {
    // The drive at the bot's pace, its waits for movers, and what each kind of bay costs it
    // beyond that (it slows for the turn into a bay nose first; backwards it beats the pace).
    // straight, nose-in, reverse-in, parallel, angled, k-turn, line-up
    const float bayCost[] = {-1.5f, 2.5f, -0.5f, -2.0f, 2.0f, 1.5f, -7.0f};
    // It slows right down for a hairpin, and keeps its cruise through a chicane's longer route.
    return m.driveTime + bayCost[static_cast<int>(m.bay)] +
           kMoverWait * static_cast<float>(m.movers - m.timedGates) + m.gateWait +
           kHairpinCost * static_cast<float>(m.hairpins) + (m.weaveSwing > 0 ? kChicaneCost : 0);
}

float LevelOrder::paceTime(const LevelMeasures& m) {
    if (m.playerTime > 0) return m.playerTime;
    return kPlayerShare * (m.botTime > 0 ? m.botTime : expectedTime(m));
}

bool LevelOrder::follows(const Candidate& a, const Candidate& b) const {
    const float drop = a.m.playerTime > 0 && b.m.playerTime > 0 ? measuredDrop_ : timeDrop_;
    return b.m.difficulty >= a.m.difficulty * (1.0f - kAllowedDrop) &&
           paceTime(b.m) >= paceTime(a.m) * (1.0f - drop);
}

bool LevelOrder::holds(const std::vector<Candidate>& chain) const {
    for (std::size_t i = 1; i < chain.size(); ++i)
        if (!follows(chain[i - 1], chain[i])) return false;
    return introsLead(chain, met_);
}

std::vector<Candidate> LevelOrder::arrange(std::vector<Candidate> pool, std::size_t count,
                                           float* timeDrop) const {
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
    for (order.timeDrop_ = kAllowedTimeDrop; order.timeDrop_ < 1.0f;
         order.timeDrop_ += kRelaxStep) {
        order.measuredDrop_ = std::max(kMeasuredTimeDrop, order.timeDrop_);
        std::vector<Candidate> chain = order.smoothest(pool);
        if (chain.size() + intros.size() < count || !order.placeIntros(chain, intros) ||
            chain.size() < count)
            continue;
        order.thin(chain, count);
        order.mixBays(chain);
        if (!order.holds(chain)) continue;
        if (timeDrop) *timeDrop = order.measuredDrop_;
        return chain;
    }
    throw GeneratorError("only " + std::to_string(pool.size() + intros.size()) +
                         " levels, and no curve without drops through them");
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

// First levels with fewer mechanics go in first: reversing into a bay before the parallel
// space, which reverses too. Then the easiest first: it has the fewest places to go.
bool LevelOrder::placeIntros(std::vector<Candidate>& chain, std::vector<Candidate> intros) const {
    std::stable_sort(intros.begin(), intros.end(), [](const Candidate& a, const Candidate& b) {
        const int ma = std::popcount(mechanicsOf(a.m)), mb = std::popcount(mechanicsOf(b.m));
        return ma != mb ? ma < mb : a.m.difficulty < b.m.difficulty;
    });
    for (Candidate& c : intros)
        if (!placeIntro(chain, std::move(c))) return false;
    return true;
}

// A first level goes between two levels it follows and that follow it, where their times are
// nearest its own, after the first levels of what it builds on. It may come early; it is never
// exempt from the curve. Levels with what it brings in that would come before it are left out,
// where their neighbours follow each other.
bool LevelOrder::placeIntro(std::vector<Candidate>& chain, Candidate intro) const {
    const unsigned own = mechanicsOf(intro.m);
    unsigned older = 0;
    std::size_t lo = 0;
    for (std::size_t k = 0; k < chain.size(); ++k) {
        const unsigned theirs = mechanicsOf(chain[k].m);
        if (chain[k].intro && (theirs & own) == theirs && theirs != own)
            older |= theirs, lo = k + 1;
    }
    const unsigned fresh = own & ~older & ~met_;
    const auto early = [&](const Candidate& c) {
        return !c.intro && (mechanicsOf(c.m) & fresh) != 0;
    };
    const float t = paceTime(intro.m);
    std::size_t best = chain.size() + 1, bestNext = 0;
    float bestSpread = 1e9f;
    for (std::size_t k = lo; k <= chain.size(); ++k) {
        // The levels before k without those that would come before the intro.
        std::vector<std::size_t> kept;
        for (std::size_t i = 0; i < k; ++i)
            if (!early(chain[i])) kept.push_back(i);
        bool joins = true;
        for (std::size_t i = 1; i < kept.size() && joins; ++i)
            joins = kept[i] == kept[i - 1] + 1 || follows(chain[kept[i - 1]], chain[kept[i]]);
        if (!joins) continue;
        const Candidate* before = kept.empty() ? nullptr : &chain[kept.back()];
        if (before && !follows(*before, intro)) continue;
        // A few regular levels just after may make way for it.
        std::size_t next = k;
        while (next < chain.size() && next < k + kMakeWay && !chain[next].intro &&
               !follows(intro, chain[next]))
            ++next;
        if (next < chain.size() && !follows(intro, chain[next])) continue;
        float s = 0;
        if (before) s += spread(paceTime(before->m), t);
        if (next < chain.size()) s += spread(t, paceTime(chain[next].m));
        // Every level left out is one the pool must make up; a long run of one kind of bay is
        // what the mixing may not be able to break.
        s += kLeftOut * static_cast<float>(k - kept.size() + next - k);
        if (runWith(chain, k, intro.m.bay) > kLongestRun) s += 1.0f;
        if (s < bestSpread) bestSpread = s, best = k, bestNext = next;
    }
    if (best > chain.size()) return false;
    std::vector<Candidate> placed;
    for (std::size_t i = 0; i < chain.size(); ++i) {
        if (i == best) placed.push_back(std::move(intro));
        if ((i < best && !early(chain[i])) || i >= bestNext) placed.push_back(std::move(chain[i]));
    }
    if (best == chain.size()) placed.push_back(std::move(intro));
    chain = std::move(placed);
    return true;
}

// Each time drops the level closest in score to the one before it where its neighbours still
// follow each other (any such level if none does), so what is left climbs evenly. Levels in a
// run of too many bays of one kind go first; first levels of a mechanic stay.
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
            if (pool[i].intro) continue;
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

bool LevelOrder::pullForward(std::vector<Candidate>& pool, std::size_t i, std::size_t j) const {
    const bool closes = j + 1 == pool.size() || follows(pool[j - 1], pool[j + 1]);
    if (pool[j].intro || !follows(pool[i - 1], pool[j]) || !follows(pool[j], pool[i]) || !closes)
        return false;
    const auto at = pool.begin() + static_cast<std::ptrdiff_t>(i);
    const auto from = pool.begin() + static_cast<std::ptrdiff_t>(j);
    std::rotate(at, from, from + 1);
    if (introsLead(pool, met_)) return true;
    std::rotate(at, at + 1, from + 1);
    return false;
}

bool LevelOrder::pushOn(std::vector<Candidate>& pool, std::size_t i, std::size_t j) const {
    const bool closes = j == 0 || follows(pool[j - 1], pool[j + 1]);
    // Taking j out must not join two runs of one kind.
    const bool joins = j > 0 && pool[j - 1].m.bay == pool[j + 1].m.bay;
    if (pool[j].intro || !follows(pool[i - 1], pool[j]) || !follows(pool[j], pool[i]) || !closes ||
        joins)
        return false;
    const auto from = pool.begin() + static_cast<std::ptrdiff_t>(j);
    const auto to = pool.begin() + static_cast<std::ptrdiff_t>(i);
    std::rotate(from, from + 1, to);
    if (introsLead(pool, met_)) return true;
    std::rotate(from, to - 1, to);
    return false;
}

// Breaks up runs of one kind of bay by pulling a later level of another kind forward (at the
// end, by pushing an earlier one on into the run), where the curve allows it. No level moves
// ahead of its mechanic's first, and first levels stay where they were placed.
void LevelOrder::mixBays(std::vector<Candidate>& pool) const {
    for (std::size_t i = kLongestRun; i < pool.size(); ++i) {
        bool run = true;
        for (int k = 1; k <= kLongestRun; ++k)
            run = run && pool[i - static_cast<std::size_t>(k)].m.bay == pool[i].m.bay;
        if (!run) continue;
        bool moved = false;
        for (std::size_t j = i + 1; j < pool.size() && j < i + kReach && !moved; ++j)
            moved = pool[j].m.bay != pool[i].m.bay && pullForward(pool, i, j);
        const std::size_t nearest = i > kReach ? i - kReach : 0;
        for (std::size_t j = i - kLongestRun; j-- > nearest && j > 0 && !moved;)
            moved = pool[j].m.bay != pool[i].m.bay && pushOn(pool, i, j);
    }
}

}  // namespace parkade::levelgen
