// The level's visual cues: the target bay's outline and the win fireworks, in a bare engine.
#include <gtest/gtest.h>

#include "game/TargetBayGlow.h"
#include "game/WinFireworks.h"
#include "platform/core/Engine.h"
#include "platform/core/Renderer.h"
#include "platform/physicsscene/VehicleController.h"

namespace parkade {
namespace {

constexpr float kDt = 1.0f / 60.0f;
const glm::vec4 kWaiting{1, 1, 0, 1}, kInside{0, 1, 0, 1};

class TargetBayGlowTest : public ::testing::Test {
protected:
    // The scene lambda fills bay and cars when the load is applied, so they are null before that.
    // The frame at the end lets start steps run before a test moves a car.
    TargetBayGlowTest() {
        engine.addScene(0, "Bay", [this](Engine& e) {
            bay = &e.createObject("Bay");
            bay->localPosition = {10, 0, 20};
            bay->localRotation = quatFromEuler({0, 90, 0});  // the bay's length runs along x
            bay->add<Renderer>();
            auto& glow = bay->add<TargetBayGlow>();
            // With the quarter turn, the 6 long side reaches 3 units either way along x, from 7 to
            // 13, and the 3 wide side reaches 1.5 along z, from 18.5 to 21.5. That puts x 12.8
            // inside and z 22.8 outside; a check that ignored the rotation would swap the two.
            glow.size = {3, 1, 6};
            glow.waiting = kWaiting;
            glow.inside = kInside;
            for (int i = 0; i < 2; ++i) {
                SceneObject& car = e.createObject("Car" + std::to_string(i));
                car.add<VehicleController>();
                car.localPosition = {-50, 0, 0};
                cars[i] = &car;
            }
        });
        engine.loadScene(0);
        engine.applyPendingLoad();
        engine.runFrame(kDt);
    }
    glm::vec4 colour() const { return bay->get<Renderer>()->colour; }

    Engine engine;
    SceneObject* bay = nullptr;
    SceneObject* cars[2]{};
};

TEST_F(TargetBayGlowTest, TurnsGreenOnlyWithAnActiveCarsCentreInsideTheTurnedBay) {
    struct Case {
        const char* what;
        Vec3 at;
        bool active;
        bool green;
    } cases[] = {
        {"far away", {-50, 0, 0}, true, false},
        {"at the centre", {10, 0, 20}, true, true},
        {"near the end of the bay's length (x, as it is turned)", {12.8f, 0, 20}, true, true},
        {"as far across, past the bay's width", {10, 0, 22.8f}, true, false},
        {"inside but switched off", {10, 0, 20}, false, false},
    };
    // The cases share one scene and run in order, so the outline also has to turn back from green
    // to yellow. Only the second car moves while the first stays far away, which shows that the
    // glow looks beyond the first car.
    for (const Case& c : cases) {
        cars[1]->localPosition = c.at;
        cars[1]->setActive(c.active);
        engine.runFrame(kDt);
        EXPECT_EQ(colour(), c.green ? kInside : kWaiting) << c.what;
    }
}

class WinFireworksTest : public ::testing::Test {
protected:
    // No frame is run here, unlike in the bay's fixture, so the tests can observe the very first
    // one.
    WinFireworksTest() {
        engine.addScene(0, "Win", [this](Engine& e) {
            SceneObject& fires = e.createObject("fires");
            show = &fires.add<WinFireworks>();
            show->centre = kCentre;
            for (int i = 0; i < 48; ++i) {
                SceneObject& spark = e.createObject("Spark", &fires);
                spark.add<Renderer>().size = Vec3(1.f);  // the builder's size: hidden at start
                show->sparks.push_back(&spark);
            }
        });
        engine.loadScene(0);
        engine.applyPendingLoad();
    }
    // A spark counts as lit while its size is above zero; hidden and burnt-out sparks stay in the
    // list.
    int lit() const {
        int n = 0;
        for (SceneObject* s : show->sparks) n += s->get<Renderer>()->size.x > 0.f;
        return n;
    }

    const Vec3 kCentre{5, 0, -20};
    Engine engine;
    WinFireworks* show = nullptr;
};

TEST_F(WinFireworksTest, BurstsGoUpRoundTheTargetAndFadeOut) {
    engine.runFrame(kDt);
    // All 48 sparks were built at size 1, so this count also shows that those outside the burst
    // were hidden.
    EXPECT_EQ(lit(), show->sparksPerBurst) << "one burst on the first frame";
    // 360 frames make six seconds. Unlit sparks are skipped below, since their position does not
    // matter.
    for (int frame = 0; frame < 60 * 6; ++frame) {
        engine.runFrame(kDt);
        for (SceneObject* s : show->sparks) {
            const Renderer& r = *s->get<Renderer>();
            if (r.size.x <= 0.f) continue;
            const Vec3 offset = s->position() - kCentre;
            ASSERT_GT(offset.y, 0.f) << "a spark under the ground, frame " << frame;
            // The limit applies to x and z separately, so it describes a square around the target:
            // offsets of 11 on both axes pass.
            ASSERT_LT(std::max(std::abs(offset.x), std::abs(offset.z)), 12.f);
            ASSERT_EQ(r.glow, 1.f);
        }
    }
    EXPECT_GT(lit(), 0) << "still bursting after six seconds";
}

TEST_F(WinFireworksTest, PlaysOnWhileTheGameIsFrozenAndSparksDie) {
    engine.setTimeScale(kFrozenScale);
    engine.runFrame(kDt);
    const Vec3 first = show->sparks[0]->position();
    // Half a second of real frames; sparks that followed game time would hardly move under the
    // frozen scale.
    for (int i = 0; i < 30; ++i) engine.runFrame(kDt);
    EXPECT_GT(glm::length(show->sparks[0]->position() - first), 0.5f) << "sparks stood still";
    // With bursts too rare to overlap, the first burst is gone by the time the next one rises.
    show->burstEvery = 100.f;
    // Two seconds, far less than the new interval of 100, so no fresh burst hides whether the old
    // sparks die.
    for (int i = 0; i < 120; ++i) engine.runFrame(kDt);
    EXPECT_EQ(lit(), 0);
}

}  // namespace
}  // namespace parkade
