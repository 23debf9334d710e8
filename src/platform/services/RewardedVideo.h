#pragma once
#include <functional>
#include <string>

#include "platform/services/EventList.h"
#include "platform/services/PrimeTypes.h"

namespace parkade::services {

class PrimeState;

// Prime's single rewarded-video object (placement "rewarded"), owned by the network. Its events
// are raised on Prime's worker thread: handlers must hand their work over to the main thread.
class RewardedVideo {
public:
    explicit RewardedVideo(PrimeState& state);

    void loadAd(const AdRequest& request, const std::string& unitId);
    bool isLoaded() const;
    // Not loaded: nothing happens. Loaded: opening and started at the end of this frame, then
    // the ad length later rewarded (only for the outcome "rewarded") and closed. Spent once.
    void show();

    void subscribeLoaded(std::function<void()> handler) { loaded_.subscribe(std::move(handler)); }
    void subscribeFailedToLoad(std::function<void(const std::string& message)> handler) {
        failedToLoad_.subscribe(std::move(handler));
    }
    void subscribeOpening(std::function<void()> handler) { opening_.subscribe(std::move(handler)); }
    void subscribeStarted(std::function<void()> handler) { started_.subscribe(std::move(handler)); }
    void subscribeRewarded(std::function<void(const std::string& type, double amount)> handler) {
        rewarded_.subscribe(std::move(handler));
    }
    void subscribeClosed(std::function<void()> handler) { closed_.subscribe(std::move(handler)); }

    const std::string& unitId() const { return unitId_; }  // of the last load

private:
    void completeLoad(bool filled);
    void end(bool rewarded, const std::string& type, double amount);

    PrimeState& state_;
    std::string unitId_;
    EventList<> loaded_;
    EventList<const std::string&> failedToLoad_;
    EventList<> opening_;
    EventList<> started_;
    EventList<const std::string&, double> rewarded_;
    EventList<> closed_;
};

}  // namespace parkade::services
