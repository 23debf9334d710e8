// Scene loads are requests: they take effect at the start of the next frame, end everything of
// the old scene except what was marked to survive, and build the new scene with its creation steps.
#include <gmock/gmock.h>

#include "CoreFixture.h"

namespace parkade::test {
namespace {

using ::testing::ElementsAre;

// Drives scene changes frame by frame and reads the shared journal to see which steps ran, in what
// order, and in which scene. Each test fills in the first scene's builder, starts on it, requests
// a load and then runs frames, because a request alone changes nothing. Clearing the journal
// between request and frame separates the steps of the old scene from those of the switch. Object
// lookups, sequence counts and the load counter then show what ended and what lived on.
class SceneLoadTest : public CoreFixture {
protected:
    SceneLoadTest() {
        // Calls through the member when the scene is built, not when it is registered, so a test
        // can replace buildFirst any time before startOn. A reload runs it again.
        scene(0, "First", [this] { buildFirst(); });
        scene(1, "Second", [this] { probe("arrival"); });
    }
    std::function<void()> buildFirst = [this] { probe("resident"); };
};

TEST_F(SceneLoadTest, RequestTakesEffectAtTheStartOfTheNextFrame) {
    // Start values that no correct run produces: the test expects 7 here and frame 2 below.
    int levelSeenAtCreation = -1;
    std::uint64_t createdAfterFrame = 0;
    buildFirst = [&] {
        probe("requester").whenFrame = [&] {
            // Frame 1 passes without a request, so the journal can be cleared before the frame
            // under test.
            if (frame() != 2) return;
            store.setInt("LevelNbr", 7);  // read by the next scene's creation step
            engine.loadScene(2);
        };
    };
    scene(2, "Reader", [&] {
        probe("reader").whenCreated = [&] {
            levelSeenAtCreation = store.getInt("LevelNbr");
            createdAfterFrame = frame();
        };
    });
    startOn(0);
    frames(1);

    journal.clear();
    frames(1);
    // The rest of the requesting frame runs in the old scene.
    EXPECT_EQ(engine.sceneIndex(), 0);
    // The request is still waiting after its own frame has ended, and the late step below ran
    // after it was made.
    EXPECT_EQ(engine.pendingScene(), 2);
    EXPECT_THAT(journal.lines, ElementsAre("requester.frame", "requester.late"));

    journal.clear();
    frames(1);
    EXPECT_EQ(engine.sceneIndex(), 2);
    EXPECT_FALSE(engine.pendingScene());
    // The value was stored one frame before the new scene's creation step read it, so the store is
    // not affected by the switch.
    EXPECT_EQ(levelSeenAtCreation, 7);
    EXPECT_EQ(createdAfterFrame, 2u) << "creation steps run before the new frame's time advances";
    // The old object is destroyed before the new one is created, and the new one gets its start,
    // frame and late steps within that same frame.
    EXPECT_THAT(journal.lines, ElementsAre("requester.destroy", "reader.create", "reader.start",
                                           "reader.frame", "reader.late"));
}

TEST_F(SceneLoadTest, ObjectsNotKeptEndWithTheirSequencesAndDelayedCalls) {
    buildFirst = [this] {
        Probe& doomed = probe("doomed");
        probe("doomedChild", &doomed.object());
        doomed.whenStarted = [this, &doomed] {
            // Both sequences are far longer than the test, so they can only stop because their
            // owner ends. The delayed call, due after about 30 frames, would fall inside the 60
            // frames run below.
            doomed.startSequence(afterWait(100.f, [this] { journal.add("doomed.waited"); }));
            doomed.startSequence(everyFrame(1000, [this](int) { journal.add("doomed.tick"); }));
            doomed.callLater("Probe.Ping", 0.5f);
        };
    };
    startOn(0);
    frames(1);
    // Delayed calls are not part of this count: two sequences and one call give 2.
    ASSERT_EQ(engine.runningSequences(), 2u);

    engine.loadScene(1);
    // Cleared after the request but before the frame that carries it out, so the destroy lines are
    // kept while ticks from the old scene are dropped.
    journal.clear();
    frames(60);
    EXPECT_EQ(journal.count("doomed.destroy"), 1);
    // The child was never destroyed by name; it ends once, together with its parent.
    EXPECT_EQ(journal.count("doomedChild.destroy"), 1);
    EXPECT_EQ(engine.runningSequences(), 0u);
    EXPECT_FALSE(journal.has("doomed.ping"));
    EXPECT_FALSE(journal.has("doomed.tick"));
    EXPECT_EQ(engine.findObject("doomed"), nullptr);
    EXPECT_EQ(engine.findObject("doomedChild"), nullptr);
    // The engine holds only the new scene's object, so nothing of the old tree is left behind
    // unnamed.
    ASSERT_EQ(engine.objects().size(), 1u);
    EXPECT_EQ(engine.objects()[0]->name(), "arrival");
}

TEST_F(SceneLoadTest, KeptObjectsAndTheirSequencesRunOnAcrossLoads) {
    int ticks = 0;
    Probe* keeper = nullptr;
    buildFirst = [&] {
        keeper = &probe("keeper");
        // The child is the one marked below, yet its parent must survive too: the mark covers the
        // tree upwards as well as downwards.
        SceneObject& part = engine.createObject("keeperPart", &keeper->object());
        engine.keepAcrossLoads(part);  // marks the whole tree
        keeper->whenStarted = [&] {
            keeper->startSequence(everyFrame(1000, [&](int) { ++ticks; }));
        };
        probe("resident");
    };
    startOn(0);
    frames(3);
    const int ticksBefore = ticks;

    // Due after about 30 frames, so it has to stay pending through both loads.
    keeper->callLater("Probe.Ping", 0.5f);
    engine.loadScene(1);
    frames(1);
    // Carried out by the first of the next 40 frames.
    engine.loadScene(1);  // and a reload of the new scene
    frames(40);

    EXPECT_EQ(engine.findObject("keeper"), &keeper->object());
    EXPECT_NE(engine.findObject("keeperPart"), nullptr);
    EXPECT_EQ(engine.findObject("resident"), nullptr);
    // One frame for the first load plus 40 after the reload request make 41 ticks, so neither
    // switch costs the sequence a frame.
    EXPECT_EQ(ticks, ticksBefore + 41) << "the sequence resumed on every frame, loads included";
    EXPECT_EQ(journal.count("keeper.ping"), 1);
    // A kept object is not created or started again by the scene it moves into.
    EXPECT_EQ(journal.count("keeper.create"), 1);
    EXPECT_EQ(journal.count("keeper.start"), 1);
    EXPECT_FALSE(journal.has("keeper.destroy"));
    // 3 frames before the loads, 1 for the first load and 40 after it.
    EXPECT_EQ(journal.count("keeper.frame"), 44);
}

TEST_F(SceneLoadTest, ReloadOfTheCurrentSceneBuildsItAfresh) {
    startOn(0);
    frames(2);
    // The id is copied because the object itself is gone after the reload.
    const std::uint64_t oldId = engine.findObject("resident")->id();
    // Taken as a baseline, since the start-up load may already be counted.
    const std::uint64_t loads = engine.sceneLoads();

    engine.loadScene(engine.sceneIndex());
    journal.clear();
    frames(1);
    EXPECT_EQ(engine.sceneIndex(), 0);
    EXPECT_EQ(engine.sceneLoads(), loads + 1);
    EXPECT_THAT(journal.lines, ElementsAre("resident.destroy", "resident.create", "resident.start",
                                           "resident.frame", "resident.late"));
    ASSERT_NE(engine.findObject("resident"), nullptr);
    // The name is the same, so only the id proves that this is a new object.
    EXPECT_NE(engine.findObject("resident")->id(), oldId);
    EXPECT_EQ(engine.objects().size(), 1u);
}

TEST_F(SceneLoadTest, LoadByName) {
    startOn(0);
    // The result only says that the name is known; the switch still waits for the next frame.
    EXPECT_TRUE(engine.loadScene("Second"));
    EXPECT_EQ(engine.pendingScene(), 1);
    EXPECT_FALSE(engine.loadScene("Nowhere"));
    EXPECT_EQ(engine.pendingScene(), 1) << "a bad name leaves the earlier request alone";
    frames(1);
    EXPECT_EQ(engine.sceneIndex(), 1);
    EXPECT_EQ(engine.sceneName(), "Second");
}

TEST_F(SceneLoadTest, UnknownIndexLogsOneErrorAndKeepsTheScene) {
    startOn(0);
    frames(1);
    const std::uint64_t loads = engine.sceneLoads();
    engine.loadScene(9);
    journal.clear();
    // Two frames, so an error repeated every frame would show up as a second line. The request is
    // dropped, not retried.
    frames(2);
    EXPECT_EQ(engine.sceneIndex(), 0);
    EXPECT_EQ(engine.sceneLoads(), loads);
    EXPECT_FALSE(engine.pendingScene());
    EXPECT_EQ(journal.count("resident.frame"), 2);
    EXPECT_FALSE(journal.has("resident.destroy"));
    const auto lines = engine.log().all();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::Error);
    EXPECT_EQ(lines[0].text, "no scene with build index 9");
}

TEST_F(SceneLoadTest, LoadRequestedByACreationStepWaitsForTheFollowingFrame) {
    // The start-up scene hands over to the menu this way.
    buildFirst = [this] { probe("startup").whenCreated = [this] { engine.loadScene("Second"); }; };
    startOn(0);
    // startOn has already run the creation step that asked for the other scene, but a load never
    // starts inside another.
    EXPECT_EQ(engine.sceneIndex(), 0);
    frames(1);
    EXPECT_EQ(engine.sceneIndex(), 1);
    EXPECT_FALSE(journal.has("startup.start")) << "replaced before its first frame";
    // An object that was created but never started still gets its destroy step.
    EXPECT_TRUE(journal.has("startup.destroy"));
    EXPECT_TRUE(journal.has("arrival.frame"));
}

}  // namespace
}  // namespace parkade::test
