#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "platform/services/AdOnScreen.h"
#include "platform/services/PrimeTypes.h"

namespace parkade::services {

// What scenarios and tests do to the Prime stand-in, apart from the game's own calls. Placement
// names: "interstitial0", "interstitial1", "rewarded", "banner"; an unknown one throws
// std::invalid_argument.
class PrimeControls {
public:
    virtual void setLoaded(const std::string& placement, bool loaded) = 0;  // at once, no event
    virtual void setFill(const std::string& placement, bool fill) = 0;      // for loads from now on
    virtual void setLatency(const std::string& placement, int frames) = 0;
    virtual void setOutcome(PrimeOutcome outcome) = 0;  // for videos shown from now on
    // While on, loadAd, isLoaded and show of every Prime ad object throw AdNetworkError.
    virtual void setThrows(bool throws) = 0;
    virtual void setAdLength(AdLength length) = 0;                // for ads shown from now on
    virtual void setReward(std::string type, double amount) = 0;  // what a rewarded event reports
    // The player closed the interstitial or skipped the video on screen: it ends now, a video
    // without its reward. False when nothing is shown.
    virtual bool closeShown() = 0;

    // Ads actually shown and loads started, since construction or the last resetCounters().
    virtual int shows(const std::string& placement) const = 0;
    virtual int loads(const std::string& placement) const = 0;
    virtual void resetCounters() = 0;
    // The calls the game made, in order ("initialize app", "createBannerView unit 320x50
    // TopLeft", "interstitial0.loadAd", ...), for checking the start-up order: the first
    // kKeptCalls of them, so a long session does not grow.
    virtual const std::vector<std::string>& calls() const = 0;
    static constexpr std::size_t kKeptCalls = 1024;

protected:
    ~PrimeControls() = default;  // not owned through this view
};

}  // namespace parkade::services
