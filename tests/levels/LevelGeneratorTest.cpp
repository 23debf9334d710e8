// The level generator: the same bytes on every run (and those are the committed file), a
// difficulty curve that rises and brings each feature in with a short level, and a clearance
// check that finds what would stop the bot.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "BotTable.h"
#include "ClearanceCheck.h"
#include "GateTiming.h"
#include "LevelGenerator.h"
#include "LevelMeasure.h"
#include "game/LevelData.h"
#include "support/TempDir.h"

namespace parkade::levelgen {
namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

const std::string kGenerator =
    std::string(PARKADE_LEVELGEN) + " --bot-table '" + PARKADE_BOT_TABLE + "'";

int runGenerator(const fs::path& output) {
    const std::string command = kGenerator + " -o '" + output.string() + "' 2>/dev/null";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class GeneratorRun : public ::testing::Test {
protected:
    test::TempDir tmp{"parkade-levelgen"};
    const fs::path& dir = tmp.path();
};

// Two runs side by side: the generator takes a while under the sanitizers.
int runGeneratorTwice(const fs::path& a, const fs::path& b) {
    const std::string& g = kGenerator;
    const std::string command = g + " -o '" + a.string() + "' 2>/dev/null & first=$!; " + g +
                                " -o '" + b.string() +
                                "' 2>/dev/null; second=$?; wait $first; exit $(($? | second))";
    const int status = std::system(command.c_str());  // sh -c
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(GeneratorRun, TwoRunsWriteTheSameBytesAsTheCommittedFile) {
    ASSERT_EQ(runGeneratorTwice(dir / "a.json", dir / "b.json"), 0);
    const std::string a = readFile(dir / "a.json");
    EXPECT_FALSE(a.empty());
    EXPECT_EQ(a, readFile(dir / "b.json"));
    EXPECT_EQ(a, readFile(PARKADE_LEVELS_FILE)) << "data/levels/levels.json is not the generator's "
                                                   "output: run levelgen and commit the file";
}

TEST_F(GeneratorRun, AFailedWriteLeavesWhatWasThere) {
    // The target is a directory, so the finished file cannot be moved over it.
    fs::create_directories(dir / "levels.json");
    EXPECT_EQ(runGenerator(dir / "levels.json"), 1);
    EXPECT_TRUE(fs::is_directory(dir / "levels.json"));
    EXPECT_FALSE(fs::exists(dir / "levels.json.tmp"));
}

// Along the route, how far the heading turns in all (degrees).
// A rooftop: lose zones along the ground's border.
bool onRooftop(const LevelDef& l) {
    return std::any_of(l.loseZones.begin(), l.loseZones.end(), [&](const auto& z) {
        return z.size.z >= l.groundLength * 0.75f || z.size.x >= l.groundWidth * 0.75f;
    });
}

float totalTurn(const LevelDef& l) {
    float total = 0;
    for (std::size_t i = 2; i < l.route.size(); ++i) {
        const float a =
            std::atan2(l.route[i - 1].x - l.route[i - 2].x, l.route[i - 1].z - l.route[i - 2].z);
        const float b =
            std::atan2(l.route[i].x - l.route[i - 1].x, l.route[i].z - l.route[i - 1].z);
        total += std::fabs(std::remainder(b - a, 2 * kPi)) * 180.0f / kPi;
    }
    return total;
}

bool reverses(const LevelDef& l) {
    for (const auto& w : l.route)
        if (w.reverse) return true;
    return false;
}

TEST(DifficultyCurve, RisesAndBringsEachMechanicInAShortLevel) {
    const BotTable bot = BotTable::read(PARKADE_BOT_TABLE);
    const std::vector<LevelDef> levels =
        LevelGenerator(LevelGenerator::kDefaultSeed, &bot).generate();
    ASSERT_EQ(levels.size(), static_cast<std::size_t>(kLevelCount));
    std::vector<LevelMeasures> m;
    for (const LevelDef& l : levels) m.push_back(measureLevel(l, bot.find(l)));
    // The first ten teach one thing each: short, no hazard, no two alike in what they ask (the
    // kind of bay, bends, gear changes, parked neighbours, bollards) nor in their shape.
    EXPECT_LT(totalTurn(levels[0]), 1.0f) << "the first level is straight";
    std::vector<std::string> asks;
    for (std::size_t i = 0; i < 10; ++i) {
        const LevelDef& l = levels[i];
        SCOPED_TRACE("level " + std::to_string(i + 1));
        EXPECT_TRUE(l.movers.empty() && l.loseZones.empty() && l.drumZones.empty());
        EXPECT_LT(m[i].routeLength, 80.0f);
        const std::vector<LevelObstacle> ground = l.forCar(kBiggestCar).obstacles;
        const bool neighbours = std::any_of(ground.begin(), ground.end(), [](auto& o) {
            return o.kind == ObstacleKind::ParkedCar;
        });
        const std::string ask = std::string(bayShapeName(m[i].bay)) + " bends " +
                                std::to_string(m[i].bends) + " gears " +
                                std::to_string(m[i].gearChanges) + (neighbours ? " parked" : "") +
                                (m[i].bollards > 0 ? " bollards" : "");
        EXPECT_EQ(std::count(asks.begin(), asks.end(), ask), 0) << ask;
        asks.push_back(ask);
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_FALSE(nearDuplicate(levels[j], m[j], l, m[i])) << "repeats level " << j + 1;
    }
    EXPECT_FALSE(reverses(levels[3])) << "the first reverse is level 5";
    EXPECT_TRUE(reverses(levels[4]));
    int run = 1;
    for (std::size_t i = 11; i < levels.size(); ++i) {
        SCOPED_TRACE("level " + std::to_string(i + 1));
        EXPECT_GE(m[i].difficulty, 0.85f * m[i - 1].difficulty) << "a drop in the curve";
        run = m[i].bay == m[i - 1].bay ? run + 1 : 1;
        EXPECT_LE(run, 3) << "too many bays of one kind in a row";
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_FALSE(nearDuplicate(levels[j], m[j], levels[i], m[i]))
                << "repeats level " << j + 1;
    }
    // The first level with each mechanic is a short drive with no bend but its own.
    using Has = bool (*)(const LevelDef&, const LevelMeasures&);
    const struct {
        const char* name;
        Has has;
        int bends;
    } mechanics[] = {
        {"reversing", [](const LevelDef&, const LevelMeasures& x) { return x.gearChanges > 0; }, 0},
        {"parallel",
         [](const LevelDef&, const LevelMeasures& x) { return x.bay == BayShape::Parallel; }, 0},
        {"angled bays",
         [](const LevelDef&, const LevelMeasures& x) { return x.bay == BayShape::Angled; }, 0},
        {"k-turns",
         [](const LevelDef&, const LevelMeasures& x) { return x.bay == BayShape::TurnRound; }, 0},
        {"line-ups",
         [](const LevelDef&, const LevelMeasures& x) { return x.bay == BayShape::LineUp; }, 0},
        {"movers", [](const LevelDef&, const LevelMeasures& x) { return x.movers > 0; }, 0},
        {"drums", [](const LevelDef&, const LevelMeasures& x) { return x.drums > 0; }, 0},
        {"lose zones", [](const LevelDef&, const LevelMeasures& x) { return x.loseZones > 0; }, 0},
        {"rooftop", [](const LevelDef& l, const LevelMeasures&) { return onRooftop(l); }, 0},
        {"hairpins", [](const LevelDef&, const LevelMeasures& x) { return x.hairpins > 0; }, 1},
        {"crossing cars", [](const LevelDef&, const LevelMeasures& x) { return x.crossings > 0; },
         0},
        {"timed gates", [](const LevelDef&, const LevelMeasures& x) { return x.timedGates > 0; },
         0},
        {"bollards", [](const LevelDef&, const LevelMeasures& x) { return x.bollards > 0; }, 0},
    };
    for (const auto& [name, has, bends] : mechanics) {
        std::size_t first = 0;
        while (first < levels.size() && !has(levels[first], m[first])) ++first;
        ASSERT_LT(first, levels.size()) << name;
        EXPECT_EQ(m[first].bends, bends) << name << " first at level " << first + 1;
        EXPECT_LT(m[first].routeLength, 80.0f) << name;
    }
    // Every level was measured on the committed layout, by the bot and the player-pace driver;
    // the player-pace time never drops more than 15 % from one level to the next after the
    // fixed ones, first levels included; the par binds for a player who dawdles.
    for (std::size_t i = 0; i < levels.size(); ++i) {
        SCOPED_TRACE("level " + std::to_string(i + 1));
        EXPECT_GT(m[i].botTime, 0.0f) << "no row in tools/levelgen/pool-bot.tsv: run "
                                         "build/default/levelpool, then build/default/levelgen";
        ASSERT_GT(m[i].playerTime, 0.0f) << "not won at a player's pace in three tries";
        if (i > 10) {
            EXPECT_GE(m[i].playerTime, 0.85f * m[i - 1].playerTime)
                << "a player takes " << m[i].playerTime << " s after " << m[i - 1].playerTime
                << " s";
        }
        const float share = levels[i].parTime / m[i].playerTime;
        EXPECT_GE(share, 1.1f) << "par " << levels[i].parTime << " s";
        EXPECT_LE(share, 1.35f) << "par " << levels[i].parTime << " s";
    }
    // Bays narrow as the levels go on.
    EXPECT_GT(levels.front().target.size.x, levels.back().target.size.x + 0.5f);
}

// A rooftop's edge runs beside the apron, where a driver who swings wide goes over: the car's
// body passes within a bay's width of a lose zone on every rooftop with a lot.
// Nose-in bays too tight to turn into in one go: the car stops past the bay, backs round to
// face it square and drives straight in. Its stops roll on as the check allows, the straight in
// starts a car's length out, and the bay leaves the pickup 0.3-0.55 m a side. Wider nose-in
// bays are still turned into in one go.
TEST(DifficultyCurve, TightNoseInBaysAreLinedUpForSquare) {
    const std::vector<LevelDef> levels = loadLevels(PARKADE_LEVELS_FILE);
    int lineUps = 0;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const LevelDef& l = levels[i];
        const LevelMeasures m = measureLevel(l);
        SCOPED_TRACE("level " + std::to_string(i + 1));
        if (m.bay == BayShape::PerpForward) {
            EXPECT_EQ(m.gearChanges, l.route.front().reverse ? 1 : 0);
            EXPECT_GT(m.bayPickupClearance, 0.55f) << "turned into in one go";
        }
        if (m.bay != BayShape::LineUp) continue;
        ++lineUps;
        // Two, and one more for a start backed out of a bay.
        EXPECT_EQ(m.gearChanges, l.route.front().reverse ? 3 : 2);
        EXPECT_GT(m.bayPickupClearance, 0.3f);
        EXPECT_LT(m.bayPickupClearance, 0.55f);
        // The last leg is one straight square to the target, from a car's length off its mouth.
        const auto& r = l.route;
        const V2 a(r[r.size() - 2].x, r[r.size() - 2].z), b(r.back().x, r.back().z);
        ASSERT_TRUE(r[r.size() - 2].reverse) << "the last leg starts at the second stop";
        const V2 in = glm::normalize(b - a);
        EXPECT_GT(std::fabs(glm::dot(in, heading(l.target.yaw))), 0.999f);
        EXPECT_GT(glm::length(b - a), 2.0f * kCarHalfLength + 6.5f);
        // Across the way in, the target's centre lies on it.
        const V2 t(l.target.centre.x, l.target.centre.z);
        EXPECT_LT(std::fabs(glm::dot(t - a, V2(in.y, -in.x))), 0.05f);
    }
    EXPECT_GT(lineUps, 0);
}

TEST(DifficultyCurve, RooftopEdgesComeCloseAtTheLot) {
    const std::vector<LevelDef> levels = loadLevels(PARKADE_LEVELS_FILE);
    int rooftopLots = 0;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const LevelDef& l = levels[i];
        const bool rooftop = onRooftop(l);
        const LevelMeasures m = measureLevel(l);
        if (!rooftop || m.bay == BayShape::Straight) continue;
        ++rooftopLots;
        EXPECT_LT(m.nearestHazard, 3.0f) << "level " << i + 1;
        EXPECT_GT(m.nearestHazard, 0.3f) << "level " << i + 1;
    }
    EXPECT_GT(rooftopLots, 0);
}

// Drums stand into the car's straight line on alternate sides: the route swings past each on
// the side away from it with room for the pickup, and they show well before the first.
TEST(DifficultyCurve, ChicanesWeaveRoundEachDrumWithThePickupsRoom) {
    const std::vector<LevelDef> levels = loadLevels(PARKADE_LEVELS_FILE);
    int chicanes = 0;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const LevelDef& l = levels[i];
        if (l.drumZones.empty()) continue;
        ++chicanes;
        SCOPED_TRACE("level " + std::to_string(i + 1));
        const LevelDrumZone& d = l.drumZones.front();
        const V2 trigger(d.trigger.centre.x, d.trigger.centre.z);
        const V2 along = heading(d.trigger.yaw), across = sideways(d.trigger.yaw);
        float sides[2];
        for (int k = 0; k < 2; ++k) {
            const V2 drum(d.drums[k].x, d.drums[k].z);
            sides[k] = glm::dot(drum - trigger, across);
            EXPECT_LT(std::fabs(sides[k]), kCarHalfWidth + kDrumDiameter * 0.5f)
                << "drum " << k << " leaves the straight line free";
            Footprint f;
            f.centre = drum;
            f.radius = kDrumDiameter * 0.5f;
            EXPECT_TRUE(ClearanceCheck(0.6f).sweepClear(l.route, f))
                << "the pickup passes drum " << k << " with less than 0.6 m";
            // Where the route comes level with the drum it is on the drum's other side.
            float nearest = 1e9f, routeSide = 0;
            for (const LevelWaypoint& w : l.route) {
                const V2 rel = V2(w.x, w.z) - drum;
                if (std::fabs(glm::dot(rel, along)) < nearest && glm::length(rel) < 5.0f)
                    nearest = std::fabs(glm::dot(rel, along)), routeSide = glm::dot(rel, across);
            }
            EXPECT_LT(routeSide * sides[k], 0.0f) << "the route does not go round drum " << k;
        }
        EXPECT_LT(sides[0] * sides[1], 0.0f) << "both drums on one side";
        const LevelMeasures m = measureLevel(l);
        EXPECT_GE(m.drumWarning, 3.0f);
        EXPECT_GE(m.weaveSwing, 1.5f);
    }
    EXPECT_GT(chicanes, 0);
}

