#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/AdOnScreen.h"
#include "platform/services/BannerView.h"
#include "platform/services/Interstitial.h"
#include "platform/services/PrimeAds.h"
#include "platform/services/PrimeControls.h"
#include "platform/services/PrimeTypes.h"
#include "platform/services/RewardedVideo.h"
#include "platform/services/StandInConfig.h"

namespace parkade::services {

class PrimeState;

// Stand-in for ad network Prime. Public calls come from the main thread. Time is counted in
// frames: the frame loop calls endFrame(N) after frame N's behaviours and awaitHandOver() at the
// start of frame N + 1, before it drains the main-thread queue. Events due at frame N are raised
// on Prime's own worker thread during or after endFrame(N); awaitHandOver() returns once every
// event due so far has been raised, so the same calls always give the same run.
//
// Placements: "interstitial0", "interstitial1" (interstitials in creation order), "rewarded",
// and "banner" (every banner view, for fill, latency and load counts).
class PrimeNetwork final : public PrimeAds, public PrimeControls {
public:
    explicit PrimeNetwork(const PrimeStandIn& config = {});
    // Joins the worker; events not yet raised are dropped.
    ~PrimeNetwork();
    PrimeNetwork(const PrimeNetwork&) = delete;
    PrimeNetwork& operator=(const PrimeNetwork&) = delete;

    // Loads made before initialisation work as well; the game creates its placements first.
    void initialize(const std::string& appId) override;
    bool isInitialized() const { return initialized_; }
    const std::string& appId() const { return appId_; }

    // Ad objects live as long as the network; their addresses never change.
    BannerView& createBannerView(const std::string& unitId, AdSize size,
                                 AdPosition position) override;
    Interstitial& createInterstitial(const std::string& unitId) override;
    RewardedVideo& rewardedVideo() override { return *rewarded_; }
    const std::deque<BannerView>& bannerViews() const { return banners_; }
    const std::deque<Interstitial>& interstitials() const { return interstitials_; }
    // Full-screen ads being shown, oldest first, for the window's overlay.
    const std::vector<AdOnScreen>& onScreen() const;
    // The player closed the interstitial or skipped the video on screen: it ends now, a video
    // without its reward. False when nothing is shown.
    bool closeShown() override;

    // `seconds`: the frame loop's clock (unscaled seconds since start) at the end of frame N.
    void endFrame(std::uint64_t frame, double seconds = 0);
    void awaitHandOver();

    // Scenario and test controls. Placement names as above; an unknown one throws
    // std::invalid_argument.
    void setLoaded(const std::string& placement, bool loaded) override;  // at once, no event
    void setFill(const std::string& placement, bool fill) override;      // for loads from now on
    void setLatency(const std::string& placement, int frames) override;
    void setOutcome(PrimeOutcome outcome) override;  // for videos shown from now on
    // While on, loadAd, isLoaded and show of every Prime ad object throw AdNetworkError.
    void setThrows(bool throws) override;
    void setAdLength(AdLength length) override;
    void setReward(std::string type, double amount) override;  // what a rewarded event reports

    // Ads actually shown and loads started, since construction or the last resetCounters().
    int shows(const std::string& placement) const override;
    int loads(const std::string& placement) const override;
    void resetCounters() override;
    // Every call the game made, in order ("initialize app", "createBannerView unit 320x50
    // TopLeft", "createInterstitial unit", "interstitial0.loadAd", "rewarded.loadAd unit",
    // "interstitial0.show", ...), for checking the start-up order. Queries are not listed.
    const std::vector<std::string>& calls() const override;

private:
    std::unique_ptr<PrimeState> state_;
    std::deque<BannerView> banners_;
    std::deque<Interstitial> interstitials_;
    std::unique_ptr<RewardedVideo> rewarded_;
    std::string appId_;
    bool initialized_ = false;
};

}  // namespace parkade::services
