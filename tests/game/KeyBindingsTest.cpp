// The keys page: a chosen key replaces its action's usual keys, is taken from any other action
// that had it, and reset brings the usual keys back; keys with jobs of their own are refused.
#include <gtest/gtest.h>

#include "game/KeyBindings.h"
#include "platform/core/Engine.h"
#include "platform/store/SavedState.h"
#include "platform/ui/Widget.h"

namespace parkade {
namespace {

class KeyBindingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.platform().store = &store;
        engine.addScene(0, "Test", [this](Engine& e) {
            bindings = &e.createObject("KeyBindings").add<KeyBindings>();
            for (int a = 0; a < KeyBindings::kActions; ++a)
                bindings->buttons[static_cast<std::size_t>(a)] =
                    &e.createObject("Button" + std::to_string(a)).add<ui::Button>().object();
        });
        engine.loadScene(0);
        engine.applyPendingLoad();
        frame();
    }
    void frame() { engine.runFrame(1.f / 60.f); }
    void press(const std::string& key) {
        engine.input().keysDown = {key};
        frame();
        engine.input().keysDown.clear();
        frame();
    }
    std::string text(int action) {
        return bindings->buttons[static_cast<std::size_t>(action)]->get<ui::Button>()->text;
    }

    SavedState store;
    Engine engine;
    KeyBindings* bindings = nullptr;
};

TEST_F(KeyBindingsTest, AChosenKeyReplacesTheUsualOnesUntilReset) {
    EXPECT_EQ(text(KeyBindings::Right), "RIGHT: RIGHT / D");
    bindings->Choose(KeyBindings::Right);
    frame();
    EXPECT_EQ(text(KeyBindings::Right), "RIGHT: PRESS A KEY");
    press("l");
    EXPECT_EQ(store.getString("KeyRight"), "l");
    EXPECT_EQ(text(KeyBindings::Right), "RIGHT: L");
    EXPECT_EQ(KeyBindings::fromStore(store).right, std::vector<std::string>{"l"});
    EXPECT_EQ(KeyBindings::fromStore(store).left, (std::vector<std::string>{"left", "a"}));

    // The same key for another action: the first one goes back to its usual keys.
    bindings->Choose(KeyBindings::Brake);
    press("l");
    EXPECT_EQ(KeyBindings::fromStore(store).brake, std::vector<std::string>{"l"});
    EXPECT_EQ(KeyBindings::fromStore(store).right, (std::vector<std::string>{"right", "d"}));

    bindings->ResetKeys();
    frame();
    EXPECT_EQ(KeyBindings::fromStore(store).brake, std::vector<std::string>{"space"});
    EXPECT_EQ(text(KeyBindings::Brake), "BRAKE: SPACE");
}

TEST_F(KeyBindingsTest, KeysWithTheirOwnJobsAreNotTaken) {
    bindings->Choose(KeyBindings::Forward);
    for (const char* key : {"escape", "f11", "f3", "m"}) {
        press(key);
        EXPECT_EQ(text(KeyBindings::Forward), "FORWARD: PRESS A KEY") << key;
    }
    press("i");
    EXPECT_EQ(store.getString("KeyForward"), "i");
    store.setString("KeyReverse", "escape");  // a file edited by hand
    EXPECT_EQ(KeyBindings::fromStore(store).reverse, (std::vector<std::string>{"down", "s"}));
}

// The captions are only rebuilt when what they show changes: a key saved by something else (a
// second window, a script) and a caption overwritten in between must still come out right.
TEST_F(KeyBindingsTest, CaptionsFollowTheStoreAndComeBackWhenOverwritten) {
    store.setString("KeyLeft", "j");
    frame();
    EXPECT_EQ(text(KeyBindings::Left), "LEFT: J");
    bindings->buttons[KeyBindings::Left]->get<ui::Button>()->text = "something else";
    frame();
    EXPECT_EQ(text(KeyBindings::Left), "LEFT: J");
    store.setString("KeyLeft", "");
    frame();
    EXPECT_EQ(text(KeyBindings::Left), "LEFT: LEFT / A");
}

}  // namespace
}  // namespace parkade
