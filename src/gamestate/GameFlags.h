#pragma once
// The game flags: process-wide booleans by which behaviours, the ad manager and the menus signal
// one another. All start false, survive scene loads and are cleared only by the parties named in
// their owners' code. Each owner class inherits its group, so `GameController::IsWin` reads as the
// game names it. They are touched on the main loop only: no locks.

namespace parkade {

class Registry;

struct GameControllerFlags {
    static inline bool IsPause = false;
    static inline bool IsWin = false;
    static inline bool IsLose = false;
    static inline bool GiveChance = false;
    static inline bool resume = false;
    static inline bool skip = false;
    static inline bool poor1 = false;
    static inline bool poor2 = false;
    static inline bool viewad = false;
    static inline bool addekhliya = false;  // raised with viewad; nothing reads it
};

struct CarPositionFlags {
    static inline bool Ispoint1trger = false;
    static inline bool Ispoint2trger = false;
    static inline bool IsChanceGiven = false;
    static inline bool stopcar = false;
};

struct CarSelectionFlags {
    static inline bool GiveCash = false;
    static inline bool poor = false;
};

struct drumokFlags {
    static inline bool ok = false;
};

// Makes every flag reachable by name ("GameController.IsWin", "drumok.ok").
void registerGameFlags(Registry& registry);

}  // namespace parkade
