/*
 * Hands contacts and trigger entries straight to the collision handlers, then runs frames and
 * reads the outcome from the global flags, the saved keys, the vibration count and the number of
 * running sequences. The tag of the other object picks the path: a hit starts a timed sequence
 * that flashes the object and ends in a chance or a loss, a win only raises flags, and trigger
 * volumes end the run, reveal drums or move the remembered checkpoint. The flags are static and
 * outlive a scene, so the set-up loads a level and runs its first frame before a test acts.
 */
#include "LevelFixture.h"
#include "gamestate/GameFlags.h"
#include "gamestate/SavedKeys.h"

namespace parkade::testing {
namespace {

using G = GameControllerFlags;
using P = CarPositionFlags;

const glm::vec4 kRed{1, 0, 0, 1};
const glm::vec4 kWhite{1, 1, 1, 1};

class CarCollisionTest : public LevelFixture {
protected:
    void SetUp() override {
        load();
        frames(1);
    }
    // The contact is built by hand from the object and its tag, so the outcome depends on the tag
    // and not on where the two objects stand.
    void hit(SceneObject& other) { collision(0).onContactBegin({&other, other.tag}); }
    glm::vec4 colour(SceneObject& o) { return o.get<Renderer>()->colour; }
    // Runs frames until `flag` rises (at most `limit` seconds); the seconds it took.
    double secondsUntil(const bool& flag, double limit = 3) {
        // The flag is taken by reference so that the loop sees it change while frames run; a copy
        // would keep its first value and wait out the limit. A timeout returns normally, so the
        // caller still has to check the flag.
        const double start = gameTime();
        while (!flag && gameTime() - start < limit) frames(1);
        return gameTime() - start;
    }
};

TEST_F(CarCollisionTest, WhatEachTagDoes) {
    struct Case {
        const char* tag;
        bool hit, win;
    };
    // Tags are compared exactly and an unknown one counts as a hit: the empty tag and the
    // lower-case "environment" both stop the car, while "Environment" does nothing.
    for (const Case c : {Case{"Environment", false, false}, Case{"WinCollider", false, true},
                         Case{"", true, false}, Case{"DrumCollider", true, false},
                         Case{"Obstacle", true, false}, Case{"environment", true, false}}) {
        SCOPED_TRACE(std::string("tag '") + c.tag + "'");
        load();
        frames(1);
        // Both counts are taken before the contact and compared as differences, so what earlier
        // cases left behind does not matter.
        const int vibrations = device.vibrations;
        const std::size_t sequences = engine.runningSequences();
        hit(obstacle("Other", c.tag));
        EXPECT_EQ(P::stopcar, c.hit || c.win);
        EXPECT_EQ(G::IsWin, c.win);
        EXPECT_EQ(collision(0).IsCollisionOccure, c.hit);
        EXPECT_EQ(device.vibrations - vibrations, c.hit ? 1 : 0);
        EXPECT_EQ(engine.runningSequences() - sequences, c.hit ? 1u : 0u);
    }
}

TEST_F(CarCollisionTest, FirstHitStopsTheCarAndDecidesAfterAboutOneSecond) {
    struct Case {
        int hasChance;
        bool chance;
        int hasChanceAfter;
    };
    // A stored 0 means the chance is still to be had: it is offered and the key becomes 1. With 1
    // or 3 the hit is a loss and the key is left alone, so 3 stays 3.
    for (const Case c : {Case{0, true, 1}, Case{1, false, 1}, Case{3, false, 3}}) {
        SCOPED_TRACE("HasChance " + std::to_string(c.hasChance));
        store.setInt(keys::HasChance, c.hasChance);
        load();
        frames(1);
        hit(obstacle("Wall", "Obstacle"));
        // The hit itself only raises stopcar. The next frame turns the body kinematic and lowers
        // the flag again.
        EXPECT_FALSE(body(0).isKinematic());
        frames(1);
        EXPECT_TRUE(body(0).isKinematic()) << "stopped dead on the next frame";
        EXPECT_FALSE(P::stopcar);

        // The controller clears IsLose only while the chance is up, so both flags stay readable.
        const bool& decided = c.chance ? G::GiveChance : G::IsLose;
        // One frame has already run since the hit, so its kDt is added to the time measured. The
        // upper bound allows two more frames, because a wait can only end on a frame.
        const double took = secondsUntil(decided) + kDt;
        EXPECT_TRUE(decided);
        EXPECT_GE(took, 1.05);
        EXPECT_LE(took, 1.05 + 2 * kDt + 1e-4);
        EXPECT_EQ(G::GiveChance, c.chance);
        EXPECT_EQ(G::IsLose, !c.chance);
        EXPECT_EQ(store.getInt(keys::HasChance), c.hasChanceAfter);
    }
}

TEST_F(CarCollisionTest, HitObjectFlashesRedAndWhiteAndEndsWhite) {
    SceneObject& wall = obstacle("Wall", "Obstacle");
    hit(wall);
    EXPECT_EQ(colour(wall), kGrey) << "the flashing starts a frame later";
    frames(1);
    EXPECT_EQ(colour(wall), kRed);
    // The samples fall about 0.4, 0.75 and 2.25 seconds after the first red, which reads the
    // second step, the third step and the colour left once the flashing is over.
    seconds(0.4);
    EXPECT_EQ(colour(wall), kWhite);
    seconds(0.35);
    EXPECT_EQ(colour(wall), kRed);
    seconds(1.5);
    EXPECT_EQ(colour(wall), kWhite);
    EXPECT_EQ(engine.runningSequences(), 0u);
}

TEST_F(CarCollisionTest, SecondHitTakesOverTheFlashingButStartsNothing) {
    SceneObject& first = obstacle("Wall", "Obstacle");
    SceneObject& second = obstacle("Gate", "Obstacle");
    hit(first);
    seconds(0.8);  // third colour step: red
    ASSERT_EQ(colour(first), kRed);
    // The hit lands while the first object is red. From then on the one running sequence paints
    // the second object, so nothing turns the first back to white.
    hit(second);
    EXPECT_EQ(device.vibrations, 2) << "every hit vibrates";
    EXPECT_EQ(engine.runningSequences(), 1u) << "no second hit sequence";
    seconds(0.4);  // past the decision, into the second round of flashing
    EXPECT_EQ(colour(second), kRed);
    seconds(2);
    EXPECT_EQ(colour(first), kRed) << "the first object keeps the colour it had";
    EXPECT_EQ(colour(second), kWhite);
    EXPECT_TRUE(G::GiveChance);
    EXPECT_EQ(store.getInt(keys::HasChance), 1) << "one decision";
}

TEST_F(CarCollisionTest, HitWithoutRendererStillDecides) {
    // The last argument leaves out the renderer, so there is nothing to flash, yet the sequence
    // must still reach its decision; 1.2 seconds is just past the 1.05 that takes.
    hit(obstacle("Ghost", "Obstacle", false));
    seconds(1.2);
    EXPECT_TRUE(G::GiveChance);
    EXPECT_EQ(store.getInt(keys::HasChance), 1);
}

TEST_F(CarCollisionTest, NoVibrationWhenSwitchedOffOrWithoutDevice) {
    // A stored 1 switches vibration off and 0 switches it on. The second half therefore goes back
    // to 0, which leaves the absent device as the only reason for no vibration.
    store.setInt(keys::Vibration, 1);
    hit(obstacle("Wall", "Obstacle"));
    EXPECT_EQ(device.vibrations, 0);
    store.setInt(keys::Vibration, 0);
    engine.platform().device = nullptr;
    hit(obstacle("Wall2", "Obstacle"));  // nothing to shake, nothing breaks
    EXPECT_EQ(device.vibrations, 0);
}

TEST_F(CarCollisionTest, WinColliderRaisesWinAndStopEveryTime) {
    SceneObject& target = obstacle("Bay", "WinCollider");
    for (int i = 0; i < 3; ++i) {
        // Both flags are lowered before each contact, so a handler that answered only the first
        // one would fail in the second round.
        G::IsWin = P::stopcar = false;
        hit(target);
        EXPECT_TRUE(G::IsWin);
        EXPECT_TRUE(P::stopcar);
    }
    EXPECT_EQ(device.vibrations, 0);
    EXPECT_FALSE(collision(0).IsCollisionOccure);
}

TEST_F(CarCollisionTest, EachLoseZoneEntryDecidesOnceChanceThenLoss) {
    SceneObject& zone = obstacle("Water", "LoseCollider");
    collision(0).onTriggerEnter(zone);
    // Each entry starts its own sequence. The first to finish takes the chance and stores
    // HasChance as 1, so the second finds it used up and decides for a loss.
    collision(0).onTriggerEnter(zone);  // a second collider of the same car
    EXPECT_EQ(logCount("loosehit"), 2);
    EXPECT_EQ(engine.runningSequences(), 2u);
    seconds(0.1);
    EXPECT_FALSE(G::GiveChance || G::IsLose);
    seconds(0.1);
    EXPECT_TRUE(G::GiveChance);
    EXPECT_EQ(store.getInt(keys::HasChance), 1);
    frames(1);
    EXPECT_FALSE(G::IsLose) << "the controller drops the loss while the chance is up";
    EXPECT_TRUE(shown("ChansePanel"));
    seconds(2);
    EXPECT_EQ(logCount("Loose"), 0);
    EXPECT_FALSE(collision(0).IsCollisionOccure) << "a lose zone is not a hit";
}

TEST_F(CarCollisionTest, DrumZoneRevealsTheLevelsDrums) {
    EXPECT_FALSE(shown("DrumA_0") || shown("DrumB_0")) << "hidden at level start";
    // The zone only raises the signal. The next frame shows the drums and lowers it, so from then
    // on it is the drums' own active state that keeps them visible.
    collision(0).onTriggerEnter(obstacle("Zone", "DrumCollider"));
    EXPECT_TRUE(drumok::ok);
    frames(1);
    EXPECT_FALSE(drumok::ok);
    EXPECT_TRUE(shown("DrumA_0") && shown("DrumB_0"));
    frames(10);
    EXPECT_TRUE(shown("DrumA_0") && shown("DrumB_0")) << "once shown they stay";
    EXPECT_TRUE(shown("DrumA_1")) << "other layouts' drumok never ran";
}

TEST_F(CarCollisionTest, DrumokStartClearsAStaleSignal) {
    // The signal is static and survives the load; if it were not cleared at start, one left from
    // an earlier scene would reveal the new level's drums at once.
    drumok::ok = true;
    load();
    frames(1);
    EXPECT_FALSE(drumok::ok);
    EXPECT_FALSE(shown("DrumA_0"));
}

TEST_F(CarCollisionTest, CheckpointsRememberTheLastOneCrossed) {
    struct Case {
        const char* volume;
        const char* entering;
        bool p1Before, p2Before;
        bool p1After, p2After;
    };
    // A crossing raises its own flag and lowers the other, so the later one counts. The first four
    // cases begin with the other checkpoint's flag up, where a handler that only raised its own
    // would leave both up.
    const Case cases[] = {
        {"Trigger1", "Car", false, true, true, false},
        {"Trigger1", "Obstacle", false, true, false, true},  // only the car counts here
        {"Trigger2", "Car", true, false, false, true},
        {"Trigger2", "Obstacle", true, false, false, true},  // anything counts here
        {"Untagged", "Car", true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.volume) + " entered by " + c.entering);
        SceneObject& volume = obstacle("Volume", c.volume);
        BoxTriger& trigger = volume.add<BoxTriger>();
        P::Ispoint1trger = c.p1Before;
        P::Ispoint2trger = c.p2Before;
        trigger.onTriggerEnter(obstacle("Entering", c.entering));
        EXPECT_EQ(P::Ispoint1trger, c.p1After);
        EXPECT_EQ(P::Ispoint2trger, c.p2After);
    }
}

}  // namespace
}  // namespace parkade::testing
