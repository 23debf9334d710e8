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
// bot's expected time together, the longest run on which neither drops much from one level to
// the next, thinned evenly, each mechanic brought in by its first level, bay kinds mixed.
class LevelOrder {
public:
    // Throws GeneratorError when the pool cannot fill `count` places.
    std::vector<Candidate> arrange(std::vector<Candidate> pool, std::size_t count) const;

    // What the bot's time is expected to be, s.
    static float expectedTime(const LevelMeasures& m);

private:
    bool follows(const Candidate& a, const Candidate& b) const;
    std::vector<Candidate> smoothest(std::vector<Candidate> pool) const;
    void thin(std::vector<Candidate>& pool, std::size_t count) const;
    void mixBays(std::vector<Candidate>& pool) const;
    bool pullForward(std::vector<Candidate>& pool, std::size_t i, std::size_t j,
                     bool timeToo) const;
    bool pushOn(std::vector<Candidate>& pool, std::size_t i, std::size_t j, bool timeToo) const;
    bool neighbours(const Candidate& a, const Candidate& b, bool timeToo) const;

    float timeDrop_ = 0;  // the expected time's allowed drop, relaxed while the pool falls short
};

}  // namespace parkade::levelgen
