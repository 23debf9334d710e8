#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "platform/services/EventList.h"
#include "platform/services/FrameSchedule.h"
#include "platform/services/ServiceWorker.h"
#include "platform/services/StandInConfig.h"

namespace parkade::services {

// Stand-in for the cloud-messaging service. Subscriptions come from the main thread; handlers run
// on the service's own thread. Frame-driven like ad network Prime: what is due at frame N is
// raised during or after endFrame(N), and awaitHandOver() waits until it has been.
class MessagingService {
public:
    using TokenHandler =
        std::function<void(const MessagingService& sender, const std::string& token)>;
    using MessageHandler =
        std::function<void(const MessagingService& sender, const std::string& fromId)>;

    explicit MessagingService(const MessagingStandIn& config = {});
    ~MessagingService();
    MessagingService(const MessagingService&) = delete;
    MessagingService& operator=(const MessagingService&) = delete;

    // Each token handler hears the configured token once, tokenDelayFrames after subscribing
    // (never when the token is empty).
    void subscribeTokenReceived(TokenHandler handler);
    void subscribeMessageReceived(MessageHandler handler) {
        messages_.subscribe(std::move(handler));
    }

    // Tests: a message from `fromId` arrives at the end of this frame.
    void simulateMessage(const std::string& fromId);

    void endFrame(std::uint64_t frame) { schedule_.runUntil(frame); }
    void awaitHandOver() { worker_.awaitIdle(); }

private:
    // The frame being run: calls between endFrame(N - 1) and endFrame(N) belong to frame N.
    std::uint64_t frame() const { return schedule_.lastRun() + 1; }

    MessagingStandIn config_;
    EventList<const MessagingService&, const std::string&> messages_;
    FrameSchedule schedule_;
    ServiceWorker worker_;
};

}  // namespace parkade::services