// Bollards stand where a careless swing into the bay meets them: within a metre and a half of the
// pickup's sweep along the route, but never inside the room the check keeps round it, and a
// little more, for the pickup's corners swing wider than the route.
TEST(DifficultyCurve, BollardsStandBesideTheSweepButClearOfIt) {
    const std::vector<LevelDef> levels = loadLevels(PARKADE_LEVELS_FILE);
    bool any = false;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const LevelDef& l = levels[i];
        bool near = false;
        for (const LevelObstacle& o : l.obstacles) {
            if (o.kind != ObstacleKind::Bollard) continue;
            any = true;
            EXPECT_TRUE(o.tag.empty()) << "level " << i + 1 << ": a bollard is a hit";
            EXPECT_TRUE(ClearanceCheck(0.6f).sweepClear(l.route, footprintOf(o)))
                << "level " << i + 1 << ": bollard at (" << o.position.x << ", " << o.position.z
                << ")";
            near = near || !ClearanceCheck(1.5f).sweepClear(l.route, footprintOf(o));
        }
        const bool has = std::any_of(l.obstacles.begin(), l.obstacles.end(),
                                     [](const auto& o) { return o.kind == ObstacleKind::Bollard; });
        EXPECT_TRUE(!has || near) << "level " << i + 1 << ": its bollards test nothing";
    }
    EXPECT_TRUE(any) << "no level has bollards";
}

