// The level file's checks: every broken input is refused with one line naming the file and the
// JSON path of the fault, and the committed file reads back exactly as the writer formats it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "game/LevelData.h"
#include "support/TempDir.h"

namespace parkade {
namespace {

using nlohmann::json;

// One small level with one of everything; the document repeats it for every level.
json sampleLevel() {
    // The table below addresses these entries by index, so reordering or removing one changes what
    // its rows hit. Some values also depend on each other: the route begins at the start mark's x
    // and z (0, -30), and 50 is refused as an x because the ground is 40 wide.
    return json::parse(R"({
        "ground": [40, 80],
        "start": [0, -30, 0],
        "restart1": [0, -10, 0],
        "restart2": [0, 10, 0],
        "checkpoints": [{"centre": [0, 1.5, -14], "size": [6, 3, 1]},
                        {"centre": [0, 1.5, 6], "size": [6, 3, 1], "yaw": 0}],
        "target": {"centre": [0, 0.3, 30], "size": [3, 0.6, 0.5]},
        "obstacles": [{"shape": "cone", "size": [0.45, 0.75, 0.45], "position": [3, 0.38, 0]},
                      {"shape": "box", "kind": "parkedCar", "size": [1.85, 1.5, 4.6],
                       "position": [-6, 0.75, 20], "yaw": 90},
                      {"shape": "box", "kind": "marking", "size": [0.12, 0.01, 6],
                       "position": [1.5, 0.01, 27], "tag": "Environment"},
                      {"shape": "cylinder", "kind": "bollard", "size": [0.25, 0.9, 0.25],
                       "position": [-1.6, 0.45, 24]}],
        "loseZones": [{"centre": [12, 0.5, 0], "size": [4, 1, 20]}],
        "drumZones": [{"trigger": {"centre": [0, 1.25, -20], "size": [6, 2.5, 1.5]},
                       "drums": [[2, 0.45, -12], [-2, 0.45, -6]]}],
        "movers": [{"size": [4, 1, 1], "from": [8, 0.52, 0], "to": [2, 0.52, 0], "period": 9},
                   {"kind": "car", "size": [1.8, 1.45, 4.4], "from": [-9, 0.75, -4],
                    "to": [9, 0.75, -4], "yaw": 90, "period": 14}],
        "route": [[0, -30], [0, 20], [0, 28.5]],
        "par": 40
    })");
}

// Builds the text's whole tree from identical copies, so one edited level stands out against valid
// neighbours. A count other than the default gives a file that is wrong only in its number of
// levels.
json document(int count = kLevelCount) {
    json levels = json::array();
    for (int i = 0; i < count; ++i) levels.push_back(sampleLevel());
    // The inner pair of a string and a value makes the JSON library build an object with one key
    // here, not an array.
    return json{{"levels", levels}};
}

// The message parseLevels gives for the text, or nothing when it accepts it.
std::optional<std::string> refusal(const std::string& text) {
    try {
        // The parsed levels are dropped, since the callers ask only whether the text is accepted.
        // An exception of another type is not caught below, so it fails the test instead of
        // passing for a refusal.
        parseLevels(text, "levels.json");
    } catch (const LevelDataError& e) {
        // Copied into a string because the text behind what() goes away with the exception.
        return std::string(e.what());
    }
    return std::nullopt;
}

// One row is a single edit to an otherwise valid document, so the message can be put down to that
// edit alone.
struct BrokenInput {
    const char* pointer;  // where the document is changed
    // A null pointer means removal; to put a JSON null in the document, the row would hold the
    // text "null".
    const char* value;    // JSON put there; null removes the entry
    const char* message;  // the whole line expected
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BrokenInput. Without it a failing row would be shown as raw bytes, not as the path it changes.
void PrintTo(const BrokenInput& b, std::ostream* os) {
    *os << b.pointer;
}

class BrokenLevelFile : public ::testing::TestWithParam<BrokenInput> {};

// Applies the row's edit to a fresh document, writes that out as text and compares the whole
// refusal. Accepted text gives nullopt, which never equals a message, so a fault that slips
// through fails as well.
TEST_P(BrokenLevelFile, IsRefusedNamingTheFileAndPath) {
    const BrokenInput& b = GetParam();
    json doc = document();
    const json::json_pointer at(b.pointer);
    // The parent decides how an entry is removed: an array needs a numeric index, an object a key.
    // For "/levels" the parent pointer is empty and means the document itself.
    json& parent = doc[at.parent_pointer()];
    // Assigning through a pointer also adds what is not there yet. That is how the rows with an
    // unknown key work, and how "/levels/1/drumZones/1" appends a second zone to an array of one.
    if (b.value)
        doc[at] = json::parse(b.value);
    else if (parent.is_array())
        parent.erase(std::stoul(at.back()));
    else
        parent.erase(at.back());
    EXPECT_EQ(refusal(doc.dump()), std::optional<std::string>(b.message));
}

INSTANTIATE_TEST_SUITE_P(
    Table, BrokenLevelFile,
    ::testing::Values(
        BrokenInput{"/levels/12/obstacles/1/size", "[1.85, -1.5, 4.6]",
                    "levels.json: levels[12].obstacles[1].size: expected 3 positive numbers"},
        BrokenInput{"/levels/0/ground", "[40]",
                    "levels.json: levels[0].ground: expected 2 positive numbers"},
        BrokenInput{"/levels/5/target", nullptr, "levels.json: levels[5].target: missing"},
        BrokenInput{"/levels/7/start", "[50, 0, 0]",
                    "levels.json: levels[7].start: outside the ground (40 x 80)"},
        BrokenInput{"/levels/150/restart2", "[0, 10]",
                    "levels.json: levels[150].restart2: expected 3 numbers"},
        BrokenInput{"/levels/3/obstacles/0/shape", "\"sphere\"",
                    "levels.json: levels[3].obstacles[0].shape: expected \"box\", \"cylinder\" or "
                    "\"cone\""},
        BrokenInput{"/levels/3/obstacles/2/tag", "\"WinCollider\"",
                    "levels.json: levels[3].obstacles[2].tag: expected \"\" or \"Environment\""},
        BrokenInput{"/levels/3/obstacles/1/kind", "\"truck\"",
                    "levels.json: levels[3].obstacles[1].kind: expected one of barrier, cone, "
                    "wall, parkedCar, pillar, marking, kerb, bollard"},
        BrokenInput{"/levels/4/movers/1/kind", "\"truck\"",
                    "levels.json: levels[4].movers[1].kind: expected \"gate\" or \"car\""},
        BrokenInput{"/levels/4/movers/1/kind", "1",
                    "levels.json: levels[4].movers[1].kind: expected \"gate\" or \"car\""},
        BrokenInput{"/levels/4/movers/1/speed", "3",
                    "levels.json: levels[4].movers[1].speed: unknown key"},
        BrokenInput{"/levels/4/obstacles/0/colour", "\"red\"",
                    "levels.json: levels[4].obstacles[0].colour: unknown key"},
        BrokenInput{"/levels/4/obstacles/0/position", "[3, 0.38, 900]",
                    "levels.json: levels[4].obstacles[0].position: outside the ground (40 x 80)"},
        BrokenInput{"/levels/8/checkpoints/1", nullptr,
                    "levels.json: levels[8].checkpoints: expected 2 volumes"},
        BrokenInput{"/levels/8/checkpoints/0/yaw", "\"north\"",
                    "levels.json: levels[8].checkpoints[0].yaw: expected a number"},
        BrokenInput{"/levels/6/loseZones/0/size", "[4, 0, 20]",
                    "levels.json: levels[6].loseZones[0].size: expected 3 positive numbers"},
        BrokenInput{"/levels/1/drumZones/0/drums/1", nullptr,
                    "levels.json: levels[1].drumZones[0].drums: expected 2 drum positions"},
        BrokenInput{"/levels/1/drumZones/1",
                    R"({"trigger": {"centre": [0, 1, 0], "size": [1, 1, 1]},
                                                 "drums": [[0, 0.45, 1], [0, 0.45, 2]]})",
                    "levels.json: levels[1].drumZones: expected at most one"},
        BrokenInput{"/levels/4/movers/0/period", "-1",
                    "levels.json: levels[4].movers[0].period: expected a positive number"},
        BrokenInput{"/levels/9/route/1", "[1]",
                    "levels.json: levels[9].route[1]: expected [x, z] or [x, z, true]"},
        BrokenInput{"/levels/9/route/2", "[0, 28.5, \"reverse\"]",
                    "levels.json: levels[9].route[2]: expected [x, z] or [x, z, true]"},
        BrokenInput{"/levels/9/route/2", "[0, 20]",
                    "levels.json: levels[9].route[2]: repeats the previous waypoint"},
        BrokenInput{"/levels/9/route/0", "[5, -30]",
                    "levels.json: levels[9].route[0]: expected to begin at the start mark"},
        BrokenInput{"/levels/10/route", "[[0, -30]]",
                    "levels.json: levels[10].route: expected at least 2 waypoints"},
        BrokenInput{"/levels/2/par", "0", "levels.json: levels[2].par: expected a positive number"},
        BrokenInput{"/levels/2", "[]", "levels.json: levels[2]: expected an object"},
        // Fine as a double, infinite or 0 as the float a layout keeps.
        BrokenInput{"/levels/0/ground", "[1e39, 80]",
                    "levels.json: levels[0].ground: expected 2 positive numbers"},
        BrokenInput{"/levels/12/obstacles/1/size", "[1.85, 1e-46, 4.6]",
                    "levels.json: levels[12].obstacles[1].size: expected 3 positive numbers"},
        BrokenInput{"/levels/4/movers/0/period", "1e-50",
                    "levels.json: levels[4].movers[0].period: expected a positive number"},
        BrokenInput{"/levels/3/obstacles/0/position", "[3, 1e300, 0]",
                    "levels.json: levels[3].obstacles[0].position: expected 3 numbers"},
        BrokenInput{"/levels/8/checkpoints/0/yaw", "-1e39",
                    "levels.json: levels[8].checkpoints[0].yaw: expected a number"},
        BrokenInput{"/levels/9/route/1", "[0, 1e200]",
                    "levels.json: levels[9].route[1]: expected [x, z] or [x, z, true]"},
        BrokenInput{"/levels", "{}", "levels.json: levels: expected an array"},
        // Sizes are capped, and the message says which level the player would see.
        BrokenInput{"/levels/0/ground", "[1001, 80]",
                    "levels.json: levels[0].ground: larger than 1000 m (level 1)"},
        BrokenInput{"/levels/12/obstacles/1/size", "[1.85, 1.5, 5000]",
                    "levels.json: levels[12].obstacles[1].size: larger than 1000 m (level 13)"},
        BrokenInput{"/levels/6/loseZones/0/size", "[4, 1e4, 20]",
                    "levels.json: levels[6].loseZones[0].size: larger than 1000 m (level 7)"},
        BrokenInput{"/levels/4/movers/1/size", "[1001, 1, 1]",
                    "levels.json: levels[4].movers[1].size: larger than 1000 m (level 5)"},
        // Per-car ground: every car or none, and each fault names the level.
        BrokenInput{"/levels/12/cars", R"({"hatch": {}, "saloon": {}, "pickup": {}})",
                    "levels.json: levels[12].cars.sports: missing (level 13)"},
        BrokenInput{"/levels/12/cars",
                    R"({"hatch": {}, "saloon": {}, "pickup": {}, "sports": {}, "van": {}})",
                    "levels.json: levels[12].cars.van: unknown key (level 13)"},
        BrokenInput{"/levels/2/cars", "[]",
                    "levels.json: levels[2].cars: expected an object (level 3)"},
        BrokenInput{"/levels/3/cars",
                    R"({"hatch": {"route": [[1, -20], [0, 28]]}, "saloon": {}, "pickup": {},
                        "sports": {}})",
                    "levels.json: levels[3].cars.hatch.route[0]: expected to begin at the start "
                    "mark (level 4)"},
        BrokenInput{"/levels/3/cars",
                    R"({"hatch": {}, "saloon": {}, "pickup": {}, "sports": {"lane": 2}})",
                    "levels.json: levels[3].cars.sports.lane: unknown key (level 4)"},
        BrokenInput{"/levels/3/cars",
                    R"({"hatch": {}, "saloon": {"obstacles": {}}, "pickup": {}, "sports": {}})",
                    "levels.json: levels[3].cars.saloon.obstacles: expected an array (level 4)"},
        BrokenInput{"/levels/3/cars",
                    R"({"hatch": {"obstacles": [{"shape": "box", "size": [1.85, 1.5, 0],
                        "position": [-6, 0.75, 20]}]}, "saloon": {}, "pickup": {}, "sports": {}})",
                    "levels.json: levels[3].cars.hatch.obstacles[0].size: expected 3 positive "
                    "numbers (level 4)"},
        BrokenInput{"/levels/3/cars",
                    R"({"hatch": {}, "saloon": {}, "pickup": {"target": {"centre": [0, 0.3, 90],
                        "size": [2, 0.6, 0.5]}}, "sports": {}})",
                    "levels.json: levels[3].cars.pickup.target.centre: outside the ground (40 x "
                    "80) (level 4)"},
        BrokenInput{"/levels/3/cars",
                    R"({"hatch": {}, "saloon": {}, "pickup": {}, "sports": {"target": {}}})",
                    "levels.json: levels[3].cars.sports.target.centre: missing (level 4)"}));

