#pragma once
#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "BotTable.h"
#include "ClearanceCheck.h"
#include "game/LevelData.h"

namespace parkade::levelgen {

// How a level ends, read back from its layout.
// TurnRound: the car turns round on the way, in more than one go, and parks nose first.
// LineUp: backed round on the way to face the bay square, then driven in nose first.
enum class BayShape { Straight, PerpForward, PerpReverse, Parallel, Angled, TurnRound, LineUp };
const char* bayShapeName(BayShape shape);

// The features of one level that make it hard, read from its layout alone.
struct LevelMeasures {
    BayShape bay = BayShape::Straight;
    float routeLength = 0;     // m
    int gearChanges = 0;       // stops to change between forwards and backwards
    int bends = 0;             // course bends of 40 degrees or more
    int hairpins = 0;          // of those, the ones of 150 degrees or more
    float turnTotal = 0;       // degrees turned over all the course's bends
    float tightestRadius = 0;  // m, the sharpest turn the route asks for (0: none)
    // Room round the car's body at its tightest point on the route, m, for the smallest and the
    // largest car; `bay...` the same within the last 3 m before the car meets the target.
    float hatchClearance = 0, pickupClearance = 0;
    float bayHatchClearance = 0, bayPickupClearance = 0;
    float spaceLength = 0;  // parallel bays: between the parked cars, m (0 otherwise)
    // Each car (by index) on its own ground: the room beside it in the last 3 m, m, and a
    // parallel space in its own lengths (0: not parallel).
    std::array<float, kCarCount> carBayRoom{}, carSpaceLengths{};
    int movers = 0, drums = 0, loseZones = 0;  // movers: gates and crossing cars
    int crossings = 0;                         // cars driving across a junction
    int timedGates = 0;    // gates a brisk driver beats and the bot's pace does not
    float briskSpare = 0;  // s a driver at 5 m/s has at the first timed gate (0: none)
    float gateWait = 0;    // s the bot's pace waits there for the gate to open again
    int bollards = 0;
    float weaveSwing = 0;      // m the route swings across the lane through a chicane (0: none)
    float drumWarning = 0;     // s at the bot's cruise from the drums showing to the first one
    float nearestHazard = 0;   // m from the route to the nearest lose zone (0: none)
    float bendHazard = 0;      // the same for water on the course's bends (0: none)
    float driveTime = 0;       // s, estimated at the bot's pace
    float nearBayShare = 0;    // share of driveTime within 15 m of the target
    float restartToBay = 0;    // m of route from the second restart mark to the end
    float targetVisible = 0;   // share of the target seen unblocked from the lot's entrance
    bool postVisible = false;  // the top of the post behind the target, seen from there
    // The bot's own runs, where the layout was measured (see BotTable): its mean time over the
    // cars (0: not measured) and the nearest any of them came to anything solid.
    float botTime = 0;
    float botMargin = 0;
    float botNearBay = 0;  // share of its time within 15 m of the target
    bool botLost = false;  // some car did not win without a touch
    // The player-pace driver's mean time over the cars (0: not measured), and whether some car
    // did not win in its three tries.
    float playerTime = 0;
    bool playerLost = false;
    float playerNearBay = 0;  // share of its time within 15 m of the target
    float difficulty = 0;     // the model's score, see docs/levels.md
};

LevelMeasures measureLevel(const LevelDef& level, const std::optional<BotRow>& bot = {});

// The nearest a car's body, at each of the given places, comes to anything solid (obstacles,
// drums), m: the margin of a run that was driven, not planned.
float nearestApproach(const LevelDef& level, const std::vector<Footprint>& bodies);

// The bot sweep's table ("level par t0 t1 t2 t3 ..." rows; other lines are skipped): each level's
// mean time over the four cars. Throws when the file cannot be read.
std::map<int, float> readBotTimes(const std::string& file);

// The route resampled and moved so its start sits at the origin facing +z: two levels whose
// shapes match this way are the same drive, whichever way the layout is turned.
std::vector<V2> routeShape(const LevelDef& level, int samples = 64);
// Root mean square distance of two shapes, the smaller of as-is and mirrored.
float shapeDistance(const std::vector<V2>& a, const std::vector<V2>& b);
// Whether b repeats a: the same kind of bay, bends, gear changes and hazards (lose zones by
// number: water beside the lane is not a rooftop; a timed gate is not a gate waited out), and a
// route within 2.5 m RMS.
bool nearDuplicate(const LevelDef& a, const LevelMeasures& ma, const LevelDef& b,
                   const LevelMeasures& mb);

}  // namespace parkade::levelgen