// A gate timed for a brisk driver gives one at 5 m/s a real window and shuts before the bot's
// pace is through; a crossing car comes out just after the bot's pace reaches the junction.
TEST(DifficultyCurve, TimedGatesAndCrossingCarsMeetTheirDrivers) {
    const std::vector<LevelDef> levels = loadLevels(PARKADE_LEVELS_FILE);
    int timed = 0;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const LevelMeasures m = measureLevel(levels[i]);
        if (m.timedGates == 0) continue;
        ++timed;
        EXPECT_GE(m.briskSpare, 1.0f) << "level " << i + 1;
        EXPECT_GT(m.gateWait, 0.0f) << "level " << i + 1;
    }
    EXPECT_GT(timed, 0);
    const auto first = std::find_if(levels.begin(), levels.end(), [](const LevelDef& l) {
        return !l.movers.empty() && l.movers.front().kind == MoverKind::Car;
    });
    ASSERT_NE(first, levels.end());
    const auto w = gateWindow(*first, first->movers.front());
    ASSERT_TRUE(w.has_value());
    EXPECT_GT(w->shutsAt, w->botAt) << "it comes out before the bot's pace gets there";
    EXPECT_LT(w->shutsAt, w->botAt + 2.0f) << "it comes out long after";
    EXPECT_LT(w->briskThrough, w->shutsAt) << "a brisk driver is not across first";
}

