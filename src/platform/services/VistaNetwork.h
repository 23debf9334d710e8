#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/services/AdOnScreen.h"
#include "platform/services/FrameSchedule.h"
#include "platform/services/StandInConfig.h"
#include "platform/services/VistaAds.h"
#include "platform/services/VistaControls.h"
#include "platform/services/VistaListener.h"

namespace parkade::services {

// Stand-in for ad network Vista. Everything happens on the main thread: the network hands its
// results to the frame loop itself and calls the listener from onFrame(), which the loop calls
// once per frame, at the frame's start. Counting in those calls, a show's did-start comes at the
// next one and its did-finish when the ad length has passed (counted in
// those calls, or in seconds of the clock they are handed).
//
// Placements: "rewardedVideo" and "default". Unknown names are never ready.
class VistaNetwork final : public VistaAds, public VistaControls {
public:
    explicit VistaNetwork(const VistaStandIn& config = {});
    VistaNetwork(const VistaNetwork&) = delete;
    VistaNetwork& operator=(const VistaNetwork&) = delete;

    // A second call does nothing. Placements become ready at once; the listener hears
    // OnVistaAdsReady for each ready one at the next onFrame().
    void initialize(const std::string& gameId, bool testMode) override;
    bool isInitialized() const override { return initialized_; }
    const std::string& gameId() const { return gameId_; }
    bool testMode() const { return testMode_; }

    // False before initialisation.
    bool isReady(const std::string& placementId) const override;
    // Not ready: did-finish with Failed at the next onFrame(). Before initialisation: did-error.
    void show(const std::string& placementId) override;
    // Not owned; null silences the network. Calls due while no listener is set are lost.
    void setListener(VistaListener* listener) override { listener_ = listener; }

    // `seconds`: the frame loop's clock at the start of that frame.
    void onFrame(std::uint64_t frame, double seconds = 0);
    const std::vector<AdOnScreen>& onScreen() const { return onScreen_; }
    // The player skipped (or closed) the video on screen: it finishes now as skipped. False when
    // nothing is shown.
    bool skipShown() override;

    // Scenario and test controls; an unknown placement throws std::invalid_argument.
    // Becoming ready tells the listener.
    void setReady(const std::string& placementId, bool ready) override;
    void setOutcome(ShowResult outcome) override;  // for shows from now on
    void setThrows(bool throws) override;  // while on, isReady and show throw AdNetworkError
    void setAdLength(AdLength length) override { length_ = length; }  // for shows from now on

    // Placements actually shown (ready at the show), since the last resetCounters().
    int shows(const std::string& placementId) const override;
    void resetCounters() override;
    // Calls the game made, in order ("initialize game false", "show rewardedVideo").
    const std::vector<std::string>& calls() const override { return calls_; }

private:
    struct Placement {
        bool ready = true;
        int shows = 0;
    };

    Placement& known(const std::string& placementId);
    const Placement& known(const std::string& placementId) const;
    void checkThrows(const std::string& call) const;
    void record(std::string call);  // into calls_, up to kKeptCalls
    // Runs `call` on the listener `calls` onFrame() calls from now.
    void later(int calls, std::function<void(VistaListener&)> call);
    void announceReady(const std::string& placementId);
    void finish(const std::string& placementId, ShowResult result);

    std::map<std::string, Placement> placements_;
    std::vector<std::string> calls_;
    std::vector<AdOnScreen> onScreen_;
    std::uint64_t nextSerial_ = 1;
    FrameSchedule schedule_;
    VistaListener* listener_ = nullptr;
    std::string gameId_;
    ShowResult outcome_;
    AdLength length_;
    bool throws_;
    bool testMode_ = false;
    bool initialized_ = false;
};

}  // namespace parkade::services
