/*
 * Checks physics from the side of the scene: objects carry RigidBody components, the engine runs
 * frames, and the tests read object positions and what Listener behaviours were told. The fixture
 * registers a scene that makes the ground and then calls `build`. A test therefore sets `build`
 * first, then calls load(), then run(), and looks its objects up by name.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/CarTuning.h"
#include "platform/core/Engine.h"
#include "platform/core/StateHash.h"
#include "platform/physicsscene/PhysicsSystem.h"
#include "platform/physicsscene/RigidBody.h"
#include "platform/physicsscene/VehicleController.h"

namespace parkade {
namespace {

// Records what the physics callbacks told it.
class Listener : public Behaviour {
public:
    const char* className() const override { return "Listener"; }
    // Contacts are kept by tag and triggers by name, so contact tests have to give their objects
    // tags.
    void onContactBegin(const Contact& c) override { contacts.push_back(c.otherTag); }
    void onTriggerEnter(SceneObject& other) override { triggers.push_back(other.name()); }
    std::vector<std::string> contacts;
    std::vector<std::string> triggers;
};

// A scene with ground, built by `build`, in an engine that steps physics at 60 frames a second.
class PhysicsSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.addSystem(&physics);
        // The function runs when the scene is loaded, not here. It reads `build` at that moment,
        // which is why a test can set it after SetUp.
        engine.addScene(0, "Test", [this](Engine& e) {
            SceneObject& ground = e.createObject("Ground");
            ground.tag = "Environment";
            ground.localPosition = Vec3(0, -0.5f, 0);
            auto& rb = ground.add<RigidBody>();
            rb.shape.halfExtents = Vec3(100, 0.5f, 100);
            // Calling an empty std::function throws, so a test without a `build` gets just the
            // ground.
            if (build) build(e);
        });
    }
    void load() {
        engine.loadScene(0);
        engine.applyPendingLoad();
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) engine.runFrame(1.0f / 60.0f);
    }
    // The shape keeps its default size; callers change it through the component. Unlike boxDef in
    // the world tests, a kinematic body gets mass 0 here.
    SceneObject& box(Engine& e, const std::string& name, Vec3 at, physics::Motion motion,
                     bool trigger = false) {
        SceneObject& o = e.createObject(name);
        o.localPosition = at;
        auto& rb = o.add<RigidBody>();
        rb.motion = motion;
        rb.mass = motion == physics::Motion::Dynamic ? 10.f : 0.f;
        rb.trigger = trigger;
        return o;
    }
    SceneObject& car(Engine& e, Vec3 at) {
        SceneObject& o = e.createObject("Car");
        o.tag = "Car";
        o.localPosition = at;
        auto& rb = o.add<RigidBody>();
        rb.motion = physics::Motion::Dynamic;
        auto& v = o.add<VehicleController>();
        v.tuning = carTuning(0);
        // Has to follow the tuning, which supplies the mass. `rb` is used after a second component
        // was added, so this relies on components staying in place.
        rb.mass = v.tuning.mass;
        return o;
    }

    Engine engine;
    // Declared after `engine`, which it takes in its constructor, and so destroyed before it.
    PhysicsSystem physics{engine};
    std::function<void(Engine&)> build;
};

TEST_F(PhysicsSceneTest, DynamicBoxFallsAndItsObjectFollows) {
    build = [&](Engine& e) { box(e, "Crate", Vec3(0, 5, 0), physics::Motion::Dynamic); };
    load();
    run(120);
    EXPECT_NEAR(engine.findObject("Crate")->position().y, 0.5f, 0.05f);
}

TEST_F(PhysicsSceneTest, ContactReachesBothSidesWithTheOtherTag) {
    build = [&](Engine& e) {
        SceneObject& crate = box(e, "Crate", Vec3(0, 3, 0), physics::Motion::Dynamic);
        crate.tag = "Crate";
        crate.add<Listener>();
        SceneObject& wall = box(e, "Pad", Vec3(0, 0.5f, 0), physics::Motion::Static);
        wall.tag = "WinCollider";
        wall.add<Listener>();
    };
    load();
    run(120);
    auto* crate = engine.findObject("Crate")->get<Listener>();
    auto* pad = engine.findObject("Pad")->get<Listener>();
    // The exact list also shows that the contact came once and that the crate, stopped by the
    // pad's top at y = 1, did not reach the ground.
    EXPECT_EQ(crate->contacts, (std::vector<std::string>{"WinCollider"}));
    EXPECT_EQ(pad->contacts, (std::vector<std::string>{"Crate"}));
}

TEST_F(PhysicsSceneTest, TriggerEnterRunsOnBothSidesOnce) {
    build = [&](Engine& e) {
        box(e, "Crate", Vec3(0, 3, 0), physics::Motion::Dynamic).add<Listener>();
        SceneObject& zone = box(e, "Zone", Vec3(0, 1, 0), physics::Motion::Static, true);
        // The zone now spans y = 0 to 2; the crate starts with its underside at 2.5 and must fall
        // in.
        zone.get<RigidBody>()->shape.halfExtents = Vec3(2, 1, 2);
        zone.add<Listener>();
    };
    load();
    run(120);
    EXPECT_EQ(engine.findObject("Crate")->get<Listener>()->triggers,
              (std::vector<std::string>{"Zone"}));
    EXPECT_EQ(engine.findObject("Zone")->get<Listener>()->triggers,
              (std::vector<std::string>{"Crate"}));
    EXPECT_TRUE(engine.findObject("Crate")->get<Listener>()->contacts.size() <= 1);  // the ground
}

TEST_F(PhysicsSceneTest, InactiveObjectsTakeNoPartUntilActivated) {
    build = [&](Engine& e) {
        SceneObject& layout = e.createObject("Layout");
        // Only the parent is switched off. The crate is inactive through it, and gets no body
        // until the parent is active.
        layout.setActive(false);
        box(e, "Crate", Vec3(0, 5, 0), physics::Motion::Dynamic).setParent(&layout);
    };
    load();
    run(60);
    SceneObject* crate = engine.findObject("Crate");
    EXPECT_EQ(crate->get<RigidBody>()->body(), physics::kNoBody);
    EXPECT_FLOAT_EQ(crate->position().y, 5.f);
    engine.findObject("Layout")->setActive(true);
    run(120);
    EXPECT_NE(crate->get<RigidBody>()->body(), physics::kNoBody);
    EXPECT_NEAR(crate->position().y, 0.5f, 0.05f);
}

TEST_F(PhysicsSceneTest, KinematicSwitchHoldsTheCarAndPlacingItTeleports) {
    build = [&](Engine& e) { car(e, Vec3(0, 1, 0)); };
    load();
    // A second to drop and settle on its wheels before the throttle is applied.
    run(60);
    engine.input().driving.throttle = 1;
    run(90);
    SceneObject* c = engine.findObject("Car");
    const float moved = c->position().z;
    EXPECT_GT(moved, 1.f);
    // The throttle stays at 1 from here on, so the hold has to win against a running engine.
    c->get<RigidBody>()->setKinematic(true);
    run(60);
    EXPECT_NEAR(c->position().z, moved, 0.01f);  // stopped dead, throttle or not
    c->setPosition(Vec3(10, 1, 10));             // game code places the car on a mark
    run(2);
    EXPECT_NEAR(c->position().x, 10.f, 0.01f);
    EXPECT_NEAR(c->position().z, 10.f, 0.01f);
}

TEST_F(PhysicsSceneTest, FrozenTimeStopsPhysics) {
    build = [&](Engine& e) { box(e, "Crate", Vec3(0, 5, 0), physics::Motion::Dynamic); };
    load();
    engine.setTimeScale(kFrozenScale);
    // 600 frames are 10 s of real time, ample for the crate to land if any of it reached physics.
    run(600);
    EXPECT_FLOAT_EQ(engine.findObject("Crate")->position().y, 5.f);
}

// The same scripted drive in two fresh scenes gives the same game state all the way, down to
// the float bits the state hash takes in; and the drive does change the state.
TEST_F(PhysicsSceneTest, ScriptedDriveIsDeterministic) {
    build = [&](Engine& e) {
        car(e, Vec3(0, 1, 0));
        box(e, "Barrier", Vec3(1.5f, 0.5f, 14), physics::Motion::Static);
    };
    auto drive = [&] {
        // Loads the scene anew for each drive, so the second starts from the same state and not
        // from where the first ended.
        load();
        std::vector<std::uint64_t> hashes{stateHash(engine)};
        for (int f = 0; f < 600; ++f) {
            // Forward for 300 frames, then reverse, with the second value changing sign every 100
            // frames: frame 150 gives -0.4, frame 250 gives 0.6.
            engine.input().driving = {f < 300 ? 0.8f : -0.5f, f % 200 < 100 ? 0.6f : -0.4f, 0.f};
            run(1);
            // Taken after frames 99, 199 and so on to 599, which with the one at the start makes
            // 7. When two drives differ, the first unequal entry tells within 100 frames where
            // they parted.
            if (f % 100 == 99) hashes.push_back(stateHash(engine));
        }
        return hashes;
    };
    const auto first = drive();
    const auto second = drive();
    EXPECT_EQ(first, second);
    // Without this, a hash that ignored the car would pass the comparison above.
    EXPECT_NE(first.front(), first.back());
}

}  // namespace
}  // namespace parkade