TEST(LevelFile, AcceptsTheSampleAndReadsItsParts) {
    const auto levels = parseLevels(document().dump(), "levels.json");
    // Stops the test here on a wrong count, because levels[0] is read next.
    ASSERT_EQ(levels.size(), static_cast<std::size_t>(kLevelCount));
    const LevelDef& l = levels[0];
    EXPECT_EQ(l.obstacles[1].kind, ObstacleKind::ParkedCar);
    EXPECT_EQ(l.obstacles[2].tag, "Environment");
    EXPECT_EQ(l.obstacles[0].kind, ObstacleKind::Cone);  // the shape's own kind when none is given
    EXPECT_FLOAT_EQ(l.movers[0].period, 9);
    // A mover without a kind is the gate older files meant.
    EXPECT_EQ(l.movers[0].kind, MoverKind::Gate);
    EXPECT_EQ(l.movers[1].kind, MoverKind::Car);
    EXPECT_EQ(l.obstacles[3].kind, ObstacleKind::Bollard);
    // The second drum is [-2, 0.45, -6], so this checks both the order of the drums and which
    // number lands in z.
    EXPECT_FLOAT_EQ(l.drumZones[0].drums[1].z, -6);
    ASSERT_EQ(l.route.size(), 3u);
    // A waypoint of two numbers carries no flag and is read as driven forwards.
    EXPECT_FALSE(l.route[1].reverse);
}

