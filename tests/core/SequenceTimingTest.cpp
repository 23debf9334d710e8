// Timed sequences and delayed calls count scaled game time; freezing (kFrozenScale) practically
// stops them while per-frame steps keep running.
#include <gmock/gmock.h>

#include <stdexcept>

#include "CoreFixture.h"

namespace parkade::test {
namespace {

using ::testing::ElementsAre;

// Measures in frames when waiting sequences and delayed calls resume, at full speed and frozen,
// and what happens when they fail or lose their owner. Tests start the waits from a probe's start
// step, which runs in frame 1, then advance the engine and compare frame numbers or journal lines.
// Small coroutines at file level supply the nested and the throwing cases. Failures are expected
// to end up in the engine's log while the frame goes on, so the log is the second thing tests
// read.
enum class Waiter { Sequence, DelayedCall };

// One wait at one time scale. At full speed 1.2 seconds take 72 frames, that is 60 frames to the
// second.
struct TimingCase {
    const char* name;
    float scale;
    Waiter waiter;
    int frames;
    int resumesAfter;  // frames after the start; 0: not within `frames`
};

class WaitTimingTest : public CoreFixture, public ::testing::WithParamInterface<TimingCase> {};
class SequenceTest : public CoreFixture {};

TEST_P(WaitTimingTest, WaitOfOnePointTwoSeconds) {
    const TimingCase& c = GetParam();
    // Zero means "not yet", which works because the first frame run is number 1.
    std::uint64_t startedAt = 0;
    std::uint64_t resumedAt = 0;
    scene(0, "Scene", [&] {
        Probe& p = probe("waiter");
        p.whenStarted = [&] {
            startedAt = frame();
            if (c.waiter == Waiter::Sequence)
                p.startSequence(afterWait(1.2f, [&] { p.Ping(); }));
            else
                p.callLater("Probe.Ping", 1.2f);
        };
    });
    // Set before the scene starts, so the whole wait runs at this scale.
    engine.setTimeScale(c.scale);
    startOn(0);
    for (int i = 0; i < c.frames; ++i) {
        frames(1);
        // Looked at after each single frame, so the number is the frame of the resumption; the
        // first condition keeps it from being overwritten later.
        if (!resumedAt && journal.has("waiter.ping")) resumedAt = frame();
    }
    EXPECT_EQ(journal.count("waiter.frame"), c.frames) << "per-frame steps never stop";
    if (c.resumesAfter) {
        ASSERT_NE(resumedAt, 0u);
        // One frame of slack, because the wait adds up float time steps and may cross 1.2 seconds
        // a frame early or late.
        EXPECT_NEAR(static_cast<double>(resumedAt - startedAt), c.resumesAfter, 1.0);
    } else {
        EXPECT_EQ(resumedAt, 0u);
    }

    engine.setTimeScale(1.0f);
    // Longer than the 72 frames a full wait needs. A frozen wait therefore completes now, while
    // one that has already resumed gets the chance to wrongly do so again.
    frames(100);
    EXPECT_EQ(journal.count("waiter.ping"), 1) << "resumes exactly once, also after a thaw";
}

// The frozen rows run 10000 frames, about 139 times the normal wait, so the scale need not be zero
// but must be small enough that this many frames stay under 1.2 seconds.
INSTANTIATE_TEST_SUITE_P(
    Scales, WaitTimingTest,
    ::testing::Values(TimingCase{"SequenceAtFullSpeed", 1.0f, Waiter::Sequence, 100, 72},
                      TimingCase{"SequenceFrozen", kFrozenScale, Waiter::Sequence, 10000, 0},
                      TimingCase{"DelayedCallAtFullSpeed", 1.0f, Waiter::DelayedCall, 100, 72},
                      TimingCase{"DelayedCallFrozen", kFrozenScale, Waiter::DelayedCall, 10000, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SequenceTest, NextFrameResumesOnTheNextFrameAtAnyScale) {
    for (const float scale : {1.0f, kFrozenScale}) {
        SCOPED_TRACE(scale);
        // A new engine for each scale, so that frame numbers start from 1 again and both rounds
        // expect the same list.
        Engine local;
        std::vector<std::uint64_t> resumedIn;
        local.addScene(0, "Scene", [&](Engine& e) {
            Probe& p = e.createObject("p").add<Probe>(journal, "p");
            p.whenStarted = [&] {
                p.startSequence(
                    everyFrame(3, [&](int) { resumedIn.push_back(local.time().frame); }));
            };
        });
        local.setTimeScale(scale);
        local.loadScene(0);
        // Carries out the request without running a frame, so the first runFrame below is frame 1.
        local.applyPendingLoad();
        for (int i = 0; i < 6; ++i) local.runFrame(kFrame);
        // Started in frame 1, the sequence first resumes in frame 2, not in its own frame. Three
        // steps end it at frame 4, and the remaining two frames show that no further step follows.
        EXPECT_THAT(resumedIn, ElementsAre(2u, 3u, 4u));
        EXPECT_EQ(local.runningSequences(), 0u);
    }
}

TEST_F(SequenceTest, DelayedCallRunsOnceAndNeverForADestroyedOwner) {
    scene(0, "Scene", [this] {
        // Both probes make the same call, so the one that stays proves that the call would have
        // come due.
        for (const char* name : {"stays", "goes"}) {
            Probe& p = probe(name);
            p.whenStarted = [&p] { p.callLater("Probe.Ping", 0.5f); };
        }
    });
    startOn(0);
    // The call needs about 30 frames, so it is still pending when its owner is destroyed.
    frames(10);
    engine.destroy(*engine.findObject("goes"));
    frames(100);
    EXPECT_EQ(journal.count("stays.ping"), 1);
    EXPECT_EQ(journal.count("goes.ping"), 0);
}

TEST_F(SequenceTest, DelayedCallOfAnUnknownOperationLogsOneError) {
    scene(0, "Scene", [this] {
        Probe& p = probe("p");
        // The name is looked up when the call falls due, so the mistake appears in the log and not
        // as an exception in the caller.
        p.whenStarted = [&p] { p.callLater("Probe.Nope", 0.f); };
    });
    startOn(0);
    EXPECT_NO_THROW(frames(3));
    const auto lines = engine.log().all();
    // Three frames but a single line: a failed call is dropped, not tried again.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "delayed call failed: no operation Probe.Nope");
}

// The parameters are pointers that the coroutine keeps across its waits, so the journal and the
// engine must outlive it. Each stamp adds the current frame number, as in "inner.next@3".
Sequence innerSequence(Journal* journal, Engine* engine) {
    auto stamp = [=](const char* what) {
        journal->add(std::string(what) + "@" + std::to_string(engine->time().frame));
    };
    stamp("inner.begin");
    co_await NextFrame{};
    stamp("inner.next");
    co_await WaitSeconds{0.5f};
    stamp("inner.end");
}

Sequence outerSequence(Probe* owner, Journal* journal, Engine* engine) {
    auto stamp = [=](const char* what) {
        journal->add(std::string(what) + "@" + std::to_string(engine->time().frame));
    };
    co_await NextFrame{};
    stamp("outer.before");
    // Starts a sequence while this one is being resumed, so the engine's collection of sequences
    // grows in the middle of its own pass.
    owner->startSequence(innerSequence(journal, engine));
    stamp("outer.after");
    co_await NextFrame{};
    stamp("outer.end");
}

TEST_F(SequenceTest, SequenceStartedInsideASequenceRunsToItsFirstWaitAtOnce) {
    scene(0, "Scene", [this] {
        Probe& p = probe("p");
        p.whenStarted = [this, &p] { p.startSequence(outerSequence(&p, &journal, &engine)); };
    });
    startOn(0);
    journal.clear();
    frames(40);
    // Only stamped lines contain '@'; this drops the probe's own lines, such as "p.frame".
    std::vector<std::string> stamps;
    for (const auto& line : journal.lines)
        if (line.find('@') != std::string::npos) stamps.push_back(line);
    // In frame 2 the inner sequence runs up to its first wait before the outer one continues. It
    // is not resumed again in that frame: its next step comes in frame 3, and half a second, or 30
    // frames, later it ends in frame 33.
    EXPECT_THAT(stamps, ElementsAre("outer.before@2", "inner.begin@2", "outer.after@2",
                                    "outer.end@3", "inner.next@3", "inner.end@33"));
    EXPECT_EQ(engine.runningSequences(), 0u);
}

TEST_F(SequenceTest, NestedSequenceEndsWithItsOwner) {
    scene(0, "Scene", [this] {
        Probe& p = probe("p");
        p.whenStarted = [this, &p] { p.startSequence(outerSequence(&p, &journal, &engine)); };
    });
    startOn(0);
    // The outer sequence ended in frame 3, so the one still running was started from inside it and
    // belongs to the same probe.
    frames(4);
    ASSERT_EQ(engine.runningSequences(), 1u) << "the inner one waits its half second";
    engine.destroy(*engine.findObject("p"));
    // No frame runs in between: destroying the owner ends its sequences at once.
    EXPECT_EQ(engine.runningSequences(), 0u);
    journal.clear();
    frames(60);
    EXPECT_FALSE(journal.has("inner.end@33"));
}

Sequence failAfterAFrame() {
    co_await NextFrame{};
    throw std::runtime_error("sequence broke");
}

Sequence failAtOnce() {
    throw std::runtime_error("sequence broke at once");
    // Never reached, but the keyword makes this function a coroutine, so the exception is thrown
    // inside the sequence and not by an ordinary function.
    co_return;
}

// The exception lines the log holds, in order.
std::vector<std::string> exceptionLines(Engine& engine) {
    std::vector<std::string> lines;
    for (const auto& l : engine.log().all())
        if (l.level == LogLevel::Exception) lines.push_back(l.text);
    return lines;
}

TEST_F(SequenceTest, FailingSequenceEndsWithOneLineAndTheFrameGoesOn) {
    int ticks = 0;
    scene(0, "Scene", [&] {
        Probe& p = probe("p");
        p.whenStarted = [&] {
            p.startSequence(everyFrame(100, [&](int) { ++ticks; }));
            p.startSequence(failAfterAFrame());
        };
    });
    startOn(0);
    frames(1);
    ASSERT_EQ(engine.runningSequences(), 2u);
    // The failing sequence throws in frame 2, and its exception must not leave the frame.
    EXPECT_NO_THROW(frames(1));
    EXPECT_EQ(engine.runningSequences(), 1u);
    EXPECT_NO_THROW(frames(5));
    // The ticking sequence starts in frame 1 and ticks in frames 2 to 7, so it misses none, not
    // even the frame of the failure.
    EXPECT_EQ(ticks, 6);
    EXPECT_EQ(exceptionLines(engine),
              std::vector<std::string>{std::string("sequence broke (in ") +
                                       engine.findByClass<Probe>()->className() + ")"});

    // The owner now has one live sequence and one that has already ended; its destruction must
    // cope with both.
    engine.destroy(*engine.findObject("p"));
    EXPECT_EQ(engine.runningSequences(), 0u);
    EXPECT_NO_THROW(frames(2));
}

TEST_F(SequenceTest, SequenceFailingBeforeItsFirstWaitEndsAtStart) {
    scene(0, "Scene", [this] { probe("p"); });
    startOn(0);
    frames(1);
    auto* p = engine.findByClass<Probe>();
    // The exception is raised during this very call, so it is logged here and does not reach the
    // caller.
    EXPECT_NO_THROW(p->startSequence(failAtOnce()));
    EXPECT_EQ(engine.runningSequences(), 0u);
    EXPECT_EQ(exceptionLines(engine).size(), 1u);
    // The failure leaves the owner usable: a later sequence is started and counted as usual.
    p->startSequence(everyFrame(2, [](int) {}));
    EXPECT_EQ(engine.runningSequences(), 1u);
    engine.destroy(p->object());
    EXPECT_EQ(engine.runningSequences(), 0u);
    EXPECT_NO_THROW(frames(3));
}

TEST_F(SequenceTest, FailingDelayedCallEndsWithOneLineAndTheOthersStillRun) {
    scene(0, "Scene", [&] {
        Probe& p = probe("p");
        p.whenStarted = [&p] {
            // The failing call is requested first, so the second shows that the remaining due
            // calls still run.
            p.callLater("Probe.Fail", 0.f);
            p.callLater("Probe.Ping", 0.f);
        };
    });
    startOn(0);
    EXPECT_NO_THROW(frames(2));
    EXPECT_TRUE(journal.has("p.ping"));
    // The text is the exception's message followed by the class name of the owner, not its label.
    EXPECT_EQ(exceptionLines(engine), std::vector<std::string>{"p failed (in Probe)"});
}

}  // namespace
}  // namespace parkade::test
