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
// bot's time together, the longest run on which neither drops much from one level to the next,
// each mechanic's first level placed where its neighbours take about as long, thinned evenly,
// bay kinds mixed.
class LevelOrder {
public:
    // Throws GeneratorError when the pool cannot fill `count` places. `timeDrop`, if given, gets
    // the largest drop of the bot's measured time from one level to the next that was allowed.
    std::vector<Candidate> arrange(std::vector<Candidate> pool, std::size_t count,
                                   float* timeDrop = nullptr) const;

    // What the bot's time is expected to be, s, from the layout alone.
    static float expectedTime(const LevelMeasures& m);
    // The bot's time as the order uses it: measured where it was, else expected.
    static float botTime(const LevelMeasures& m);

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
};

}  // namespace parkade::levelgen