// Where the ground differs per car the file says so per car: each car finds the level's own
// obstacles and then its own, and its own target and route in place of the level's. A file
// without any reads as it always did, for every car.
TEST(LevelFile, EachCarFindsItsOwnGroundAndOnlyItsOwn) {
    json doc = document();
    json& level = doc["levels"][7];
    const json neighbour = sampleLevel()["obstacles"][1];
    json hatch = {{"obstacles", {neighbour}},
                  {"target", {{"centre", {0, 0.3, 30}}, {"size", {2.2, 0.6, 0.5}}}},
                  {"route", {{0, -30}, {0, 20}, {1, 24, true}, {0, 28.5, true}}}};
    hatch["obstacles"][0]["position"][0] = -5.8;
    level["cars"] = {{"hatch", hatch},
                     {"saloon", json::object()},
                     {"pickup", json::object()},
                     {"sports", json::object()}};
    const auto levels = parseLevels(doc.dump(), "levels.json");

    const LevelDef small = levels[7].forCar(0);
    ASSERT_EQ(small.obstacles.size(), levels[7].obstacles.size() + 1);
    EXPECT_FLOAT_EQ(small.obstacles.back().position.x, -5.8f);
    EXPECT_FLOAT_EQ(small.target.size.x, 2.2f);
    ASSERT_EQ(small.route.size(), 4u);
    EXPECT_TRUE(small.route[2].reverse);
    EXPECT_TRUE(small.cars.empty());
    const LevelDef big = levels[7].forCar(2);
    EXPECT_EQ(big.obstacles.size(), levels[7].obstacles.size());
    EXPECT_FLOAT_EQ(big.target.size.x, 3);
    EXPECT_EQ(big.route.size(), 3u);
    // A level with no per-car entry, and a car index out of range, give the level itself.
    for (const int car : {0, 3, 7, -1})
        EXPECT_EQ(levelsToJson(levelsForCar(levels, car))["levels"][0],
                  levelsToJson(levels)["levels"][0])
            << car;
    EXPECT_EQ(levelsToJson({levels[7].forCar(9)})["levels"][0]["obstacles"].size(),
              levels[7].obstacles.size());

    // Written back as read; a car with nothing of its own is an empty entry.
    const json written = json::parse(formatLevelsFile(levels));
    EXPECT_EQ(written["levels"][7]["cars"], level["cars"]);
    EXPECT_FALSE(written["levels"][6].contains("cars"));
    EXPECT_EQ(formatLevelsFile(parseLevels(formatLevelsFile(levels), "levels.json")),
              formatLevelsFile(levels));
}

