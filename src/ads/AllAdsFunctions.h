#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/services/PrimeTypes.h"
#include "platform/services/VistaListener.h"

namespace parkade {

class Registry;
namespace services {
class BannerView;
class Interstitial;
class RewardedVideo;
}  // namespace services

// The ad manager: the one object through which every screen shows and hides advertising, and
// which pays the rewards of rewarded videos. Lives in the start-up scene and survives loads.
//
// Threads: everything here runs on the main loop. Prime raises its events on its own worker;
// the handlers subscribed to them only post the work to the engine's main-thread queue.
class AllAdsFunctions : public Behaviour, public services::VistaListener {
public:
    const char* className() const override { return "AllAdsFunctions"; }

    static inline bool BannerAtLeft = false;
    // The registered manager; searches the loaded scenes when none is registered yet.
    static AllAdsFunctions* Instance(Engine& engine);
    static void forgetInstance();  // tests: back to "process start"

    AllAdsFunctions();
    ~AllAdsFunctions() override;

    void onCreate() override;
    void onDestruction() override;

    // Slots. Before the start-up created them the slots are absent: show and hide do nothing.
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

    // Prime rewarded-video handlers, run on the main loop after the hand-over.
    void HandleRewardBasedVideoLoaded();
    void HandleRewardBasedVideoFailedToLoad(const std::string& message);
    void HandleRewardBasedVideoOpened();
    void HandleRewardBasedVideoStarted();
    void HandleRewardBasedVideoRewarded(const std::string& type, double amount);
    void HandleRewardBasedVideoClosed();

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
    services::AdRequest request;
    services::AdRequest requestRectangle;
    services::AdRequest requestNative;
    services::AdRequest requestNative1;
    services::AdRequest requestSmartCustom;
    services::AdRequest requestSmartCustomRight;
    bool showPrimeInsterstitial = false;
    bool showPrimeInsterstitial1 = false;
    std::string rewardedVideoID;

    // Whether a full-screen ad or video covers the screen, as the networks' open and close
    // events tell it (a frame after the show and the close): the level's clock stops meanwhile.
    bool fullScreenShown() const { return primeCovering_ > 0 || !vistaCovering_.empty(); }

    // A slot by its field name ("bannerSmartCustom"): nullopt for no such field, null when the
    // slot is absent. For scenario checks.
    std::optional<services::BannerView*> slotByField(const std::string& field) const;

    static void describe(Registry& registry);

private:
    void createSlot(services::BannerView*& view, services::AdRequest& slotRequest,
                    const std::string& primeID, services::AdSize size,
                    services::AdPosition leftPosition);
    void showSlot(services::BannerView* view);
    static void hideSlot(services::BannerView* view);
    void createInterstitial(services::Interstitial*& ad, const std::string& interstitialID,
                            void (AllAdsFunctions::*loaded)());
    void showOrRequest(services::Interstitial* ad, bool& pendingShow,
                       void (AllAdsFunctions::*request)());
    void requestInterstitial();
    void requestInterstitial1();
    void primeOpened();
    void primeClosed();
    void interstitialLoaded();
    void interstitial1Loaded();
    void showprime();
    Sequence showprimeSequence();
    void showVistaThenPrime();
    static services::AdRequest createAdRequest();

    bool vistaReady(const std::string& placementId) const;
    bool primeVideoLoaded() const;
    bool interstitialLoadedNow() const;
    void attachRewardedHandlers();
    void grantReward(bool fromVista);
    // The pending requests turn into their no-video flags; `cashLine` is logged for cash.
    void noVideo(const char* cashLine);

    // Runs `step`; a failure raised by a network is logged as an exception of this manager.
    void guarded(const std::function<void()>& step);
    // A Prime event handler for Prime's worker: it posts `handler` to the main-thread queue, and
    // the posted task does nothing once this manager is gone.
    template <class... Args>
    std::function<void(Args...)> handOver(void (AllAdsFunctions::*handler)(Args...));

    static inline AllAdsFunctions* _instance = nullptr;
    // Expires with the manager; tasks already in the main-thread queue check it.
    std::shared_ptr<AllAdsFunctions*> alive_;
    bool rewardedHandlersAttached_ = false;
    int primeCovering_ = 0;                // Prime's interstitials and video open now
    std::set<std::string> vistaCovering_;  // Vista's placements started and not yet finished
};

}  // namespace parkade
