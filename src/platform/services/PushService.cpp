#include "platform/services/PushService.h"

namespace parkade::services {

PushService::Init& PushService::Init::handleNotificationOpened(OpenedHandler handler) {
    handler_ = std::move(handler);
    return *this;
}

void PushService::Init::endInit() {
    service_.appId_ = appId_;
    service_.opened_ = handler_;
    ++service_.initCount_;
}

void PushService::simulateNotificationOpened(const std::string& text) {
    if (!opened_) return;
    // The handler is copied here, on the main thread, so a re-initialisation cannot race it.
    worker_.run([handler = opened_, text] { handler(text); });
}

}  // namespace parkade::services
