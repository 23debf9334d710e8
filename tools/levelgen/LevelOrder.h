#pragma once
#include <cstddef>
#include <vector>

#include "LevelMeasure.h"
#include "game/LevelData.h"

namespace parkade::levelgen {

// One level offered for the curve, with its measures.
struct Candidate {
    LevelDef level;
    LevelMeasures m;
    bool intro = false;  // the first level of a mechanic: always kept
};

// Puts a pool of distinct levels on the difficulty curve: sorted by the model's score and the
// player-pace driver's time together, the longest run on which neither drops much from one level to
// the next, each mechanic's first level placed where its neighbours take about as long, thinned
// evenly, bay kinds mixed.
class LevelOrder {
public:
    // `met`: the mechanics the levels before the pool already brought in (mechanicsOf bits):
    // they need no first level of their own.
    explicit LevelOrder(unsigned met = 0) : met_(met) {}

    // Throws GeneratorError when the pool cannot fill `count` places. `timeDrop`, if given, gets
    // the largest drop of the bot's measured time from one level to the next that was allowed.
    std::vector<Candidate> arrange(std::vector<Candidate> pool, std::size_t count,
                                   float* timeDrop = nullptr) const;

    // What the bot's time is expected to be, s, from the layout alone.
    static float expectedTime(const LevelMeasures& m);
    // What a level brings in that a first level must lead: gear changes, a parallel space, an
    // angled bay, movers, drums and so on, one bit each.
    static unsigned mechanicsOf(const LevelMeasures& m);
    // The player-pace driver's time as the order uses it: measured where it was, else a share
    // of the bot's (measured or expected).
    static float paceTime(const LevelMeasures& m);

private:
    bool follows(const Candidate& a, const Candidate& b) const;
    bool holds(const std::vector<Candidate>& chain) const;
    std::vector<Candidate> smoothest(std::vector<Candidate> pool) const;
    bool placeIntros(std::vector<Candidate>& chain, std::vector<Candidate> intros) const;
    bool placeIntro(std::vector<Candidate>& chain, Candidate intro) const;
    void thin(std::vector<Candidate>& pool, std::size_t count) const;
    void mixBays(std::vector<Candidate>& pool) const;
    bool pullForward(std::vector<Candidate>& pool, std::size_t i, std::size_t j) const;
    bool pushOn(std::vector<Candidate>& pool, std::size_t i, std::size_t j) const;

    // The allowed drops of the bot's time, estimated and measured: relaxed while the pool falls
    // short.
    float timeDrop_ = 0, measuredDrop_ = 0;
    unsigned met_ = 0;
};

}  // namespace parkade::levelgen
