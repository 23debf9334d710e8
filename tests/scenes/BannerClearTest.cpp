// No control under a banner: every screen and dialog a player reaches, with the banners the game
// shows there, at 16:9, 4:3 and a tall phone's 19.5:9. A button, slider or wheel that a press
// could reach must not lie on a shown banner's rectangle, where the ad would take the press.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Application.h"
#include "gamestate/SavedKeys.h"
#include "platform/core/Engine.h"
#include "platform/services/BannerPlacement.h"
#include "platform/services/BannerView.h"
#include "platform/services/PrimeNetwork.h"
#include "platform/store/SavedState.h"
#include "platform/ui/PointerDispatch.h"
#include "platform/ui/Widget.h"
#include "support/HeadlessGame.h"

namespace parkade {
namespace {

struct Shape {
    const char* name;
    float width, height;
};
const Shape kShapes[] = {{"16:9", 1280, 720}, {"4:3", 1024, 768}, {"19.5:9", 2340, 1080}};

bool presses(const ui::Widget& w) {
    if (auto* b = dynamic_cast<const ui::Button*>(&w)) return b->interactable;
    return dynamic_cast<const ui::Slider*>(&w) || dynamic_cast<const ui::SteeringWheel*>(&w);
}

bool overlap(const ui::Rect& a, const services::BannerRect& b) {
    return a.min.x < b.maxX && b.minX < a.max.x && a.min.y < b.maxY && b.minY < a.max.y;
}

class BannerClear : public ::testing::Test {
protected:
    void SetUp() override {
        game_ = std::make_unique<test::HeadlessGame>("parkade-banners");
        ASSERT_NE(game_->app().adStandIns().prime, nullptr);
    }
    void TearDown() override { game_.reset(); }
    Application& app() { return game_->app(); }
    Engine& engine() { return game_->engine(); }
    SavedState& store() { return app().store(); }
    void frames(int n) { game_->frames(n); }
    void call(const std::string& op, OpArg arg = {}) {
        ui::invokeCalls(engine(), {{op, arg}});
        frames(4);  // scene loads land and a shown ad closes
    }
    void flag(const char* name) {
        engine().registry().writeFlag(name, true);
        frames(4);
    }

    // Every control a press could reach now, against every banner on screen, at every shape.
    void check(const std::string& where) {
        for (const Shape& shape : kShapes) {
            const glm::vec2 canvas = ui::canvasFor(shape.width, shape.height);
            engine().input().canvas = canvas;
            for (const services::BannerView& view : app().adStandIns().prime->bannerViews()) {
                if (!view.visible()) continue;
                ++banners_;
                const services::BannerRect banner =
                    services::bannerRect(view.size(), view.position(), canvas.x, canvas.y);
                for (SceneObject* o : engine().activeObjects())
                    for (auto& b : o->behaviours()) {
                        auto* w = dynamic_cast<ui::Widget*>(b.get());
                        if (!w || !presses(*w)) continue;
                        if (app().pointerDispatch().topmostAt(w->rect().centre()) != w) continue;
                        EXPECT_FALSE(overlap(w->rect(), banner))
                            << where << " at " << shape.name << ": " << o->name() << " lies on the "
                            << view.size().width << "x" << view.size().height << " banner";
                    }
            }
        }
        engine().input().canvas = ui::canvasFor(1280, 720);
    }

    int banners_ = 0;  // checked against, over the walk
    std::unique_ptr<test::HeadlessGame> game_;
};

TEST_F(BannerClear, NoControlLiesUnderAShownBanner) {
    store().setInt(std::string(keys::UnlockLevel), 150);  // every level button open
    frames(200);  // the start-up hands over to the menu after 3 s
    ASSERT_EQ(engine().sceneIndex(), 1);
    check("main menu");
    call("MenuManager.ExitBtn");
    check("exit question");
    call("MenuManager.No");
    call("MenuManager.play");
    check("level select");
    call("LevelPager.nextPage");
    check("level select, page 2");

    call("MenuManager.LoadLevel", 0);
    ASSERT_EQ(engine().sceneIndex(), 3);
    check("garage");
    call("CarSelection.RewardCash");
    check("garage cash offer");
    call("CarSelection.cancelnotenoughRewardf");
    call("CarSelection.RightButton");
    check("garage, a car for sale");
    call("BuyConfirm.ask", 30000);
    check("garage, not enough cash");
    call("CarSelection.cancelnotenough");
    store().setInt(std::string(keys::reward), 50000);
    call("BuyConfirm.ask", 30000);
    check("garage, buy question");
    call("BuyConfirm.no");
    flag("CarSelection.poor");
    check("garage, no video");
    call("CarSelection.cancelnotenough");

    call("CarSelection.leftButton");
    call("CarSelection.SelectCarButton");
    ASSERT_EQ(engine().sceneIndex(), 2);
    frames(30);
    check("level");
    call("GameController.PauseBtn");
    check("pause");
    call("GameController.ResumeBtn");
    check("level, after the pause");
    call("GameController.SettingBtn");
    check("settings");
    call("GameController.SettingClose");
    check("level, after the settings");
    flag("GameController.GiveChance");
    check("second chance");
    call("GameController.SkipChance");
    frames(90);  // the lose panel comes 1.2 s later
    check("lose");
    call("GameController.RetrtBtn");
    frames(30);
    flag("GameController.IsWin");
    check("win");
    // The menus, the garage, pause and the lose panel show banners: the walk met them.
    EXPECT_GE(banners_, 10 * 3);
}

}  // namespace
}  // namespace parkade
