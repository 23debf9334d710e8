#pragma once
// One headless play of a level with the level bot at the wheel: the real application, scenes,
// behaviours and physics, frames of 1/60 s.
#include <string>
#include <vector>

namespace parkade::testing {

struct BotRun {
    enum class Outcome { Won, Hit, LoseZone, OutOfTime };
    struct Pose {
        float x, z, yaw;  // the car's body on the ground, yaw in degrees as the level file's
    };
    Outcome outcome = Outcome::OutOfTime;
    double seconds = 0;       // game time from the level's start to the outcome
    float parTime = 0;        // the level's par, seconds
    std::string hit;          // name and tag of what the car touched first, for a hit
    std::string where;        // the car's last position and yaw
    std::vector<Pose> trace;  // the car after every frame, for how close it came to things
    // The slowest the car went once it had got going, until it was near the target, m/s: a
    // wait for a mover slows it where nothing else does on a level without a gear change.
    float slowest = 0;
    std::string describe() const;
};

// `level` counts from 1 as the player sees it; `car` is the car index. `restartMark` 1 or 2
// starts the level as a second chance after that checkpoint, on its restart mark.
BotRun runLevelWithBot(int level, int car, double limitSeconds, int restartMark = 0);

// The same with the bot driving at a keyboard player's pace and limits; `attempt` picks which of
// a player's tries (each answers a little quicker or slower).
BotRun runLevelAsPlayer(int level, int car, double limitSeconds, int attempt);

// A player's tries, up to `tries`, until one wins: that run, and in `used` how many it took.
BotRun playLevel(int level, int car, double limitSeconds, int tries, int* used = nullptr);

}  // namespace parkade::testing
