/*
 * Drives a VistaNetwork frame by frame and checks which listener calls come out, in what order and
 * in which frame. A recording listener turns each call into a line that starts with the frame
 * number, so one comparison covers both order and timing. The fixture's run() sets that number
 * before it calls onFrame, and calls() hands over the lines so far and empties the list, which
 * lets a test drop the ready lines before the part it is about. The timed video test builds its
 * own network for each frame rate and passes a clock along with the frame number.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/services/AdNetworkError.h"
#include "platform/services/VistaNetwork.h"

namespace parkade::services {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Writes down every listener call with the frame it came in.
class RecordingListener : public VistaListener {
public:
    // The callbacks carry no frame number, so whoever drives the network must set this before
    // onFrame; otherwise lines are stamped with the old value.
    std::uint64_t frame = 0;
    std::vector<std::string> calls;

    void OnVistaAdsReady(const std::string& p) override { add("ready " + p); }
    void OnVistaAdsDidError(const std::string& m) override { add("error " + m); }
    void OnVistaAdsDidStart(const std::string& p) override { add("start " + p); }
    void OnVistaAdsDidFinish(const std::string& p, ShowResult r) override {
        add("finish " + p + " " + showResultName(r));
    }

private:
    // In frame 1, "ready default" is stored as "1 ready default".
    void add(const std::string& text) { calls.push_back(std::to_string(frame) + " " + text); }
};

// Calls onFrame at the start of each frame, as the frame loop does; calls made before run()
// belong to frame frame().
class VistaTest : public ::testing::Test {
protected:
    // Sets the listener but does not initialise, so a test can still change readiness or show too
    // early first.
    explicit VistaTest(const VistaStandIn& config = {}) : vista(config) {
        vista.setListener(&listener);
    }
    void run(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            // Numbers start at 1 and carry on between calls: run() followed by run(4) plays frame
            // 1, then frames 2 to 5. The listener gets the number first because its calls arrive
            // inside onFrame.
            listener.frame = ++frame_;
            vista.onFrame(frame_);
        }
    }
    // Leaves an empty list behind, so the next check sees only newer lines.
    std::vector<std::string> calls() { return std::exchange(listener.calls, {}); }

    // Declared before vista, so it exists before the network is given its address and is destroyed
    // after it.
    RecordingListener listener;
    VistaNetwork vista;

private:
    std::uint64_t frame_ = 0;
};

TEST_F(VistaTest, InitialisationAnnouncesReadyPlacementsAtTheNextFrame) {
    EXPECT_FALSE(vista.isReady("rewardedVideo")) << "nothing is ready before initialisation";
    vista.initialize("game", false);
    EXPECT_TRUE(vista.isReady("rewardedVideo"));
    EXPECT_TRUE(vista.isReady("default"));
    EXPECT_FALSE(vista.isReady("other"));
    EXPECT_THAT(calls(), IsEmpty()) << "the listener is called from onFrame only";
    run();
    EXPECT_THAT(calls(), ElementsAre("1 ready default", "1 ready rewardedVideo"));
    // A second initialisation changes nothing: no placement is announced again and the first game
    // id stays.
    vista.initialize("again", true);
    run();
    EXPECT_THAT(calls(), IsEmpty());
    EXPECT_EQ(vista.gameId(), "game");
}

struct VistaOutcomeCase {
    ShowResult outcome;
    // The whole expected line, frame number included.
    const char* finish;
};

// GoogleTest finds this by argument-dependent lookup and prints the outcome's name for a failing
// case instead of its raw bytes.
void PrintTo(const VistaOutcomeCase& c, std::ostream* os) {
    *os << showResultName(c.outcome);
}

class VistaOutcomeTest : public VistaTest,
                         public ::testing::WithParamInterface<VistaOutcomeCase> {};

TEST_P(VistaOutcomeTest, ShowStartsNextFrameAndFinishesWithTheOutcomeSetAtTheShow) {
    vista.initialize("game", false);
    run();
    calls();
    vista.setOutcome(GetParam().outcome);
    vista.show("rewardedVideo");  // during frame 1
    // Switches to a different outcome after the show. If the network read the outcome only when
    // finishing, the last line would name this one and the test would fail.
    vista.setOutcome(GetParam().outcome == ShowResult::Finished ? ShowResult::Skipped
                                                                : ShowResult::Finished);
    // The video counts as on screen from the show itself, a frame before the listener hears of the
    // start.
    EXPECT_EQ(vista.onScreen().size(), 1u);
    // Plays frames 2 to 5: the start falls in 2 and the finish in 3, and the other two prove that
    // nothing follows.
    run(4);
    EXPECT_THAT(calls(), ElementsAre("2 start rewardedVideo", GetParam().finish));
    EXPECT_EQ(vista.shows("rewardedVideo"), 1);
    EXPECT_TRUE(vista.onScreen().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, VistaOutcomeTest,
    ::testing::Values(VistaOutcomeCase{ShowResult::Finished, "3 finish rewardedVideo finished"},
                      VistaOutcomeCase{ShowResult::Skipped, "3 finish rewardedVideo skipped"},
                      VistaOutcomeCase{ShowResult::Failed, "3 finish rewardedVideo failed"}));

TEST_F(VistaTest, ShowingAPlacementThatIsNotReadyFinishesFailedWithoutStarting) {
    vista.initialize("game", false);
    vista.setReady("default", false);
    run();
    calls();
    vista.show("default");
    // An unknown name gets the same failed finish as a known placement that is not ready, whereas
    // setReady throws for one.
    vista.show("nonsense");
    run(3);
    EXPECT_THAT(calls(), ElementsAre("2 finish default failed", "2 finish nonsense failed"));
    EXPECT_EQ(vista.shows("default"), 0);
}

TEST_F(VistaTest, ShowBeforeInitialisationReportsAnError) {
    vista.show("rewardedVideo");
    // One frame would deliver the error; the other two show that it comes once and that no finish
    // follows it.
    run(3);
    EXPECT_THAT(calls(), ElementsAre("1 error Vista is not initialized"));
}

TEST_F(VistaTest, BecomingReadyIsAnnouncedGoingEmptyIsNot) {
    VistaStandIn config;
    config.defaultPlacement.ready = false;
    // A separate network, because the fixture's own was already built with the default
    // configuration.
    VistaNetwork network(config);
    network.setListener(&listener);
    network.initialize("game", false);
    // Called directly rather than through run(), so listener.frame stays 0 and both expected lines
    // begin with 0.
    network.onFrame(1);
    EXPECT_FALSE(network.isReady("default"));
    network.setReady("default", true);
    network.setReady("rewardedVideo", false);
    network.onFrame(2);
    EXPECT_THAT(calls(), ElementsAre("0 ready rewardedVideo", "0 ready default"));
    EXPECT_THROW(network.setReady("other", true), std::invalid_argument);
}

TEST_F(VistaTest, ThrowingNetworkFailsReadyAndShow) {
    vista.initialize("game", false);
    vista.setThrows(true);
    EXPECT_THROW(vista.isReady("rewardedVideo"), AdNetworkError);
    EXPECT_THROW(vista.show("rewardedVideo"), AdNetworkError);
    vista.setThrows(false);
    EXPECT_TRUE(vista.isReady("rewardedVideo"));
    // A show that threw is not counted.
    EXPECT_EQ(vista.shows("rewardedVideo"), 0);
}

TEST_F(VistaTest, ListenerMayShowAgainFromItsFinishCall) {
    struct Chaining : RecordingListener {
        VistaNetwork* network = nullptr;
        void OnVistaAdsDidFinish(const std::string& p, ShowResult r) override {
            RecordingListener::OnVistaAdsDidFinish(p, r);
            // Only the first placement chains. Without this condition the finish of "default"
            // would show it again, and the sequence would not end.
            if (p == "rewardedVideo") network->show("default");
        }
    } chaining;
    chaining.network = &vista;
    vista.setListener(&chaining);
    vista.initialize("game", false);
    vista.show("rewardedVideo");
    // Steps the frames by hand because run() stamps the fixture's listener, not this one. The show
    // made before frame 1 starts in 1 and finishes in 2; the one made inside that finish starts in
    // 3 and finishes in 4.
    for (std::uint64_t f = 1; f <= 6; ++f) {
        chaining.frame = f;
        vista.onFrame(f);
    }
    EXPECT_THAT(chaining.calls,
                ElementsAre("1 ready default", "1 ready rewardedVideo", "1 start rewardedVideo",
                            "2 finish rewardedVideo finished", "3 start default",
                            "4 finish default finished"));
    EXPECT_EQ(vista.shows("default"), 1);
    vista.resetCounters();
    EXPECT_EQ(vista.shows("rewardedVideo"), 0);
}

}  // namespace
}  // namespace parkade::services

namespace parkade::services {
namespace {

TEST_F(VistaTest, ASkipByThePlayerFinishesAsSkippedOnceWhateverTheOutcome) {
    vista.initialize("game", false);
    run();
    calls();
    EXPECT_FALSE(vista.skipShown()) << "nothing on screen";
    vista.show("rewardedVideo");  // during frame 1, to finish as set: finished
    ASSERT_EQ(vista.onScreen().size(), 1u);
    EXPECT_TRUE(vista.onScreen()[0].skippable);
    run();
    // Skipped during frame 2, but reported in frame 3, since the listener is called only from
    // onFrame.
    EXPECT_TRUE(vista.skipShown());
    EXPECT_TRUE(vista.onScreen().empty());
    // Goes well past the frame of the normal finish, so a second finish line would show up here.
    run(4);
    EXPECT_THAT(calls(), ElementsAre("2 start rewardedVideo", "3 finish rewardedVideo skipped"));
}

// A video with a length in seconds finishes in the first frame whose clock has reached it, at
// any frame rate.
TEST(VistaTimedVideo, FinishesByTheClockAtEveryFrameRate) {
    for (const double hz : {30.0, 60.0, 144.0}) {
        SCOPED_TRACE(hz);
        RecordingListener listener;
        VistaNetwork vista;
        vista.setListener(&listener);
        vista.setAdLength({2, 15.0});
        const double dt = 1.0 / hz;
        std::uint64_t frame = 1;
        double clock = 0;
        vista.initialize("game", false);
        vista.onFrame(frame, clock);
        vista.show("rewardedVideo");
        const double shownAt = clock;
        // Four lines are the two ready calls, the start and the finish. The clock limit ends the
        // loop if the finish never comes.
        while (listener.calls.size() < 4 && clock < 30) {
            listener.frame = ++frame;
            vista.onFrame(frame, clock += dt);
        }
        ASSERT_EQ(listener.calls.back(), std::to_string(frame) + " finish rewardedVideo finished");
        // The small allowance covers rounding from adding dt hundreds of times.
        EXPECT_GE(clock - shownAt, 15.0 - 1e-9);
        // Less than one frame late: at 30 Hz the finish must come before about 15.033 seconds.
        EXPECT_LT(clock - shownAt, 15.0 + dt);
    }
}

}  // namespace
}  // namespace parkade::services
