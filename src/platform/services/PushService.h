#pragma once
#include <functional>
#include <string>

#include "platform/services/ServiceWorker.h"

namespace parkade::services {

// How a notification arriving while the game is in the foreground is presented.
enum class InFocusDisplay { None, InAppAlert, Notification };

// Stand-in for the push-notification service. Set up from the main thread; the opened handler
// runs on the service's own thread, as a real one delivers it.
class PushService {
public:
    // Receives the open result in its text form.
    using OpenedHandler = std::function<void(const std::string& openResult)>;

    // One initialisation: startInit(appId).handleNotificationOpened(fn).endInit().
    class Init {
    public:
        Init(PushService& service, std::string appId)
            : service_(service), appId_(std::move(appId)) {}
        Init& handleNotificationOpened(OpenedHandler handler);
        // Takes effect only here; a later initialisation replaces the handler.
        void endInit();

    private:
        PushService& service_;
        std::string appId_;
        OpenedHandler handler_;
    };

    Init startInit(const std::string& appId) { return Init(*this, appId); }
    void setInFocusDisplaying(InFocusDisplay display) { inFocus_ = display; }
    InFocusDisplay inFocusDisplaying() const { return inFocus_; }

    int initCount() const { return initCount_; }  // completed initialisations
    const std::string& appId() const { return appId_; }

    // Tests: the user opened a notification. Nothing happens before the first endInit().
    void simulateNotificationOpened(const std::string& text);
    // Blocks until every opened handler due so far has run.
    void awaitHandOver() { worker_.awaitIdle(); }

private:
    std::string appId_;
    OpenedHandler opened_;
    InFocusDisplay inFocus_ = InFocusDisplay::InAppAlert;  // the service's own default
    int initCount_ = 0;
    ServiceWorker worker_;  // last: its tasks hold copies, never members
};

}  // namespace parkade::services