// A straight run north along x = 0 into a target at z = 20, with nothing in the way.
LevelDef corridor() {
    LevelDef l;
    l.groundWidth = 40;
    l.groundLength = 60;
    l.start = {0, -20, 0};
    l.restart1 = {0, -5, 0};
    l.restart2 = {0, 5, 0};
    l.target = {{0, 0.3f, 20}, {3, 0.6f, 0.5f}, 0};
    l.route = {{0, -20, false}, {0, 19, false}};
    return l;
}

LevelObstacle cone(float x, float z) {
    LevelObstacle o;
    o.shape = ObstacleShape::Cone;
    o.kind = ObstacleKind::Cone;
    o.size = {0.45f, 0.75f, 0.45f};
    o.position = {x, 0.375f, z};
    return o;
}

LevelObstacle barrier(float x, float z, float width, float length, const std::string& tag = "") {
    LevelObstacle o;
    o.size = {width, 0.9f, length};
    o.position = {x, 0.45f, z};
    o.tag = tag;
    return o;
}

std::string firstProblem(const LevelDef& l) {
    const auto p = ClearanceCheck(0.35f).problems(l);
    return p.empty() ? "" : p.front();
}

TEST(ClearanceCheck, FindsWhatWouldStopTheCar) {
    EXPECT_EQ(firstProblem(corridor()), "");

    // The pickup is 2 m wide: with 0.35 m of room a cone's centre must be 1.575 m off the line.
    LevelDef l = corridor();
    l.obstacles = {cone(1.5f, 0)};
    EXPECT_EQ(firstProblem(l).rfind("route at (0.0, ", 0), 0u) << firstProblem(l);
    EXPECT_NE(firstProblem(l).find("meets a cone at (1.5, 0.0)"), std::string::npos);
    l.obstacles = {cone(1.6f, 0)};
    EXPECT_EQ(firstProblem(l), "");

    // Free-to-touch scenery under the route is fine; water is not.
    l.obstacles = {barrier(0, 0, 6, 0.12f, "Environment")};
    EXPECT_EQ(firstProblem(l), "");
    l.obstacles.clear();
    l.loseZones = {{{2.0f, 0.5f, 0}, {1.5f, 1, 10}, 0}};
    EXPECT_NE(firstProblem(l).find("meets a lose zone"), std::string::npos);

    // What stands behind the target is never reached.
    l = corridor();
    l.obstacles = {barrier(0, 21, 6, 1)};
    EXPECT_EQ(firstProblem(l), "");

    l = corridor();
    l.route.back().z = 10;
    EXPECT_EQ(firstProblem(l), "the route's end does not lead into the target");

    // A crossing car waits on the far side of the junction as well as where it starts.
    l = corridor();
    LevelMover car;
    car.kind = MoverKind::Car;
    car.size = {1.8f, 1.45f, 4.4f};
    car.from = {-6.5f, 0.75f, 0};
    car.to = {3.0f, 0.75f, 0};
    car.yaw = 90;
    l.movers = {car};
    EXPECT_NE(firstProblem(l).find("meets a waiting crossing car"), std::string::npos)
        << firstProblem(l);
    l.movers.front().to.x = 6.5f;
    EXPECT_EQ(firstProblem(l), "");
    l.movers.front().kind = MoverKind::Gate;  // a gate's far end is in the lane by design
    l.movers.front().to.x = 0;
    EXPECT_EQ(firstProblem(l), "");

    l = corridor();
    l.obstacles = {barrier(1.2f, -5, 0.35f, 2.5f)};
    l.route = {{0, -20, false}, {0, -12, false}, {-2.5f, -9, false}, {-2.5f, 19, false}};
    l.target.centre.x = -2.5f;
    EXPECT_EQ(firstProblem(l).rfind("first restart mark overlaps a barrier", 0), 0u)
        << firstProblem(l);
}

