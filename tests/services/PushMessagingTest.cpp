/*
 * Checks two services that call their handlers on a worker thread: push notifications, which are
 * handed over without any frame being ended, and messaging, whose tokens and messages wait for
 * endFrame(). In both, the test first waits with awaitHandOver() and then reads the Recorder, so a
 * missing entry means the handler was not called. The messaging fixture adds the frame number to
 * what it collects.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Recorder.h"
#include "platform/services/MessagingService.h"
#include "platform/services/PushService.h"

namespace parkade::services {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(PushService, InitialisationTakesEffectAtEndInitAndOpenedRunsOffTheMainThread) {
    PushService push;
    testing::Recorder recorder;
    push.simulateNotificationOpened("too early");
    auto init = push.startInit("pushApp");
    init.handleNotificationOpened([&](const std::string& text) { recorder.add("first " + text); });
    // The handler is registered but endInit() has not run yet, so this one is dropped, not kept
    // for later.
    push.simulateNotificationOpened("still too early");
    init.endInit();
    push.setInFocusDisplaying(InFocusDisplay::Notification);
    push.simulateNotificationOpened("opened");

    // A second initialisation replaces the first handler: the notification that follows reaches
    // only the second one.
    push.startInit("pushApp2")
        .handleNotificationOpened([&](const std::string& text) { recorder.add("second " + text); })
        .endInit();
    push.simulateNotificationOpened("again");
    push.awaitHandOver();

    EXPECT_THAT(recorder.take(), ElementsAre("first opened", "second again"));
    EXPECT_EQ(recorder.onMainThread(), 0);
    EXPECT_EQ(push.initCount(), 2);
    EXPECT_EQ(push.appId(), "pushApp2");
    EXPECT_EQ(push.inFocusDisplaying(), InFocusDisplay::Notification);
}

// Drives messaging the way the frame loop drives Prime.
class MessagingTest : public ::testing::Test {
protected:
    explicit MessagingTest(const MessagingStandIn& config = {}) : messaging(config) {}

    // Returns the events of these frames, each with its number. Numbering goes on from the
    // previous call, so after run(2) the next run starts with frame 3.
    std::vector<std::string> run(int frames) {
        std::vector<std::string> out;
        for (int i = 0; i < frames; ++i) {
            messaging.endFrame(++frame_);
            messaging.awaitHandOver();
            for (auto& e : recorder.take()) out.push_back(std::to_string(frame_) + " " + e);
        }
        return out;
    }
    void subscribeToken(const std::string& name) {
        messaging.subscribeTokenReceived(
            [this, name](const MessagingService& sender, const std::string& token) {
                // Compares addresses, so a handler given a copy or another service shows up as a
                // mismatch in the entry.
                recorder.add(name + " " + token + (&sender == &messaging ? "" : " (wrong sender)"));
            });
    }

    MessagingService messaging;
    testing::Recorder recorder;

private:
    std::uint64_t frame_ = 0;
};

TEST_F(MessagingTest, EachTokenHandlerHearsTheTokenOnceAFrameAfterSubscribing) {
    subscribeToken("early");
    auto first = run(2);
    subscribeToken("late");  // during frame 3
    // Ends frames 3 to 7. The late handler subscribes in frame 3 and hears the token at 4; the
    // early one, served at 2, must not hear it again.
    auto second = run(5);
    EXPECT_THAT(first, ElementsAre("2 early stand-in-token"));
    EXPECT_THAT(second, ElementsAre("4 late stand-in-token"));
    EXPECT_EQ(recorder.onMainThread(), 0);
}

TEST_F(MessagingTest, MessagesReachEverySubscriberAtTheEndOfTheFrame) {
    messaging.subscribeMessageReceived(
        [this](const MessagingService&, const std::string& from) { recorder.add("a " + from); });
    messaging.subscribeMessageReceived(
        [this](const MessagingService&, const std::string& from) { recorder.add("b " + from); });
    messaging.simulateMessage("sender-1");
    EXPECT_THAT(run(2), ElementsAre("1 a sender-1", "1 b sender-1"));
}

TEST(Messaging, EmptyTokenIsNeverDeliveredAndTheDelayIsConfigurable) {
    testing::Recorder recorder;
    MessagingService none(MessagingStandIn{"", 1});
    MessagingService slow(MessagingStandIn{"tok", 3});
    auto handler = [&](const MessagingService&, const std::string& token) { recorder.add(token); };
    none.subscribeTokenReceived(handler);
    slow.subscribeTokenReceived(handler);
    for (std::uint64_t f = 1; f <= 3; ++f) {
        none.endFrame(f);
        slow.endFrame(f);
    }
    none.awaitHandOver();
    slow.awaitHandOver();
    // With a delay of 3, a handler subscribed in frame 1 is due at 1 + 3 = 4, so nothing has come
    // by frame 3.
    EXPECT_THAT(recorder.take(), IsEmpty());
    slow.endFrame(4);
    slow.awaitHandOver();
    EXPECT_THAT(recorder.take(), ElementsAre("tok"));
}

}  // namespace
}  // namespace parkade::services
