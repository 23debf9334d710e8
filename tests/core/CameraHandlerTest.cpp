// The camera input gate: its child is on only while neither flag is set, the flags live on the
// gate that started last, and writes with no gate loaded go nowhere.
#include <gtest/gtest.h>

#include "game/CameraHandler.h"
#include "platform/core/Engine.h"

namespace parkade {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kMenu = 1;
constexpr int kLevel = 2;

void buildLevel(Engine& engine) {
    SceneObject& camera = engine.createObject("TouchCamera");
    camera.setActive(false);  // the scene leaves it off; the gate turns it on
    auto& gate = engine.createObject("CameraGate").add<CameraHandler>();
    gate.child = &camera;
    gate.IsPressing = gate.IsStreeing = true;  // stale values the start step must clear
}

// Holds an engine with a scene that has a gate and one that has none, so tests can move between
// them. describe() must come first because the flags are read and written by name through the
// registry.
class CameraHandlerTest : public ::testing::Test {
protected:
    CameraHandlerTest() {
        CameraHandler::describe(engine.registry());
        engine.addScene(kMenu, "Menu", [](Engine& e) { e.createObject("MenuRoot"); });
        engine.addScene(kLevel, "Level", buildLevel);
    }
    // Builds the scene without running a frame, so the gate exists but has not had its start step.
    void load(int index) {
        engine.loadScene(index);
        engine.applyPendingLoad();
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) engine.runFrame(kFrame);
    }
    // Looked up anew on each call, since a scene change frees the old gate. Gives null when no
    // active gate exists.
    CameraHandler* gate() { return engine.findByClass<CameraHandler>(); }
    SceneObject* camera() { return engine.findObject("TouchCamera"); }
    // The result of readFlag is dereferenced unchecked, so the name must be one that describe()
    // registered.
    bool flag(const char* name) { return *engine.registry().readFlag(name); }

    Engine engine;
};

// Before the first frame the gate can be found but is not yet the instance, and the camera is
// still off. One frame then takes the instance, clears the stale flags and switches the child on.
TEST_F(CameraHandlerTest, StartTakesTheInstanceAndClearsBothFlags) {
    load(kLevel);
    ASSERT_NE(gate(), nullptr);
    EXPECT_NE(CameraHandler::instance, gate()) << "not before its start step";
    EXPECT_FALSE(camera()->activeSelf());

    frames(1);
    EXPECT_EQ(CameraHandler::instance, gate());
    EXPECT_FALSE(gate()->IsPressing);
    EXPECT_FALSE(gate()->IsStreeing);
    EXPECT_TRUE(camera()->activeSelf()) << "a child left off by the scene comes on at once";
}

struct GateCase {
    bool pressing;
    bool steering;
    bool childActive;
};

class CameraGateTest : public CameraHandlerTest, public ::testing::WithParamInterface<GateCase> {};

// Sets the flags through the static functions and reads them back by name, so both routes must
// reach the same gate.
TEST_P(CameraGateTest, ChildIsActiveOnlyWhileBothFlagsAreClear) {
    const GateCase& c = GetParam();
    load(kLevel);
    frames(1);

    CameraHandler::setPressing(c.pressing);
    CameraHandler::setSteering(c.steering);
    frames(1);
    EXPECT_EQ(camera()->activeSelf(), c.childActive);
    EXPECT_EQ(flag("CameraHandler.IsPressing"), c.pressing);
    EXPECT_EQ(flag("CameraHandler.IsStreeing"), c.steering);

    // Written every frame: someone else's switch lasts until the gate's next frame.
    camera()->setActive(!c.childActive);
    frames(1);
    EXPECT_EQ(camera()->activeSelf(), c.childActive);

    // Resetting through the registry must clear the live gate's flags too, and its next frame then
    // turns the child on.
    engine.registry().resetFlags();
    frames(1);
    EXPECT_TRUE(camera()->activeSelf());
}

// All four combinations of the two flags; the child is on in just one of them.
INSTANTIATE_TEST_SUITE_P(Flags, CameraGateTest,
                         ::testing::Values(GateCase{false, false, true},
                                           GateCase{true, false, false},
                                           GateCase{false, true, false},
                                           GateCase{true, true, false}));

TEST_F(CameraHandlerTest, WritesWithNoGateLoadedAreDroppedAndReadFalse) {
    load(kMenu);
    frames(1);
    ASSERT_EQ(CameraHandler::instance, nullptr);
    // writeFlag reports that the name is known, not that a value was kept: it gives true here
    // although no gate takes the write.
    EXPECT_TRUE(engine.registry().writeFlag("CameraHandler.IsPressing", true));
    EXPECT_TRUE(engine.registry().writeFlag("CameraHandler.IsStreeing", true));
    EXPECT_FALSE(flag("CameraHandler.IsPressing"));
    EXPECT_FALSE(flag("CameraHandler.IsStreeing"));

    // No applyPendingLoad is needed here, as the frame itself applies the load and then runs the
    // new gate's start step.
    engine.loadScene(kLevel);
    frames(1);
    CameraHandler::setPressing(true);
    EXPECT_TRUE(flag("CameraHandler.IsPressing"));
}

TEST_F(CameraHandlerTest, UnloadingTheGatesSceneClearsTheInstance) {
    load(kLevel);
    frames(1);
    CameraHandler::setPressing(true);

    engine.loadScene(kMenu);
    frames(1);
    EXPECT_EQ(CameraHandler::instance, nullptr);
    CameraHandler::setPressing(true);  // must not reach the freed gate
    CameraHandler::setSteering(true);
    EXPECT_FALSE(CameraHandler::pressing());
    EXPECT_FALSE(CameraHandler::steering());
}

TEST_F(CameraHandlerTest, ReloadHandsTheInstanceToTheNewGate) {
    load(kLevel);
    frames(1);
    // Compares ids and not addresses, because the new gate may be allocated where the old one was.
    const std::uint64_t oldGate = gate()->object().id();
    CameraHandler::setPressing(true);
    // Lets the old gate switch its camera off first, so the active camera at the end must come
    // from the new scene and the cleared flag.
    frames(1);
    ASSERT_FALSE(camera()->activeSelf());

    engine.loadScene(kLevel);
    frames(1);
    ASSERT_NE(gate(), nullptr);
    EXPECT_EQ(CameraHandler::instance, gate());
    EXPECT_NE(gate()->object().id(), oldGate);
    EXPECT_FALSE(CameraHandler::pressing()) << "the new gate starts clear";
    EXPECT_TRUE(camera()->activeSelf());
}

// The instance is static and can outlast an engine. The inner block destroys the engine with its
// scene still loaded, so its teardown alone has to reset the pointer.
TEST(CameraHandlerLifetimeTest, NoInstanceOutlivesItsEngine) {
    {
        Engine engine;
        engine.addScene(kLevel, "Level", buildLevel);
        engine.loadScene(kLevel);
        engine.applyPendingLoad();
        engine.runFrame(kFrame);
        ASSERT_NE(CameraHandler::instance, nullptr);
    }
    EXPECT_EQ(CameraHandler::instance, nullptr);
    CameraHandler::setPressing(true);  // with a dangling instance this writes freed memory
    EXPECT_FALSE(CameraHandler::pressing());
}

}  // namespace
}  // namespace parkade