// The check, the measures and the bot's margin read one list of solids: each kind stands 0.2 m
// beside the pickup on a straight run. The check stops at every kind; the room round the car
// counts what its body can run into, not water or a gate that may have gone.
TEST(ClearanceCheck, TheCheckTheMeasuresAndTheMarginShareOneListOfSolids) {
    struct Case {
        const char* what;
        void (*add)(LevelDef&);
        bool struck;
    };
    constexpr float kRoom = 0.2f, kEdge = kCarHalfWidth + kRoom;  // x of the solid's near side
    const Case cases[] = {
        {"cone", [](LevelDef& l) { l.obstacles = {cone(kEdge + 0.225f, 0)}; }, true},
        {"drum",
         [](LevelDef& l) {
             LevelDrumZone d;
             d.trigger = {{0, 1.25f, -15}, {6, 2.5f, 1.5f}, 0};
             d.drums[0] = {kEdge + kDrumDiameter * 0.5f, kDrumHeight * 0.5f, 0};
             d.drums[1] = {-8, kDrumHeight * 0.5f, 10};
             l.drumZones = {d};
         },
         true},
        {"lose zone",
         [](LevelDef& l) {
             l.loseZones = {{{kEdge + 0.5f, 0.5f, 0}, {1, 1, 4}, 0}};
         },
         false},
        {"resting mover",
         [](LevelDef& l) {
             LevelMover gate;
             gate.size = {2, 1, 1};
             gate.from = {kEdge + 1.0f, 0.52f, 0};
             gate.to = {kEdge + 1.0f, 0.52f, 0};
             l.movers = {gate};
         },
         false},
    };
    for (const Case& c : cases) {
        LevelDef l = corridor();
        c.add(l);
        const std::vector<Solid> solids = solidsOf(l);
        ASSERT_FALSE(solids.empty()) << c.what;
        EXPECT_EQ(solids.front().name, c.what);
        EXPECT_EQ(solids.front().struck(), c.struck) << c.what;
        EXPECT_NE(firstProblem(l).find(std::string("meets a ") + c.what), std::string::npos)
            << c.what << ": " << firstProblem(l);

        const LevelMeasures m = measureLevel(l);
        Footprint pickup = carAt({0, 0}, 0, kCarHalfLength, 0);
        if (c.struck) {
            EXPECT_NEAR(m.pickupClearance, kRoom, 0.02f) << c.what;
            EXPECT_NEAR(nearestApproach(l, {pickup}), kRoom, 0.02f) << c.what;
        } else {
            EXPECT_GT(m.pickupClearance, 5.0f) << c.what;
            EXPECT_GT(nearestApproach(l, {pickup}), 5.0f) << c.what;
        }
    }
}

TEST(ClearanceCheck, AllowsForRollingOnAtAGearChange) {
    // Forwards to z = 10, then backwards into a target behind the start.
    LevelDef l = corridor();
    l.target = {{0, 0.3f, -24}, {3, 0.6f, 0.5f}, 0};
    l.route = {{0, -20, false}, {0, 10, false}, {0, -19, true}};
    l.restart1 = {0, -15, 0};
    l.restart2 = {0, -10, 0};
    EXPECT_EQ(firstProblem(l), "");
    // The car's nose stops 3.05 m (with room) past the gear change; a stop rolls on 0.6 m more.
    l.obstacles = {barrier(0, 13.35f, 4, 0.2f)};
    EXPECT_NE(firstProblem(l).find("meets a barrier"), std::string::npos) << firstProblem(l);
    l.obstacles = {barrier(0, 13.85f, 4, 0.2f)};
    EXPECT_EQ(firstProblem(l), "");
}

}  // namespace
}  // namespace parkade::levelgen
