#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/services/VistaListener.h"

namespace parkade {

class Registry;
namespace services {
class BannerView;
class Interstitial;
class RewardedVideo;
struct AdRequest;
}  // namespace services

// The ad manager: the one object through which every screen shows and hides advertising, and
// which pays the rewards of rewarded videos. Lives in the start-up scene and survives loads.
class AllAdsFunctions : public Behaviour, public services::VistaListener {
public:
    const char* className() const override { return "AllAdsFunctions"; }

    static inline bool BannerAtLeft = false;
    // The registered manager; searches the loaded scenes when none is registered yet.
    static AllAdsFunctions* Instance(Engine& engine);
    static void forgetInstance();  // tests: back to "process start"

    void onCreate() override;
    void onDestruction() override;

    // Slots.
    void initPrimeBanner(const std::string& primeID);
    void initPrimeRectangle(const std::string& primeID);
    void initPrimeBannerNative(const std::string& primeID);
    void initPrimeBannerNative1(const std::string& primeID);
    void initPrimeBannerCustom(const std::string& primeID);
    void initPrimeBannerCustomRight(const std::string& primeID);
    void showBanner();
    void hideBanner();
    void showRectangle();
    void hideRectangle();
    void showNative();
    void hideNative();
    void showNative1();
    void hideNative1();
    void showbaraBanner();
    void hidebaraBanner();
    void showbaraBannerRight();
    void hidebaraBannerRight();

    // Interstitials.
    void initPrimeInterstitial(const std::string& interstitialID);
    void initPrimeInterstitial1(const std::string& interstitialID);
    void ShowInterstitail();
    void ShowInterstitail1();
    void HidePrimeInterstitial();
    void HidePrimeInterstitial1();

    // Chained operations.
    void ShowIntersetialVistaGP();
    void ShowIntersetialVistaGPloose();
    void showVistaInterstital();
    void showVistaPrimeInterstitialf();
    void showVistaPrimeInterstital();
    void showPrimeVistaInterstital();

    // Rewarded video.
    void ShowRewardedVistaADS();
    void RequestRewardBasedVideo(const std::string& rewardedID);
    void ShowPrimeVideo();

    // Vista listener.
    void OnVistaAdsReady(const std::string& placementId) override;
    void OnVistaAdsDidError(const std::string& message) override;
    void OnVistaAdsDidStart(const std::string& placementId) override;
    void OnVistaAdsDidFinish(const std::string& placementId, services::ShowResult result) override;

    // Placements, owned by ad network Prime for the process; null until the start-up creates them.
    services::RewardedVideo* rewardBasedVideo = nullptr;
    services::Interstitial* interstitial = nullptr;
    services::Interstitial* interstitial1 = nullptr;
    services::BannerView* bannerView = nullptr;
    services::BannerView* bannerViewRectangle = nullptr;
    services::BannerView* bannerNative = nullptr;
    services::BannerView* bannerNative1 = nullptr;
    services::BannerView* bannerSmartCustom = nullptr;
    services::BannerView* bannerSmartCustomRight = nullptr;
    bool showPrimeInsterstitial = false;
    bool showPrimeInsterstitial1 = false;
    std::string rewardedVideoID;

    static void describe(Registry& registry);
};

}  // namespace parkade
