/*
 * Steps the Prime ad network frame by frame and checks which events come out, at which frame and
 * in which order. A test calls the ads, ends a frame with endFrame() and waits in awaitHandOver()
 * until the worker thread has run the handlers. The handlers write short texts into a Recorder,
 * and the fixture's run() moves these into a timeline with the frame number in front, such as "2
 * interstitial0.loaded". A call belongs to the frame that ends next, so latencies and closing
 * times count from there. Tests that need a real clock, a throwing handler or a network destroyed
 * early call endFrame() themselves.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "Recorder.h"
#include "platform/services/AdNetworkError.h"
#include "platform/services/PrimeNetwork.h"

namespace parkade::services {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Drives Prime the way the frame loop does and writes down, per frame, the events handed over.
// Calls made before run() belong to frame frame() + 1.
class PrimeTest : public ::testing::Test {
protected:
    // The network takes its configuration when it is built, so a derived fixture has to pass its
    // own up through here.
    explicit PrimeTest(const PrimeStandIn& config = {}) : prime(config) {}

    // The order matters: endFrame() releases the events due, awaitHandOver() waits until their
    // handlers have run, and only then does take() collect them. Without the wait an event could
    // be stamped with a later frame.
    void run(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            prime.endFrame(++frame_);
            prime.awaitHandOver();
            for (auto& event : recorder.take())
                timeline_.push_back(std::to_string(frame_) + " " + event);
        }
    }
    // Hands over the list and leaves it empty, so a second check in the same test sees only what
    // happened since the first.
    std::vector<std::string> timeline() { return std::exchange(timeline_, {}); }
    std::uint64_t frame() const { return frame_; }

    // Subscribes to the four interstitial events and returns the same ad, so that a creation call
    // can be wrapped in it. The placement name is copied into each handler, which keeps the texts
    // of several ads apart.
    Interstitial& watched(Interstitial& ad) {
        const std::string p = ad.placement();
        ad.subscribeLoaded([this, p] { recorder.add(p + ".loaded"); });
        ad.subscribeFailedToLoad(
            [this, p](const std::string& m) { recorder.add(p + ".failed " + m); });
        ad.subscribeOpening([this, p] { recorder.add(p + ".opening"); });
        ad.subscribeClosed([this, p] { recorder.add(p + ".closed"); });
        return ad;
    }
    RewardedVideo& watched(RewardedVideo& video) {
        video.subscribeLoaded([this] { recorder.add("rewarded.loaded"); });
        video.subscribeFailedToLoad(
            [this](const std::string& m) { recorder.add("rewarded.failed " + m); });
        video.subscribeOpening([this] { recorder.add("rewarded.opening"); });
        video.subscribeStarted([this] { recorder.add("rewarded.started"); });
        // The amount is cut to an int because std::to_string on a double would write 7 as
        // 7.000000.
        video.subscribeRewarded([this](const std::string& type, double amount) {
            recorder.add("rewarded.rewarded " + type + " " +
                         std::to_string(static_cast<int>(amount)));
        });
        video.subscribeClosed([this] { recorder.add("rewarded.closed"); });
        return video;
    }

    PrimeNetwork prime;
    testing::Recorder recorder;

private:
    std::uint64_t frame_ = 0;
    std::vector<std::string> timeline_;
};

// Loads: fill and latency per placement, from the configuration.
struct LoadCase {
    bool fill;
    // Frames between the call and its completion. A load called in frame 1 completes at the end of
    // frame 1 with latency 0, and at frame 5 with latency 4.
    int latency;
    std::string expected;  // the only event, with the frame it is raised at
};

// GoogleTest finds this by its argument type and uses it to describe the case in its output; it
// has to stay in the same namespace as LoadCase.
void PrintTo(const LoadCase& c, std::ostream* os) {
    *os << "fill " << c.fill << ", latency " << c.latency;
}

class PrimeLoadTest : public PrimeTest, public ::testing::WithParamInterface<LoadCase> {
protected:
    // Static because it runs while the base class argument is being evaluated, before any part of
    // the object exists. GetParam() is static as well, so it can already be read here.
    static PrimeStandIn config() {
        PrimeStandIn c;
        c.interstitial0 = {GetParam().fill, GetParam().latency};
        return c;
    }
    PrimeLoadTest() : PrimeTest(config()) {}
};

TEST_P(PrimeLoadTest, CompletesAfterItsLatencyWithLoadedOrNoFill) {
    auto& ad = watched(prime.createInterstitial("unit"));
    ad.loadAd({});
    // Ends at frame number latency, one short of the completing frame 1 + latency. With latency 0
    // no frame runs, and the ad is checked straight after the call.
    run(GetParam().latency);
    EXPECT_FALSE(ad.isLoaded()) << "not before its latency has passed";
    run(1);
    EXPECT_EQ(ad.isLoaded(), GetParam().fill);
    // Five more frames would bring out a repeated event; the timeline must still hold exactly one.
    run(5);
    EXPECT_THAT(timeline(), ElementsAre(GetParam().expected));
    EXPECT_EQ(prime.loads("interstitial0"), 1);
}

INSTANTIATE_TEST_SUITE_P(FillAndLatency, PrimeLoadTest,
                         ::testing::Values(LoadCase{true, 0, "1 interstitial0.loaded"},
                                           LoadCase{true, 1, "2 interstitial0.loaded"},
                                           LoadCase{true, 4, "5 interstitial0.loaded"},
                                           LoadCase{false, 1, "2 interstitial0.failed No fill"},
                                           LoadCase{false, 3, "4 interstitial0.failed No fill"}));

TEST_F(PrimeTest, InterstitialsAreNumberedInCreationOrderAndUseTheirOwnFill) {
    auto& first = watched(prime.createInterstitial("a"));
    auto& second = watched(prime.createInterstitial("b"));
    EXPECT_EQ(first.placement(), "interstitial0");
    EXPECT_EQ(second.placement(), "interstitial1");
    // Only the second placement loses its fill. Both loads use the default latency of 1, so both
    // end at frame 2, in the order they were called.
    prime.setFill("interstitial1", false);
    first.loadAd({});
    second.loadAd({});
    run(2);
    EXPECT_THAT(timeline(),
                ElementsAre("2 interstitial0.loaded", "2 interstitial1.failed No fill"));
    EXPECT_TRUE(first.isLoaded());
    EXPECT_FALSE(second.isLoaded());
}

TEST_F(PrimeTest, FillIsTakenWhenTheLoadStarts) {
    auto& ad = watched(prime.createInterstitial("unit"));
    ad.loadAd({});
    // The fill is switched after each load call. The first load started with fill and the second
    // without, and neither may pick up the value set later.
    prime.setFill("interstitial0", false);
    ad.loadAd({});
    prime.setFill("interstitial0", true);
    run(2);
    EXPECT_THAT(timeline(),
                ElementsAre("2 interstitial0.loaded", "2 interstitial0.failed No fill"));
    EXPECT_TRUE(ad.isLoaded()) << "a failed load must not drop the ad an earlier one brought";
}

TEST_F(PrimeTest, EveryHandlerHearsEachEventOnceOffTheMainThread) {
    auto& ad = prime.createInterstitial("unit");
    // A second subscription adds to the first and does not replace it; handlers run in the order
    // they subscribed.
    ad.subscribeLoaded([this] { recorder.add("first"); });
    ad.subscribeLoaded([this] { recorder.add("second"); });
    ad.loadAd({});
    run(3);
    EXPECT_THAT(timeline(), ElementsAre("2 first", "2 second"));
    EXPECT_EQ(recorder.onMainThread(), 0);
}

TEST_F(PrimeTest, ShownInterstitialOpensThenClosesTwoFramesLaterAndIsSpent) {
    auto& ad = watched(prime.createInterstitial("unit"));
    // Puts an ad in place directly, with no load and no latency, so the timeline holds only what
    // show() causes.
    prime.setLoaded("interstitial0", true);
    run(3);
    EXPECT_THAT(timeline(), IsEmpty()) << "setLoaded raises no event";
    ASSERT_TRUE(ad.isLoaded());

    ad.show();  // frame 4
    EXPECT_FALSE(ad.isLoaded());
    ASSERT_EQ(prime.onScreen().size(), 1u);
    // Shown in frame 4 with the default length of 2 frames: 4 + 2 = 6.
    EXPECT_EQ(prime.onScreen()[0].closesAtFrame, 6u);
    ad.show();  // spent: nothing
    // Runs frames 4 to 8, past the close at 6, so a second opening or close would be seen.
    run(5);
    EXPECT_THAT(timeline(), ElementsAre("4 interstitial0.opening", "6 interstitial0.closed"));
    EXPECT_EQ(prime.shows("interstitial0"), 1);
    EXPECT_TRUE(prime.onScreen().empty());
}

// An ad with a length in seconds closes when the frame loop's clock passes it, whatever the frame
// rate, and its countdown reads the seconds left (rounded up) on the way.
TEST(PrimeTimedAd, ClosesByTheClockAtEveryFrameRate) {
    for (const double hz : {30.0, 60.0, 75.0, 144.0}) {
        SCOPED_TRACE(hz);
        PrimeNetwork prime;
        // Sets both 2 frames and 8 seconds. The seconds must win: at 30 Hz, two frames would be
        // over after less than 0.1 s.
        prime.setAdLength({2, 8.0});
        auto& ad = prime.createInterstitial("unit");
        // Written by the handler on the worker thread and read here only after awaitHandOver() has
        // returned.
        bool closed = false;
        ad.subscribeClosed([&] { closed = true; });
        prime.setLoaded("interstitial0", true);
        const double dt = 1.0 / hz;
        std::uint64_t frame = 1;
        // The first frame ends at clock dt, and the ad's 8 seconds count from there, so it is due
        // at dt + 8.
        double clock = dt;
        ad.show();
        prime.endFrame(frame, clock);
        prime.awaitHandOver();
        ASSERT_EQ(prime.onScreen().size(), 1u);
        EXPECT_EQ(countdownSeconds(prime.onScreen()[0], frame, clock), 8);
        std::vector<int> countdowns;
        // The limit of 20 seconds ends the loop if the close never comes; the checks after it then
        // fail instead of the test hanging.
        while (!closed && clock < 20) {
            countdowns.push_back(countdownSeconds(prime.onScreen().at(0), frame, clock));
            prime.endFrame(++frame, clock += dt);
            prime.awaitHandOver();
        }
        // Adding dt over and over gathers rounding error, which can push the close one frame late.
        // The tolerance is therefore one frame and a little more, about 0.034 s at 30 Hz.
        EXPECT_NEAR(clock, dt + 8.0, dt * 1.01) << "closed at the frame that reaches 8 s";
        EXPECT_TRUE(prime.onScreen().empty());
        // Every whole second from 8 down to 1 is shown, in order, none skipped.
        countdowns.erase(std::unique(countdowns.begin(), countdowns.end()), countdowns.end());
        // Only equal neighbours were merged, so a countdown that jumped back, such as 8 7 8, would
        // still show here.
        EXPECT_THAT(countdowns, ElementsAre(8, 7, 6, 5, 4, 3, 2, 1));
    }
}

TEST_F(PrimeTest, ShowingAnInterstitialThatIsNotLoadedDoesNothing) {
    auto& ad = watched(prime.createInterstitial("unit"));
    ad.show();
    run(5);
    EXPECT_THAT(timeline(), IsEmpty());
    // A show without an ad to show is not counted either.
    EXPECT_EQ(prime.shows("interstitial0"), 0);
}

TEST_F(PrimeTest, CountersCountSinceTheLastReset) {
    auto& ad = prime.createInterstitial("unit");
    auto& video = prime.rewardedVideo();
    ad.loadAd({});
    ad.loadAd({});
    video.loadAd({}, "video");
    // With the default latency of 1 all three loads are complete after frame 2, so both shows
    // below have an ad and are counted.
    run(2);
    ad.show();
    video.show();
    EXPECT_EQ(prime.loads("interstitial0"), 2);
    EXPECT_EQ(prime.shows("interstitial0"), 1);
    EXPECT_EQ(prime.loads("rewarded"), 1);
    EXPECT_EQ(prime.shows("rewarded"), 1);
    prime.resetCounters();
    EXPECT_EQ(prime.loads("interstitial0"), 0);
    EXPECT_EQ(prime.shows("rewarded"), 0);
    ad.loadAd({});
    EXPECT_EQ(prime.loads("interstitial0"), 1);
    // An unknown placement name throws instead of reading as a count of 0, so a mistyped name
    // cannot pass for a quiet placement.
    EXPECT_THROW(prime.shows("interstitial7"), std::invalid_argument);
}

TEST_F(PrimeTest, ScenarioControlsMayNameAPlacementBeforeItIsCreated) {
    // The state is held under the placement's name, and the second interstitial created takes it
    // over as interstitial1.
    prime.setLoaded("interstitial1", true);
    prime.createInterstitial("a");
    auto& second = prime.createInterstitial("b");
    EXPECT_TRUE(second.isLoaded());
}

struct OutcomeCase {
    PrimeOutcome outcome;
    // Events from the show onward; the test itself puts the load event, common to both cases, in
    // front.
    std::vector<std::string> expected;
};

void PrintTo(const OutcomeCase& c, std::ostream* os) {
    *os << primeOutcomeName(c.outcome);
}

class PrimeOutcomeTest : public PrimeTest, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(PrimeOutcomeTest, ShownVideoReportsItsOutcome) {
    auto& video = watched(prime.rewardedVideo());
    prime.setOutcome(GetParam().outcome);
    prime.setReward("coins", 7);
    video.loadAd({}, "video");
    run(2);
    video.show();  // frame 3
    // Switches to the opposite outcome while the video is on screen. If the outcome were read at
    // closing time, both cases would report the wrong events.
    prime.setOutcome(GetParam().outcome == PrimeOutcome::Rewarded ? PrimeOutcome::Closed
                                                                  : PrimeOutcome::Rewarded);
    run(5);
    auto expected = GetParam().expected;
    expected.insert(expected.begin(), "2 rewarded.loaded");
    EXPECT_EQ(timeline(), expected) << "the outcome is the one set when the video was shown";
    EXPECT_FALSE(video.isLoaded());
}

// Shown in frame 3 and closed at 3 + 2 = 5. The reward comes in the same frame as the close and
// before it.
INSTANTIATE_TEST_SUITE_P(RewardedOrClosedEarly, PrimeOutcomeTest,
                         ::testing::Values(OutcomeCase{PrimeOutcome::Rewarded,
                                                       {"3 rewarded.opening", "3 rewarded.started",
                                                        "5 rewarded.rewarded coins 7",
                                                        "5 rewarded.closed"}},
                                           OutcomeCase{PrimeOutcome::Closed,
                                                       {"3 rewarded.opening", "3 rewarded.started",
                                                        "5 rewarded.closed"}}));

TEST_F(PrimeTest, ThrowingNetworkFailsEveryAdCallUntilSwitchedOff) {
    auto& ad = prime.createInterstitial("unit");
    auto& video = prime.rewardedVideo();
    auto& banner = prime.createBannerView("b", {320, 50}, AdPosition::TopLeft);
    // Loaded before the network starts throwing, so the end of the test can show that the failed
    // calls left the ad in place.
    prime.setLoaded("interstitial0", true);
    prime.setThrows(true);
    EXPECT_THROW(ad.loadAd({}), AdNetworkError);
    EXPECT_THROW(ad.isLoaded(), AdNetworkError);
    EXPECT_THROW(ad.show(), AdNetworkError);
    EXPECT_THROW(video.loadAd({}, "v"), AdNetworkError);
    EXPECT_THROW(video.isLoaded(), AdNetworkError);
    EXPECT_THROW(video.show(), AdNetworkError);
    EXPECT_THROW(banner.loadAd({}), AdNetworkError);
    EXPECT_EQ(prime.loads("interstitial0"), 0) << "a call that throws starts nothing";
    prime.setThrows(false);
    EXPECT_TRUE(ad.isLoaded());
    ad.show();
    EXPECT_EQ(prime.shows("interstitial0"), 1);
}

TEST(PrimeConfig, ThrowsFromTheConfiguration) {
    PrimeStandIn config;
    config.throws = true;
    // Stands outside the EXPECT_THROW: a configuration that throws must still let the network be
    // built.
    PrimeNetwork throwing(config);
    EXPECT_THROW(throwing.rewardedVideo().isLoaded(), AdNetworkError);
}

TEST_F(PrimeTest, BannerIsVisibleOnShowEvenBeforeItLoads) {
    auto& banner = prime.createBannerView("b", {300, 250}, AdPosition::BottomLeft);
    banner.loadAd({});
    // Hiding and showing work at once and apart from loading: the banner is visible again while
    // its load is still pending until frame 2.
    banner.hide();
    EXPECT_FALSE(banner.visible());
    banner.show();
    EXPECT_TRUE(banner.visible());
    EXPECT_FALSE(banner.loaded());
    run(2);
    EXPECT_TRUE(banner.loaded());
    EXPECT_EQ(banner.size(), (AdSize{300, 250}));
    EXPECT_EQ(banner.position(), AdPosition::BottomLeft);

    prime.setFill("banner", false);
    auto& empty = prime.createBannerView("c", {320, 50}, AdPosition::Top);
    empty.loadAd({});
    run(3);
    EXPECT_FALSE(empty.loaded());
    // All banners share the one placement name, so the loads of both add up here.
    EXPECT_EQ(prime.loads("banner"), 2);
}

TEST_F(PrimeTest, CallLogKeepsTheStartUpOrder) {
    auto& banner = prime.createBannerView("bannerUnit", {320, 50}, AdPosition::TopLeft);
    banner.loadAd({});
    banner.hide();
    prime.createInterstitial("interUnit").loadAd({});
    prime.rewardedVideo().loadAd({}, "videoUnit");
    prime.initialize("app");
    EXPECT_TRUE(prime.isInitialized());
    // No frame has ended, so an entry is written when the call is made, not when a load completes.
    EXPECT_THAT(prime.calls(), ElementsAre("createBannerView bannerUnit 320x50 TopLeft",
                                           "banner.loadAd bannerUnit", "banner.hide bannerUnit",
                                           "createInterstitial interUnit", "interstitial0.loadAd",
                                           "rewarded.loadAd videoUnit", "initialize app"));
}

TEST_F(PrimeTest, HandlerFailureSurfacesAtTheHandOver) {
    auto& ad = prime.createInterstitial("unit");
    ad.subscribeLoaded([] { throw std::runtime_error("handler broke"); });
    ad.loadAd({});
    // Ends the frames directly, because run() would wait inside and let the exception escape
    // before the check. The load of frame 1 completes at frame 2.
    prime.endFrame(1);
    prime.endFrame(2);
    // What a handler throws on the worker is kept and thrown again on the thread that waits, then
    // forgotten.
    EXPECT_THROW(prime.awaitHandOver(), std::runtime_error);
    EXPECT_NO_THROW(prime.awaitHandOver()) << "reported once";
}

TEST(PrimeLifetime, DestroyingWithEventsPendingJoinsCleanly) {
    // Declared outside the loop so that it outlives each network, whose worker may still be
    // running handlers during destruction.
    testing::Recorder recorder;
    for (int round = 0; round < 20; ++round) {
        PrimeNetwork prime;
        for (int i = 0; i < 2; ++i) {
            auto& ad = prime.createInterstitial("unit");
            ad.subscribeLoaded([&recorder] {
                // Slows the worker down, so that events are likely still queued when the network
                // is destroyed.
                std::this_thread::sleep_for(std::chrono::microseconds(50));
                recorder.add("loaded");
            });
            ad.subscribeClosed([&recorder] { recorder.add("closed"); });
            // Leaves both kinds of work behind: the ad shown in frame 1 would close at frame 3,
            // which never ends, and the new load is due at frame 2.
            prime.setLoaded(ad.placement(), true);
            ad.show();
            ad.loadAd({});
        }
        prime.endFrame(1);
        prime.endFrame(2);  // loaded events queued on the worker, closes still scheduled
    }
    // Getting here without a crash or a hang is the result; how many handlers ran is left open.
    SUCCEED();
}

}  // namespace
}  // namespace parkade::services

namespace parkade::services {
namespace {

// The player's close or skip button: the ad ends at once, a video without its reward, and the
// end that was due later does not come a second time.
TEST_F(PrimeTest, ClosedByThePlayerAnAdEndsAtOnceAndOnlyOnce) {
    auto& ad = watched(prime.createInterstitial("unit"));
    auto& video = watched(prime.rewardedVideo());
    EXPECT_FALSE(prime.closeShown()) << "nothing on screen";
    prime.setLoaded("interstitial0", true);
    ad.show();  // frame 1
    ASSERT_EQ(prime.onScreen().size(), 1u);
    EXPECT_FALSE(prime.onScreen()[0].skippable) << "an interstitial has a close button";
    EXPECT_TRUE(prime.closeShown());
    EXPECT_FALSE(prime.closeShown()) << "a second press finds it closing";
    // Runs frames 1 to 4, past frame 3 where the ad would have closed by itself, so a second close
    // would appear.
    run(4);
    EXPECT_TRUE(prime.onScreen().empty());
    EXPECT_THAT(timeline(), ElementsAre("1 interstitial0.opening", "1 interstitial0.closed"));

    prime.setLoaded("rewarded", true);
    video.show();  // frame 5
    ASSERT_EQ(prime.onScreen().size(), 1u);
    EXPECT_TRUE(prime.onScreen()[0].skippable);
    // Ends frame 5, so the skip falls in frame 6, before the regular end at 5 + 2 = 7. The outcome
    // is still the default Rewarded, yet no reward may follow.
    run(1);
    EXPECT_TRUE(prime.closeShown());
    run(4);
    EXPECT_THAT(timeline(),
                ElementsAre("5 rewarded.opening", "5 rewarded.started", "6 rewarded.closed"))
        << "skipped: closed, never rewarded";
}

}  // namespace
}  // namespace parkade::services
