/*
 * Checks what the main menu does when its scene starts: which lock overlays it removes, which
 * panel it opens after a win, and how its link buttons use the configuration. The fixture
 * separates building the scene from starting it, so a test can set stored values and object states
 * in between; the first frame then runs the manager's start. Results are read from object
 * visibility, the store, the engine's log and a recording device.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gamestate/SavedKeys.h"
#include "menus/MenuManager.h"
#include "platform/config/Config.h"
#include "platform/core/Device.h"
#include "platform/core/Engine.h"
#include "platform/store/SavedState.h"

namespace parkade {
namespace {

// A menu scene reduced to the manager, its four panels and a row of lock overlays, with no ad
// manager loaded.
class MenuStart : public ::testing::Test {
protected:
    MenuStart() { engine.platform().store = &store; }

    // Nothing has started when this returns. Stored values and overlay states must be set before
    // `startScene`, because the start reads them there.
    MenuManager& build(int lockCount) {
        auto& m = engine.createObject("MenuManager").add<MenuManager>();
        m.Menu = &engine.createObject("Menu");
        m.Exit = &engine.createObject("Exit");
        m.levels = &engine.createObject("levels");
        m.loading = &engine.createObject("loading");
        for (int i = 0; i < lockCount; ++i)
            m.levelsLock.push_back(&engine.createObject("LevelLock" + std::to_string(i + 1)));
        return m;
    }
    void startScene() { engine.runFrame(1.f / 60.f); }

    // '-' for an overlay the start removed, '+' for one still covering its button.
    static std::string overlays(const MenuManager& m) {
        // Characters follow the order of `levelsLock`, so the first one stands for the first
        // level's overlay.
        std::string s;
        for (SceneObject* o : m.levelsLock) s += o->activeSelf() ? '+' : '-';
        return s;
    }

    Engine engine;
    SavedState store;
};

// An unlocked level n removes the overlays at indexes 0 to n, stopping at the end of the list.
// With 5 stored and eight overlays, six go and two stay, "------++"; -1 removes none, and 500
// removes all eight without running past the end.
TEST_F(MenuStart, RemovesTheOverlaysOfEveryUnlockedLevelAndNoOther) {
    struct Case {
        int unlockLevel;
        int lockCount;
        std::string after;
    };
    const Case cases[] = {
        {0, 8, "-+++++++"}, {5, 8, "------++"},   {6, 8, "-------+"},  {7, 8, "--------"},
        {8, 8, "--------"}, {500, 8, "--------"}, {-1, 8, "++++++++"}, {-40, 3, "+++"},
        {5, 3, "---"},      {0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("UnlockLevel " + std::to_string(c.unlockLevel) + ", " +
                     std::to_string(c.lockCount) + " overlays");
        // Each row needs its own engine, since the start step has to run again for every stored
        // value.
        Engine fresh;
        SavedState s;
        fresh.platform().store = &s;
        s.setInt(keys::UnlockLevel, c.unlockLevel);
        auto& m = fresh.createObject("MenuManager").add<MenuManager>();
        for (int i = 0; i < c.lockCount; ++i) m.levelsLock.push_back(&fresh.createObject("lock"));
        fresh.runFrame(1.f / 60.f);
        EXPECT_EQ(overlays(m), c.after);
        EXPECT_EQ(s.getInt(keys::UnlockLevel), c.unlockLevel) << "the start only reads it";
    }
}

TEST_F(MenuStart, LeavesOverlaysPastTheUnlockedLevelAsTheSceneHasThem) {
    MenuManager& m = build(6);
    store.setInt(keys::UnlockLevel, 2);
    // Index 4 lies past the unlocked level 2 and is hidden by hand. It must stay hidden between
    // the untouched overlays 3 and 5, which shows that the start only removes overlays and does
    // not put any back.
    m.levelsLock[4]->setActive(false);
    startScene();
    EXPECT_EQ(overlays(m), "---+-+");
}

TEST_F(MenuStart, AReturnAfterAWinOpensTheLevelSelectOnceWithoutTouchingLoading) {
    MenuManager& m = build(3);
    store.setInt(keys::IsNextLevel, 1);
    // Loading is switched on first so that a start that hid it would be noticed.
    m.loading->setActive(true);
    startScene();
    EXPECT_FALSE(m.Menu->activeSelf());
    EXPECT_FALSE(m.Exit->activeSelf());
    EXPECT_TRUE(m.levels->activeSelf());
    EXPECT_TRUE(m.loading->activeSelf()) << "the level-select start leaves loading alone";
    // The flag is used up by this start, so it does not send a later one to the level select
    // again.
    EXPECT_EQ(store.getInt(keys::IsNextLevel), 0);
    // Keeping the lines in a variable ensures that both iterators below come from the same
    // container. They are counted, not just searched for, so a second "enter" fails the test.
    auto lines = engine.log().all();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const LogLine& l) { return l.text == "enter"; }),
              1);
}

// Records the links it is asked to open.
class LinkDevice : public Device {
public:
    // Kept in the order of the calls, so a test can compare the whole list.
    std::vector<std::string> opened;
    void vibrate() override {}
    bool openLink(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
};

TEST_F(MenuStart, StoreLinksComeFromTheConfigurationAndAMissingOneIsNamed) {
    LinkDevice device;
    // The JSON is given inline and leaves out `moreGames`. The second argument is the name that
    // the expected error message starts with.
    const Config config = Config::fromJson(
        nlohmann::json::parse(R"({"links": {"rateUs": "https://example.org/rate"}})"),
        "links.json");
    engine.platform().device = &device;
    engine.platform().config = &config;
    MenuManager& m = build(0);
    startScene();
    m.rateus();
    m.moregames();
    // Comparing the whole list also proves that the missing link opened nothing, not even an empty
    // address.
    EXPECT_EQ(device.opened, std::vector<std::string>{"https://example.org/rate"});
    const auto lines = engine.log().all();
    const bool named = std::any_of(lines.begin(), lines.end(), [](const LogLine& l) {
        return l.level == LogLevel::Error && l.text == "links.json: links.moreGames: missing";
    });
    EXPECT_TRUE(named);
}

}  // namespace
}  // namespace parkade