TEST(LevelFile, WrongLevelCountSyntaxAndUnreadableFileAreRefused) {
    EXPECT_EQ(refusal(document(150).dump()),
              std::optional<std::string>("levels.json: levels: expected 151 entries, got 150"));
    const auto syntax = refusal("{\"levels\": [\n{\"ground\": [40, 80],,}]}");
    ASSERT_TRUE(syntax);
    EXPECT_EQ(syntax->rfind("levels.json: parse error at line 2", 0), 0u) << *syntax;

    // Too large even for a double: the parser's own error, not an abort.
    std::string huge = document().dump();
    huge.replace(huge.find("\"par\":40"), 9, "\"par\":1e400");
    const auto overflow = refusal(huge);
    ASSERT_TRUE(overflow);
    EXPECT_EQ(overflow->rfind("levels.json: ", 0), 0u) << *overflow;
    EXPECT_NE(overflow->find("1e400"), std::string::npos) << *overflow;

    // An integer beyond 64 bits reads as a double in most parsers but not in the fast one: still
    // one line naming the file, never a half-read level.
    std::string longInt = document().dump();
    longInt.replace(longInt.find("\"par\":40"), 9, "\"par\":123456789012345678901234");
    const auto tooLong = refusal(longInt);
    ASSERT_TRUE(tooLong);
    EXPECT_EQ(tooLong->rfind("levels.json: ", 0), 0u) << *tooLong;

    const std::filesystem::path tmp = std::filesystem::temp_directory_path();
    const std::filesystem::path missing = tmp / "parkade-no-such-dir" / "levels.json";
    const struct {
        std::filesystem::path file;
        std::string message;
    } unreadable[] = {
        {missing, missing.string() + ": cannot be opened (No such file or directory)"},
        {tmp, tmp.string() + ": is a directory, not a file"},
        // A device is refused before it is read: an endless one never fills memory.
        {"/dev/zero", "/dev/zero: is a device, not a file"}};
    for (const auto& u : unreadable) {
        try {
            loadLevels(u.file);
            ADD_FAILURE() << u.file << " was read";
        } catch (const LevelDataError& e) {
            EXPECT_EQ(std::string(e.what()), u.message);
        }
    }
}

