#pragma once
#include <string>

#include "platform/services/BannerView.h"
#include "platform/services/Interstitial.h"
#include "platform/services/PrimeTypes.h"
#include "platform/services/RewardedVideo.h"

namespace parkade::services {

// Ad network Prime as the game sees it: only the calls the game makes. Everything else a
// stand-in offers (test controls, what it has on screen) is out of the game's reach.
class PrimeAds {
public:
    // Loads made before initialisation work as well; the game creates its placements first.
    virtual void initialize(const std::string& appId) = 0;
    // Ad objects live as long as the network; their addresses never change.
    virtual BannerView& createBannerView(const std::string& unitId, AdSize size,
                                         AdPosition position) = 0;
    virtual Interstitial& createInterstitial(const std::string& unitId) = 0;
    virtual RewardedVideo& rewardedVideo() = 0;

protected:
    ~PrimeAds() = default;  // not owned through this view
};

}  // namespace parkade::services
