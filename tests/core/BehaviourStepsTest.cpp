// Which steps a behaviour gets, in which order, and when destroyed or inactive objects stop.
#include <gmock/gmock.h>

#include "CoreFixture.h"

namespace parkade::test {
namespace {

using ::testing::ElementsAre;

// Registers scene 0 once, with a body that calls whatever build holds when the scene is loaded. A
// test therefore assigns build first and calls startOn after it.
class BehaviourStepsTest : public CoreFixture {
protected:
    BehaviourStepsTest() {
        scene(0, "Scene", [this] {
            if (build) build();
        });
    }
    // May stay empty, which gives a scene without objects. Several tests capture their locals by
    // reference here, so those locals must outlive the frames that use them.
    std::function<void()> build;
};

// Pins the order within a frame: start steps, per-frame steps, delayed calls that are due,
// sequences, then late steps. Each kind runs for both probes before the next kind begins.
TEST_F(BehaviourStepsTest, StepsFollowTheFrameOrder) {
    build = [this] {
        Probe& a = probe("a");
        probe("b");
        a.whenStarted = [this, &a] {
            // Started during the start step of frame 1, the sequence adds its first line in frame
            // 2.
            a.startSequence(everyFrame(5, [this](int) { journal.add("a.seq"); }));
            // A delay of zero does not call at once: the ping waits until both per-frame steps of
            // the same frame are done.
            a.callLater("Probe.Ping", 0.f);
        };
    };
    startOn(0);
    // Entering the scene runs the creation steps alone; the start steps wait for the first frame.
    EXPECT_THAT(journal.lines, ElementsAre("a.create", "b.create")) << "before any start step";

    journal.clear();
    frames(1);
    EXPECT_THAT(journal.lines, ElementsAre("a.start", "b.start", "a.frame", "b.frame", "a.ping",
                                           "a.late", "b.late"));
    journal.clear();
    frames(1);
    EXPECT_THAT(journal.lines, ElementsAre("a.frame", "b.frame", "a.seq", "a.late", "b.late"));
}

// One way of making an object inactive; the name becomes the end of the test's name.
struct Switch {
    const char* name;
    bool parentOff;  // else the object's own switch is off
};

class InactiveObjectTest : public BehaviourStepsTest,
                           public ::testing::WithParamInterface<Switch> {};

// Switches the sleeper off directly or through its parent and expects the same journal both ways.
// Creation and start are put off until the first activation, and later switching does not repeat
// them.
TEST_P(InactiveObjectTest, RunsNoStepsUntilActivatedThenCatchesUp) {
    SceneObject* switched = nullptr;
    build = [&] {
        SceneObject& holder = engine.createObject("holder");
        Probe& sleeper = probe("sleeper", &holder);
        // When the holder is off, the sleeper's own switch stays on, so that case depends on the
        // parent's state alone.
        switched = GetParam().parentOff ? &holder : &sleeper.object();
        switched->setActive(false);
        probe("awake");
    };
    startOn(0);
    frames(5);
    for (const auto& line : journal.lines)
        EXPECT_EQ(line.rfind("sleeper.", 0), std::string::npos) << line;

    switched->setActive(true);
    journal.clear();
    frames(1);
    // The sleeper comes first although it wakes five frames late: order follows when the objects
    // were made, not when they were activated.
    EXPECT_THAT(journal.lines, ElementsAre("sleeper.create", "sleeper.start", "sleeper.frame",
                                           "awake.frame", "sleeper.late", "awake.late"));

    switched->setActive(false);
    journal.clear();
    frames(3);
    EXPECT_THAT(journal.lines, ElementsAre("awake.frame", "awake.late", "awake.frame", "awake.late",
                                           "awake.frame", "awake.late"));

    switched->setActive(true);
    journal.clear();
    frames(1);
    EXPECT_THAT(journal.lines,
                ElementsAre("sleeper.frame", "awake.frame", "sleeper.late", "awake.late"))
        << "creation and start steps run once per behaviour";
}

// The last argument turns each case into a test name, so the names must be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(Switches, InactiveObjectTest,
                         ::testing::Values(Switch{"OwnSwitch", false},
                                           Switch{"ParentSwitch", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Puts an object that is off and one under a switched-off parent ahead of the expected one, so a
// search that checked neither, or just the object's own switch, would return the wrong probe.
TEST_F(BehaviourStepsTest, FindByClassReturnsTheFirstCreatedActiveOne) {
    Probe* expected = nullptr;
    Probe* next = nullptr;
    build = [&] {
        probe("off").object().setActive(false);
        SceneObject& hiddenParent = engine.createObject("offParent");
        hiddenParent.setActive(false);
        probe("underOff", &hiddenParent);
        expected = &probe("first");
        next = &probe("second");
    };
    startOn(0);
    EXPECT_EQ(engine.findByClass<Probe>(), expected);
    EXPECT_EQ(engine.findBehaviour("Probe"), expected);
    EXPECT_EQ(engine.findBehaviour("Nothing"), nullptr);

    // No frame runs between this and the next search, so the search itself must pass over an
    // object that is marked but not yet removed.
    engine.destroy(expected->object());
    EXPECT_EQ(engine.findByClass<Probe>(), next) << "a destroyed object is gone at once";
    EXPECT_EQ(engine.findBehaviour("Probe"), next);
}

// The hidden object sits between two listed ones, so the listing must skip it and keep the order
// of the others.
TEST_F(BehaviourStepsTest, HiddenObjectsAreLeftOutOfListingsButFoundByName) {
    build = [this] {
        engine.createObject("shown1");
        engine.createObject("helper").hiddenFromListings = true;
        engine.createObject("shown2");
    };
    startOn(0);
    std::vector<std::string> listed;
    for (SceneObject* o : engine.objects()) listed.push_back(o->name());
    EXPECT_THAT(listed, ElementsAre("shown1", "shown2"));
    ASSERT_NE(engine.findObject("helper"), nullptr);
    EXPECT_EQ(engine.findObject("helper")->name(), "helper");
}

// The killer is created first, so in frame 2 it strikes before the victim's turn. The victim then
// loses its per-frame step, its due ping, its sequence and its late step, while its destruction
// step waits for the end of the frame.
TEST_F(BehaviourStepsTest, DestroyedObjectStopsAtOnceAndIsRemovedAtFrameEnd) {
    build = [this] {
        Probe& killer = probe("killer");
        Probe& victim = probe("victim");
        probe("victimChild", &victim.object());
        victim.whenStarted = [this, &victim] {
            victim.startSequence(everyFrame(100, [this](int) { journal.add("victim.seq"); }));
        };
        // Due in frame 2, the frame in which the killer strikes.
        victim.whenFrame = [this, &victim] {
            if (frame() == 1) victim.callLater("Probe.Ping", kFrame);
        };
        killer.whenFrame = [this, &victim] {
            if (frame() != 2) return;
            // Destroying takes effect inside this call as far as lookups and sequences go, and the
            // child disappears together with its parent.
            engine.destroy(victim.object());
            EXPECT_EQ(engine.findObject("victim"), nullptr);
            EXPECT_EQ(engine.findObject("victimChild"), nullptr);
            EXPECT_EQ(engine.runningSequences(), 0u);
        };
    };
    startOn(0);
    frames(1);
    // Confirms that the sequence was running, so that the count of 0 seen by the killer means it
    // was stopped.
    ASSERT_EQ(engine.runningSequences(), 1u);

    journal.clear();
    frames(1);
    // Destruction steps follow the late steps, the parent's before the child's.
    EXPECT_THAT(journal.lines, ElementsAre("killer.frame", "killer.late", "victim.destroy",
                                           "victimChild.destroy"));
    journal.clear();
    frames(5);
    for (const auto& line : journal.lines) EXPECT_EQ(line.rfind("killer.", 0), 0u) << line;
    EXPECT_EQ(engine.objects().size(), 1u);
}

TEST_F(BehaviourStepsTest, ADestroyedBehaviourLeavesItsObjectRunning) {
    Probe* first = nullptr;
    build = [&] {
        first = &probe("host");
        Probe& second = first->object().add<Probe>(journal, "other");
        first->whenStarted = [&] { first->startSequence(everyFrame(100, [](int) {})); };
        // Destroyed in the first probe's frame step of frame 2: its late step is already gone.
        second.whenFrame = [&] {
            // The cast selects the destroy that takes a single behaviour; the object and its
            // second probe stay.
            if (frame() == 2) engine.destroy(static_cast<Behaviour&>(*first));
        };
    };
    startOn(0);
    frames(1);
    journal.clear();
    frames(1);
    EXPECT_THAT(journal.lines,
                ElementsAre("host.frame", "other.frame", "other.late", "host.destroy"));
    // The sequence belonged to the destroyed behaviour and ends with it, even though the object
    // lives on.
    EXPECT_EQ(engine.runningSequences(), 0u);
    SceneObject* host = engine.findObject("host");
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->behaviours().size(), 1u);
    journal.clear();
    frames(1);
    EXPECT_THAT(journal.lines, ElementsAre("other.frame", "other.late"));
}

// Changes the scene while it is being cleaned up. The marker is older than its owner, so a single
// pass in creation order would already have gone by it when the owner's step destroys it.
TEST_F(BehaviourStepsTest, DestructionStepsMayDestroyAndCreateObjects) {
    Probe* owner = nullptr;
    build = [&] {
        Probe& marker = probe("marker");  // created before its owner
        marker.whenStarted = [&] { marker.callLater("Probe.Ping", 1.f); };
        owner = &probe("owner");
        owner->whenDestroyed = [&] {
            engine.destroy(marker.object());
            probe("debris");
        };
    };
    startOn(0);
    frames(1);

    engine.destroy(owner->object());
    journal.clear();
    frames(1);
    // The marker still gets its full frame, because the owner's destruction step, which destroys
    // it, runs after the late steps. Its own destruction step follows in the same frame.
    EXPECT_THAT(journal.lines,
                ElementsAre("marker.frame", "marker.late", "owner.destroy", "marker.destroy"));
    EXPECT_EQ(engine.findObject("marker"), nullptr);
    ASSERT_NE(engine.findObject("debris"), nullptr);

    journal.clear();
    frames(90);
    // The marker's delayed call was still waiting when the marker was destroyed, and must go with
    // it.
    EXPECT_FALSE(journal.has("marker.ping"));
    // Made during the clean-up, the debris gets its creation step at the start of the next frame
    // and its first per-frame step in that same frame, hence 90 in 90 frames.
    EXPECT_EQ(journal.indexOf("debris.create"), 0u);
    EXPECT_EQ(journal.count("debris.frame"), 90);
}

TEST_F(BehaviourStepsTest, DestroyingAParentTakesItsChildren) {
    build = [this] {
        Probe& parent = probe("parent");
        Probe& child = probe("child", &parent.object());
        probe("grandchild", &child.object());
        probe("bystander");
    };
    startOn(0);
    frames(1);
    engine.destroy(*engine.findObject("parent"));
    journal.clear();
    frames(1);
    // Destroying the top object is enough: the destruction steps go down the tree, and none of the
    // three gets another per-frame step.
    EXPECT_THAT(journal.lines, ElementsAre("bystander.frame", "bystander.late", "parent.destroy",
                                           "child.destroy", "grandchild.destroy"));
    ASSERT_EQ(engine.objects().size(), 1u);
    EXPECT_TRUE(engine.objects()[0]->children().empty());
}

// A probe whose class has an enable step, so the engine tracks its switching.
class EnableProbe : public Probe {
public:
    using Probe::Probe;
    // The journal line carries the probe's name in front, as in orbit.enable.
    void onEnable() override { note("enable"); }
};

// One way of switching an object off and on again, with the name used for the test. With sameFrame
// no frame runs in between, so comparing the state from one frame to the next would show no
// change.
struct Reenable {
    const char* name;
    bool parentOff;  // else the object's own switch
    bool sameFrame;  // off and on again before the engine looks
};

class EnableStepTest : public BehaviourStepsTest, public ::testing::WithParamInterface<Reenable> {};

// Follows one behaviour from its creation through two rounds of switching. The enable step comes
// after creation and before start the first time, then once for each return, without a second
// creation or start.
TEST_P(EnableStepTest, RunsAfterCreationAndAgainOnEverySwitchBackOn) {
    SceneObject* switched = nullptr;
    build = [&] {
        SceneObject& holder = engine.createObject("holder");
        holder.add<Probe>(journal, "plain");
        EnableProbe& e = engine.createObject("orbit", &holder).add<EnableProbe>(journal, "orbit");
        switched = GetParam().parentOff ? &holder : &e.object();
    };
    startOn(0);
    EXPECT_THAT(journal.lines, ElementsAre("plain.create", "orbit.create", "orbit.enable"))
        << "enabling comes before the start";
    journal.clear();
    frames(1);
    // Index 1 is right after plain.start: the probe without an enable step shares the holder and
    // was created first.
    EXPECT_EQ(journal.indexOf("orbit.start"), 1u);
    EXPECT_EQ(journal.count("orbit.enable"), 0);

    // The second round shows that the engine goes on watching the switch after it has answered
    // once.
    for (int round = 0; round < 2; ++round) {
        switched->setActive(false);
        if (!GetParam().sameFrame) {
            journal.clear();
            frames(3);
            EXPECT_FALSE(journal.has("orbit.enable"));
            EXPECT_FALSE(journal.has("orbit.frame"));
        }
        switched->setActive(true);
        // Cleared after switching on, so the enable line has to come from the next frame and not
        // from setActive itself.
        journal.clear();
        frames(1);
        EXPECT_THAT(journal.lines, ::testing::Contains("orbit.enable")) << "round " << round;
        EXPECT_LT(journal.indexOf("orbit.enable"), journal.indexOf("orbit.frame"))
            << "before its per-frame step";
        EXPECT_EQ(journal.count("orbit.enable"), 1);
        EXPECT_FALSE(journal.has("orbit.start") || journal.has("orbit.create"))
            << "only the enable step repeats";
    }
    journal.clear();
    frames(3);
    EXPECT_FALSE(journal.has("orbit.enable")) << "nothing switched, nothing enabled";
}

INSTANTIATE_TEST_SUITE_P(Switches, EnableStepTest,
                         ::testing::Values(Reenable{"OwnSwitch", false, false},
                                           Reenable{"ParentSwitch", true, false},
                                           Reenable{"OffAndOnInOneFrame", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Covers two objects that are off before their first enable step: the sleeper has had no step at
// all, while shy has been created and then switched itself off. Each must get just the steps it
// still lacks.
TEST_F(BehaviourStepsTest, AnEnableStepWaitsForAnObjectBuiltSwitchedOffAndEndsWithIt) {
    EnableProbe* sleeper = nullptr;
    build = [&] {
        sleeper = &engine.createObject("sleeper").add<EnableProbe>(journal, "sleeper");
        sleeper->object().setActive(false);
        // Switching itself off in its own creation step: no enable until switched on.
        Probe& shy = engine.createObject("shy").add<EnableProbe>(journal, "shy");
        // This runs inside the creation step, so the engine has to look at the switch again before
        // it goes on to the enable step.
        shy.whenCreated = [&shy] { shy.object().setActive(false); };
    };
    startOn(0);
    frames(2);
    EXPECT_THAT(journal.lines, ElementsAre("shy.create"));
    journal.clear();
    sleeper->object().setActive(true);
    engine.findObject("shy")->setActive(true);
    frames(1);
    // Per-frame and late lines are in the journal too, so this checks presence alone; the order is
    // checked separately below.
    EXPECT_THAT(journal.lines,
                ::testing::IsSupersetOf({"sleeper.create", "sleeper.enable", "sleeper.start",
                                         "shy.enable", "shy.start"}));
    EXPECT_LT(journal.indexOf("sleeper.enable"), journal.indexOf("sleeper.start"));
    EXPECT_EQ(journal.count("shy.create"), 0);

    engine.destroy(sleeper->object());
    // Lets the removal finish before the next switching.
    frames(1);
    journal.clear();
    // Switching another object makes the engine handle enable steps again, which would show an
    // entry left over from the destroyed sleeper.
    engine.findObject("shy")->setActive(false);
    engine.findObject("shy")->setActive(true);
    frames(1);
    EXPECT_FALSE(journal.has("sleeper.enable")) << "gone with its object";
    EXPECT_TRUE(journal.has("shy.enable"));
}

// The GUI library's frame runs while a behaviour draws a GUI, once more after the last one goes
// (to clear what it drew), and not at all in the frames after.
TEST_F(BehaviourStepsTest, GuiPassesRunOnlyWhileSomethingDrawsAGui) {
    struct Painter : Behaviour {
        const char* className() const override { return "Painter"; }
        void onGuiPass() override { ++*passes; }
        // Points at a counter in the test and is used without a check, so it must be set before
        // the first GUI pass.
        int* passes = nullptr;
    };
    // Counts the calls made to engine systems around the GUI passes, apart from whether any
    // behaviour painted.
    struct PassCounter : EngineSystem {
        void beginGuiPasses() override { ++begun; }
        void endGuiPasses() override { ++ended; }
        int begun = 0, ended = 0;
    } counter;
    int painted = 0;
    SceneObject* holder = nullptr;
    build = [&] {
        holder = &engine.createObject("gui");
        holder->add<Painter>().passes = &painted;
    };
    engine.addSystem(&counter);
    startOn(0);
    frames(3);
    EXPECT_EQ(counter.begun, 3);
    EXPECT_EQ(painted, 3);
    holder->setActive(false);
    frames(4);
    // Three frames with the painter plus one to clear make 4; the other three frames without it
    // add nothing.
    EXPECT_EQ(counter.begun, 4) << "one clearing pass, then none";
    EXPECT_EQ(counter.ended, 4);
    EXPECT_EQ(painted, 3);
    holder->setActive(true);
    frames(1);
    // Painting resumes in the first frame after switching on, with no frame lost.
    EXPECT_EQ(counter.begun, 5);
    EXPECT_EQ(painted, 4);
    // The counter is a local of this test while the engine belongs to the fixture and outlives it,
    // so leaving it registered would leave the engine with a dangling pointer.
    engine.removeSystem(&counter);
}

}  // namespace
}  // namespace parkade::test