// Bodies and waypoints a level may hold: up to the cap is a level, past it the file is refused
// before the heap is read, naming the level.
TEST(LevelFile, BodiesAndWaypointsAreCappedPerLevel) {
    // The sample holds 10 bodies: 4 obstacles, a lose zone, a drum zone (a trigger and two
    // drums) and 2 movers.
    auto withCones = [](int extra, int waypoints) {
        json doc = document();
        json& level = doc["levels"][20];
        for (int i = 0; i < extra; ++i) level["obstacles"].push_back(level["obstacles"][0]);
        for (int i = 3; i < waypoints; ++i)
            level["route"].push_back({0, 28.5 - 0.02 * (i % 2)});  // no repeats in a row
        return doc.dump();
    };
    EXPECT_EQ(refusal(withCones(990, 1000)), std::nullopt);
    EXPECT_EQ(refusal(withCones(991, 3)),
              std::optional<std::string>(
                  "levels.json: levels[20]: 1001 bodies, more than the 1000 a level may have "
                  "(level 21)"));
    EXPECT_EQ(refusal(withCones(100000, 3)),
              std::optional<std::string>(
                  "levels.json: levels[20]: 100010 bodies, more than the 1000 a level may have "
                  "(level 21)"));
    // One car's ground is built at a time: the most any car adds counts, not their sum.
    auto withCarCones = [](int hatch, int pickup) {
        json doc = document();
        json& level = doc["levels"][20];
        const json cone = level["obstacles"][0];
        level["cars"] = {{"hatch", {{"obstacles", json(static_cast<std::size_t>(hatch), cone)}}},
                         {"saloon", json::object()},
                         {"pickup", {{"obstacles", json(static_cast<std::size_t>(pickup), cone)}}},
                         {"sports", json::object()}};
        return doc.dump();
    };
    EXPECT_EQ(refusal(withCarCones(990, 990)), std::nullopt);
    EXPECT_EQ(refusal(withCarCones(10, 991)),
              std::optional<std::string>(
                  "levels.json: levels[20]: 1001 bodies, more than the 1000 a level may have "
                  "(level 21)"));
    EXPECT_EQ(refusal(withCones(0, 1001)),
              std::optional<std::string>("levels.json: levels[20].route: 1001 waypoints, more "
                                         "than the 1000 a level may have (level 21)"));
}

