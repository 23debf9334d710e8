#pragma once
#include <functional>
#include <string>

#include "platform/services/EventList.h"
#include "platform/services/PrimeTypes.h"

namespace parkade::services {

class PrimeState;

// A Prime interstitial, owned by the network. Its events are raised on Prime's worker thread:
// handlers must hand their work over to the main thread rather than touch game state.
class Interstitial {
public:
    Interstitial(PrimeState& state, std::string unitId, std::string placement);

    void loadAd(const AdRequest& request);
    bool isLoaded() const;
    // Not loaded: nothing happens. Loaded: opening at the end of this frame, closed
    // the ad length later; the ad is spent, so it is no longer loaded.
    void show();

    void subscribeLoaded(std::function<void()> handler) { loaded_.subscribe(std::move(handler)); }
    void subscribeFailedToLoad(std::function<void(const std::string& message)> handler) {
        failedToLoad_.subscribe(std::move(handler));
    }
    void subscribeOpening(std::function<void()> handler) { opening_.subscribe(std::move(handler)); }
    void subscribeClosed(std::function<void()> handler) { closed_.subscribe(std::move(handler)); }

    const std::string& unitId() const { return unitId_; }
    const std::string& placement() const { return placement_; }  // "interstitial0", ...

private:
    PrimeState& state_;
    std::string unitId_;
    std::string placement_;
    EventList<> loaded_;
    EventList<const std::string&> failedToLoad_;
    EventList<> opening_;
    EventList<> closed_;
};

}  // namespace parkade::services
