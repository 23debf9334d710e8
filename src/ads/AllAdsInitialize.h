#pragma once
#include <string>

#include "platform/core/Behaviour.h"

namespace parkade {

class Config;
class Registry;
namespace services {
class MessagingService;
}

// The start-up object of scene 0: creates the ad placements once per process, initialises both
// ad networks, starts push and messaging, and moves on to "Menu" after a fixed delay whether or
// not any service answered.
class AllAdsInitialize : public Behaviour {
public:
    const char* className() const override { return "AllAdsInitialize"; }

    // Cleared by the first start-up, so the placements are created once per process.
    static inline bool initializeOnce = true;

    // Identifiers, set by the scene builder from the configuration.
    std::string appId;
    std::string BannerId;
    std::string RectangleID;
    std::string NativeID;
    std::string NativeID1;
    std::string cSmartBanner;
    std::string cSmartBannerRight;
    std::string InterstitialId;
    std::string InterstitialId1;
    std::string vistaID;
    std::string primeRewardedVideo;
    std::string pushAppId;  // the push service's application, also a configuration value

    // Reads every identifier above; a missing one throws ConfigError naming file and key.
    void configure(const Config& config);

    void onCreate() override;  // the start-up sequence
    void onStart() override;   // the first-frame set-up

    void loadnextscene();
    void InitVistaadd(const std::string& _vistaid);

    // Service handlers. They may run on the services' own threads and outlive this object, so
    // they are static and only write to the log.
    static void OnTokenReceived(Log& log, const services::MessagingService& sender,
                                const std::string& token);
    static void OnMessageReceived(Log& log, const services::MessagingService& sender,
                                  const std::string& fromId);
    static void HandleNotificationOpened(Log& log, const std::string& openResult);

    // One-line wrappers for the scene's buttons.
    void hideInterstitial();
    void showPrimeBanner();
    void hidePrimeBanner();
    void showRectangle();
    void hidePrimeRectangle();
    void showPrimeInterstitial();
    void showNativeRect();
    void hideNativeRect();
    void showbaraywalabanner();
    void hidebaraywalabanner();
    void showbaraywalabannerRight();
    void hidebaraywalabannerRight();
    void primeVideoShow();

    static constexpr float kMenuDelay = 3.0f;  // seconds of game time from creation to "Menu"

    static void describe(Registry& registry);

private:
    void createPlacements();
    void startPush();
};

}  // namespace parkade
