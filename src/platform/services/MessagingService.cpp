/*
 * Delivers tokens and messages in two steps: schedule_ holds them until their frame ends, then
 * worker_ calls the handlers off the main thread.
 */
#include "platform/services/MessagingService.h"

namespace parkade::services {

MessagingService::MessagingService(const MessagingStandIn& config) : config_(config) {}

MessagingService::~MessagingService() {
    // Queued tasks refer to messages_; stop before it goes.
    worker_.stop();
}

void MessagingService::subscribeTokenReceived(TokenHandler handler) {
    if (config_.token.empty()) return;
    // After endFrame(5) the current frame is 6, so a delay of 2 makes the token due at
    // endFrame(8).
    const auto due = frame() + static_cast<std::uint64_t>(config_.tokenDelayFrames);
    schedule_.at(due, [this, handler = std::move(handler)] {
        worker_.run([this, handler, token = config_.token] { handler(*this, token); });
    });
}

void MessagingService::simulateMessage(const std::string& fromId) {
    schedule_.at(frame(), [this, fromId] {
        worker_.run([this, fromId] { messages_.raise(*this, fromId); });
    });
}

}  // namespace parkade::services