// An editor that saves with a byte order mark does not break the file.
TEST(LevelFile, AByteOrderMarkAtTheStartIsRead) {
    const test::TempDir dir("parkade-bom");
    std::ofstream(dir / "levels.json", std::ios::binary) << "\xEF\xBB\xBF" << document().dump();
    EXPECT_EQ(loadLevels(dir / "levels.json").size(), static_cast<std::size_t>(kLevelCount));
}

// Parses, writes and parses again, then compares the fields a writer could lose without making the
// file invalid.
TEST(LevelFile, ReverseFlagsAndKindsSurviveTheRoundTrip) {
    json doc = document();
    // The sample has no reversing leg, so the flag is added to the last waypoint here; the one
    // before it must stay forward through the writer.
    doc["/levels/0/route/2"_json_pointer] = json::parse("[0, 28.5, true]");
    const auto levels = parseLevels(doc.dump(), "levels.json");
    EXPECT_TRUE(levels[0].route[2].reverse);
    const auto again = parseLevels(formatLevelsFile(levels), "levels.json");
    EXPECT_TRUE(again[0].route[2].reverse);
    EXPECT_FALSE(again[0].route[1].reverse);
    // The kinds go through the writer too: a gate is written without one, as before.
    EXPECT_EQ(again[0].movers[1].kind, MoverKind::Car);
    EXPECT_EQ(again[0].obstacles[3].kind, ObstacleKind::Bollard);
    // Looks at the raw JSON because reading it back cannot tell the difference: a mover with no
    // kind is already read as a gate.
    const json written = json::parse(formatLevelsFile(again));
    EXPECT_FALSE(written["levels"][0]["movers"][0].contains("kind"));
    EXPECT_EQ(written["levels"][0]["movers"][1]["kind"], "car");
    // Writing levels that were themselves read from written text must give the same bytes, so
    // repeated saves do not drift, for example through rounding of numbers.
    EXPECT_EQ(formatLevelsFile(again), formatLevelsFile(levels));
}

// The committed layouts pass the game's checks and are exactly what the writer produces from
// them, one level per line.
TEST(LevelFile, CommittedFileIsValidAndInTheWritersForm) {
    // Opened as binary so that line endings arrive untouched for the byte comparison below.
    std::ifstream in(PARKADE_LEVELS_FILE, std::ios::binary);
    std::stringstream read;
    read << in.rdbuf();
    const std::string text = read.str();
    // A layout that breaks a rule throws here, and the uncaught exception fails the test with the
    // message that names its path.
    const auto levels = loadLevels(PARKADE_LEVELS_FILE);
    EXPECT_EQ(formatLevelsFile(levels), text);
    // With 151 levels this expects 153 line ends: one for each level and two for lines that hold
    // none.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), kLevelCount + 2);
}

}  // namespace
}  // namespace parkade
