/*
 * Checks where the selected car is put when a level loads, restarts or is reset, and how a stop
 * request holds it. The requests travel in static flags that outlive the scene: they are set
 * before the load, and by the end of the first frame the car stands on the chosen mark and the
 * flags are down again. A flag meant to steer the placement therefore has to be up before that
 * frame.
 */
#include "LevelFixture.h"
#include "gamestate/GameFlags.h"

namespace parkade::testing {
namespace {

using P = CarPositionFlags;

class CarPositionTest : public LevelFixture {
protected:
    void expectOnMark(int carIndex, const std::string& markName) {
        const SceneObject& m = object(markName);
        EXPECT_NEAR(glm::distance(car(carIndex).position(), m.position()), 0.f, 1e-4f) << markName;
        // A quaternion and its negative describe the same rotation, so the dot product may come
        // out as 1 or -1 and only its size is compared.
        EXPECT_NEAR(glm::abs(glm::dot(car(carIndex).rotation(), m.rotation())), 1.f, 1e-5f)
            << markName;
    }
};

TEST_F(CarPositionTest, OnlyTheCurrentLevelsLayoutIsActive) {
    load(7);
    int active = 0;
    // Counting over every layout, and not just looking at Level7, catches a second one left
    // switched on.
    for (int i = 0; i < kLevelCount; ++i) active += shown("Level" + std::to_string(i));
    EXPECT_EQ(active, 1);
    EXPECT_TRUE(shown("Level7"));
}

TEST_F(CarPositionTest, StartPlacementFollowsTheChanceAndTheLastCheckpoint) {
    struct Case {
        bool chanceGiven, point1, point2;
        const char* mark;
    };
    // A checkpoint counts only together with a given chance; without it the car goes to the start
    // mark even if one was crossed. With both checkpoints up, the first is used.
    const Case cases[] = {
        {false, false, false, "Start12"},   {false, true, false, "Start12"},
        {false, false, true, "Start12"},    {true, false, false, "Start12"},
        {true, true, false, "Restart1_12"}, {true, false, true, "Restart2_12"},
        {true, true, true, "Restart1_12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mark + std::string(" IsChanceGiven ") + std::to_string(c.chanceGiven) +
                     " point1 " + std::to_string(c.point1) + " point2 " + std::to_string(c.point2));
        P::IsChanceGiven = c.chanceGiven;
        P::Ispoint1trger = c.point1;
        P::Ispoint2trger = c.point2;
        P::stopcar = true;
        load(12, 2);
        frames(1);
        expectOnMark(2, c.mark);
        EXPECT_FALSE(P::IsChanceGiven || P::Ispoint1trger || P::Ispoint2trger)
            << "each checkpoint serves one restart";
        EXPECT_FALSE(P::stopcar);
        EXPECT_FALSE(body(2).isKinematic()) << "a stale stop does not hold the new car";
    }
}

TEST_F(CarPositionTest, StopcarMakesTheCarKinematicOnTheNextFrame) {
    load(0, 1);
    frames(1);
    // The flag is a request for one frame: the frame that makes the car kinematic also lowers it,
    // so the hold checked further down has to be remembered apart from the flag.
    P::stopcar = true;
    EXPECT_FALSE(body(1).isKinematic());
    frames(1);
    EXPECT_TRUE(body(1).isKinematic());
    EXPECT_FALSE(P::stopcar);
    EXPECT_FALSE(body(0).isKinematic());

    // The stop holds on later frames against whoever frees the car (the brake pedal does, every
    // frame); only a reset lets it go.
    body(1).setKinematic(false);
    frames(1);
    EXPECT_TRUE(body(1).isKinematic());
    registry().call(placement(), "CarPosition.ResetCarPosition");
    frames(1);
    EXPECT_FALSE(body(1).isKinematic());
}

TEST_F(CarPositionTest, ResetPutsTheCarBackOnTheStartMarkAndFreesIt) {
    load(4, 3);
    frames(1);
    car(3).setPosition({1, 2, 3});
    car(3).setEulerAngles({0, 33, 0});
    body(3).setKinematic(true);
    CameraHandler::setPressing(true);
    P::Ispoint1trger = P::Ispoint2trger = P::IsChanceGiven = true;

    registry().call(placement(), "CarPosition.ResetCarPosition");

    // No frame runs between the call and these checks, so the reset has to do all of its work at
    // once.
    expectOnMark(3, "Start4");
    EXPECT_FALSE(body(3).isKinematic());
    EXPECT_FALSE(CameraHandler::pressing());
    EXPECT_FALSE(P::Ispoint1trger || P::Ispoint2trger);
    EXPECT_TRUE(P::IsChanceGiven) << "not one of Reset's flags";
}

TEST_F(CarPositionTest, RetryAfterASecondChanceStartsOnTheStartMark) {
    P::IsChanceGiven = true;
    load(9);
    frames(1);
    // Trigger2 then Trigger1: the later crossing decides.
    object("Trigger2_9").get<BoxTriger>()->onTriggerEnter(car(0));
    object("Trigger1_9").get<BoxTriger>()->onTriggerEnter(car(0));
    EXPECT_TRUE(P::Ispoint1trger && !P::Ispoint2trger);
    P::IsChanceGiven = true;  // as the second-chance reward leaves it
    // The button lowers IsChanceGiven and both checkpoint flags before the reload. Left up, they
    // would send the car to Restart1_9 instead.
    registry().call(controller(), "GameController.RetrtBtn");
    frames(2);
    expectOnMark(0, "Start9");
}

TEST_F(CarPositionTest, SecondChanceReloadRestartsAtTheLastCheckpoint) {
    load(9);
    frames(1);
    object("Trigger1_9").get<BoxTriger>()->onTriggerEnter(car(0));
    P::IsChanceGiven = true;  // the paid video reloads the level
    // The scene is loaded directly and not through the retry button, so the chance and the
    // checkpoint are still up when the car is placed. The load is only pending at first and needs
    // a frame to be carried out.
    engine.loadScene(kLevelScene);
    frames(2);
    expectOnMark(0, "Restart1_9");
}

}  // namespace
}  // namespace parkade::testing
