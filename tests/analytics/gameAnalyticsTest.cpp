// The analytics reporter: event names per level and button, and what reaches the service.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "ads/AdsWorld.h"
#include "analytics/gameAnalytics.h"
#include "gamestate/SavedKeys.h"

namespace parkade::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// One row of the level table. The level is the stored number, counted from 0, while the event
// names carry the number counted from 1: 128 gives "lvllose129".
struct LevelCase {
    int level;
    const char* win;  // null: nothing is sent
    const char* lose;
};

// GoogleTest finds this by argument-dependent lookup and prints the level in test output instead
// of the struct's raw bytes.
void PrintTo(const LevelCase& c, std::ostream* os) {
    *os << "LevelNbr " << c.level;
}

// Turns a null table entry into nullopt, so that "no event" compares equal to a name function that
// returns nothing. Building a std::string from null would be undefined behaviour.
std::optional<std::string> text(const char* s) {
    return s ? std::optional<std::string>(s) : std::nullopt;
}

class LevelEvents : public ::testing::TestWithParam<LevelCase> {};

// Checks the name functions alone, without an engine; the next test takes the same rows through
// the reporter to the service.
TEST_P(LevelEvents, NamesTheLevelThePlayerSees) {
    EXPECT_EQ(gameAnalytics::winEventName(GetParam().level), text(GetParam().win));
    EXPECT_EQ(gameAnalytics::loseEventName(GetParam().level), text(GetParam().lose));
}

// The reporter reads "LevelNbr" at the call and sends exactly the named events.
TEST_P(LevelEvents, ReachTheAnalyticsService) {
    // The start-up scene is replaced by one holding just the reporter, so no ad objects are
    // created and launch() is enough to set the static instance.
    AdsWorld w({}, [](Engine& e) { e.createObject("Analytics").add<gameAnalytics>(); });
    w.launch();
    w.store.setInt(keys::LevelNbr, GetParam().level);
    gameAnalytics::instance->levelwin();
    gameAnalytics::instance->levelloose();
    std::vector<std::string> want;
    // Expected events follow the order of the two calls, win before lose. Null entries are left
    // out, so levels 151 and -1 expect an empty list.
    for (const char* e : {GetParam().win, GetParam().lose})
        if (e) want.push_back(e);
    EXPECT_EQ(w.analytics.events(), want);
}

// Covers both ends of the valid range, 0 and 150, and the first level outside each, -1 and 151.
// Rows 128 and 145 hold win names with the "parkinggame_" prefix, which 149 and 150 lack; the lose
// names have no prefix in any row.
INSTANTIATE_TEST_SUITE_P(Table, LevelEvents,
                         ::testing::Values(LevelCase{0, "lvlcomp1", "lvllose1"},
                                           LevelCase{128, "parkinggame_lvlcomp129", "lvllose129"},
                                           LevelCase{145, "parkinggame_lvlcomp146", "lvllose146"},
                                           LevelCase{149, "lvlcomp150", "lvllose150"},
                                           LevelCase{150, "lvlcomp151", "lvllose151"},
                                           LevelCase{151, nullptr, nullptr},
                                           LevelCase{-1, nullptr, nullptr}));

// A set drops duplicates, so 151 levels with two names each give 302 entries only if no name is
// shared. Dereferencing the results relies on every level from 0 to 150 having both names.
TEST(LevelEventNames, AreDistinctForAll151LevelsOfEachKind) {
    std::set<std::string> names;
    for (int level = 0; level <= 150; ++level) {
        names.insert(*gameAnalytics::winEventName(level));
        names.insert(*gameAnalytics::loseEventName(level));
    }
    EXPECT_EQ(names.size(), 302u);
}

struct ButtonCase {
    const char* button;
    const char* event;  // null: nothing is sent
};

void PrintTo(const ButtonCase& c, std::ostream* os) {
    *os << "\"" << c.button << "\"";
}

class ButtonEvents : public ::testing::TestWithParam<ButtonCase> {};

TEST_P(ButtonEvents, MatchTheExactName) {
    AdsWorld w({}, [](Engine& e) { e.createObject("Analytics").add<gameAnalytics>(); });
    w.launch();
    // Calls the operation by its registered name, so this also covers the entry that the world's
    // constructor added through describe().
    w.engine.registry().call(*gameAnalytics::instance, "gameAnalytics.allbtns",
                             std::string(GetParam().button));
    if (GetParam().event)
        EXPECT_THAT(w.analytics.events(), ElementsAre(GetParam().event));
    else
        EXPECT_THAT(w.analytics.events(), IsEmpty());
    // Only "play" also writes a log line; the reward buttons send their event and must leave this
    // count at 0.
    const bool play = GetParam().event && std::string(GetParam().event) == "playbtn";
    EXPECT_EQ(w.logCount("when play button is clicked"), play ? 1 : 0);
}

// The last three rows are near misses: a capital letter, an empty name and a trailing space send
// nothing, so the match neither folds case nor trims.
INSTANTIATE_TEST_SUITE_P(Table, ButtonEvents,
                         ::testing::Values(ButtonCase{"play", "playbtn"},
                                           ButtonCase{"rewardc", "rewardcash"},
                                           ButtonCase{"rewardr", "rewardresume"},
                                           ButtonCase{"rewards", "rewardskip"},
                                           ButtonCase{"Play", nullptr}, ButtonCase{"", nullptr},
                                           ButtonCase{"play ", nullptr}));

TEST(GameAnalytics, LevelStartAndLevelButtonsSendNothing) {
    AdsWorld w({}, [](Engine& e) { e.createObject("Analytics").add<gameAnalytics>(); });
    w.launch();
    // The events are checked once after the loop, so a single one sent for any of these levels,
    // including the out-of-range -1, fails the test.
    for (int level : {-1, 0, 128, 150}) {
        w.store.setInt(keys::LevelNbr, level);
        gameAnalytics::instance->levelstart();
        gameAnalytics::instance->levelsbtns(level);
    }
    EXPECT_THAT(w.analytics.events(), IsEmpty());
}

TEST(GameAnalytics, EventsAreAppendedToTheDataDirectorysFile) {
    AdsWorld w({}, [](Engine& e) { e.createObject("Analytics").add<gameAnalytics>(); });
    w.launch();
    w.store.setInt(keys::LevelNbr, 4);
    gameAnalytics::instance->levelwin();
    // The file is read while the service is still alive, so the line must have reached it by the
    // time levelwin() returns. Stored level 4 appears as "lvlcomp5".
    std::ifstream in(w.dir / "analytics.jsonl");
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_EQ(nlohmann::json::parse(line).at("event"), "lvlcomp5");
}

// Two reporters overlap here: the second takes over the static instance, so removing the first
// must leave that pointer alone, and removing the second must set it to null.
TEST(GameAnalytics, TheLatestReporterIsInUseAndOnlyItsOwnDestructionClearsIt) {
    AdsWorld w({}, [](Engine& e) { e.createObject("Analytics").add<gameAnalytics>(); });
    w.launch();
    auto* first = gameAnalytics::instance;
    SceneObject& second = w.engine.createObject("Second");
    auto* reporter = &second.add<gameAnalytics>();
    w.run(1);  // its creation step
    EXPECT_EQ(gameAnalytics::instance, reporter);
    w.engine.destroy(first->object());
    // The frame lets the destruction take effect before the pointer is checked.
    w.run(1);
    EXPECT_EQ(gameAnalytics::instance, reporter);
    w.engine.destroy(second);
    w.run(1);
    EXPECT_EQ(gameAnalytics::instance, nullptr);
}

}  // namespace
}  // namespace parkade::testing
