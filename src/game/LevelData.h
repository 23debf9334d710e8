#pragma once
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/SavedIndex.h"  // kLevelCount
#include "gamestate/Cars.h"
#include "platform/core/Math.h"

namespace parkade {

// The layouts of data/levels/levels.json. World units are metres, angles degrees (yaw about the
// vertical, + turns +z towards +x). Every layout sits on its own ground centred on the origin
// with the ground's top at y = 0; positions are centres of the shapes.

// Drums are upright cylinders of one size, metres; the file holds only their centres.
inline constexpr float kDrumDiameter = 0.6f;
inline constexpr float kDrumHeight = 0.9f;

// A car pose on the ground: where the car's origin goes and which way its nose points.
struct LevelMark {
    float x = 0;
    float z = 0;
    float yaw = 0;
};

// An upright box: trigger volumes, the parking target, lose zones.
struct LevelVolume {
    Vec3 centre{0.f};
    Vec3 size{1.f};
    float yaw = 0;
};

enum class ObstacleShape { Box, Cylinder, Cone };

// What an obstacle looks like; the layout uses it only to pick a colour.
enum class ObstacleKind { Barrier, Cone, Wall, ParkedCar, Pillar, Marking, Kerb, Bollard };

struct LevelObstacle {
    ObstacleShape shape = ObstacleShape::Box;
    ObstacleKind kind = ObstacleKind::Barrier;
    Vec3 size{1.f};  // box: full extents; cylinder and cone: diameter, height, diameter
    Vec3 position{0.f};
    float yaw = 0;
    std::string tag;  // "" is a hit, "Environment" is free to touch
};

// Hidden drums that appear when the car enters `trigger`.
struct LevelDrumZone {
    LevelVolume trigger;
    Vec3 drums[2]{Vec3(0.f), Vec3(0.f)};  // centres of the two drums
};

// What a mover is: a gate sliding into the lane, or a car driving across a junction.
enum class MoverKind { Gate, Car };

// A kinematic box easing between `from` and `to` and back once per `period`, starting at `from`.
// A car's length is its box's z.
struct LevelMover {
    Vec3 size{1.f};
    Vec3 from{0.f};
    Vec3 to{0.f};
    float yaw = 0;
    float period = 1;  // seconds of game time
    MoverKind kind = MoverKind::Gate;
};

// The path of the car's origin that the level bot follows. `reverse`: the segment that ends at
// this waypoint is driven backwards (a change of flag is a stop and a gear change).
struct LevelWaypoint {
    float x = 0;
    float z = 0;
    bool reverse = false;
};

// Ground that differs with the car being driven: a tight bay's lines and parked neighbours sit
// closer to a narrow car than to a wide one.
struct LevelCarGround {
    std::vector<LevelObstacle> obstacles;  // on the ground only for this car, after the level's
    std::optional<LevelVolume> target;     // in place of the level's
    std::vector<LevelWaypoint> route;      // in place of the level's (empty: the level's)
};

struct LevelDef {
    float groundWidth = 1;   // along x
    float groundLength = 1;  // along z
    LevelMark start;
    LevelMark restart1;  // after the first checkpoint
    LevelMark restart2;  // after the second checkpoint
    LevelVolume checkpoint1;
    LevelVolume checkpoint2;
    LevelVolume target;  // the solid parking target ("WinCollider")
    std::vector<LevelObstacle> obstacles;
    std::vector<LevelVolume> loseZones;
    std::vector<LevelDrumZone> drumZones;  // at most one: the drums of a layout share one switch
    std::vector<LevelMover> movers;
    std::vector<LevelWaypoint> route;
    float parTime = 60;  // seconds
    // Empty, or one entry per car by index (kCarKeys).
    std::vector<LevelCarGround> cars;

    bool contains(float x, float z) const;  // inside the ground
    // The ground as `car` finds it, with no per-car entries left; the level itself without any.
    LevelDef forCar(int car) const;
};

// Every level as `car` finds it.
std::vector<LevelDef> levelsForCar(const std::vector<LevelDef>& levels, int car);

struct LevelDataError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reads and checks the level file. Any fault throws LevelDataError with one line naming the file
// and the JSON path: "levels.json: levels[12].obstacles[3].size: expected 3 positive numbers".
std::vector<LevelDef> loadLevels(const std::filesystem::path& file);
// The same checks on text already read; `fileName` only names the source in messages.
std::vector<LevelDef> parseLevels(const std::string& text, const std::string& fileName);

// The file form of the layouts, as the generator writes it: one level per line.
nlohmann::ordered_json levelsToJson(const std::vector<LevelDef>& levels);
std::string formatLevelsFile(const std::vector<LevelDef>& levels);

// The name of an obstacle kind as the level file writes it ("parkedCar").
const char* obstacleKindName(ObstacleKind kind);
// The same for a mover ("gate", "car").
const char* moverKindName(MoverKind kind);

}  // namespace parkade
