/*
 * Brings up the ad, push, analytics and messaging services, then moves on to the menu. Creation
 * restores the time scale, builds the ad placements on the first run in the process, starts push
 * and the Prime network, and queues the scene change; the first frame then adds the analytics
 * check and the messaging handlers. Placements and button wrappers go through the ad manager,
 * looked up for each call, and a service the platform lacks is skipped. Handlers given to the
 * services hold the log and not this object, because they can fire after the scene has gone.
 */
#include "ads/AllAdsInitialize.h"

#include <exception>

#include "ads/AllAdsFunctions.h"
#include "platform/config/Config.h"
#include "platform/core/Engine.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/MessagingService.h"
#include "platform/services/PrimeAds.h"
#include "platform/services/PushService.h"
#include "platform/services/VistaAds.h"

namespace parkade {

namespace {

// The manager is looked up again before each call: the start-up may run before the manager's
// own creation step, and Instance() registers it on first use.
template <class Call>
void onManager(AllAdsInitialize& self, Call call) {
    // A null result means no manager was found; the call is then dropped without a log line.
    if (AllAdsFunctions* manager = AllAdsFunctions::Instance(self.engine())) call(*manager);
}

}  // namespace

// Reads run in order, so the first missing key throws and the identifiers after it keep their
// previous values. It has to run before onCreate(), which passes these strings to the services.
void AllAdsInitialize::configure(const Config& config) {
    appId = config.string("ads.prime.appId");
    BannerId = config.string("ads.prime.bannerId");
    RectangleID = config.string("ads.prime.rectangleId");
    NativeID = config.string("ads.prime.nativeId");
    NativeID1 = config.string("ads.prime.nativeId1");
    cSmartBanner = config.string("ads.prime.customBannerId");
    cSmartBannerRight = config.string("ads.prime.customBannerRightId");
    InterstitialId = config.string("ads.prime.interstitialId");
    InterstitialId1 = config.string("ads.prime.interstitialId1");
    vistaID = config.string("ads.vista.gameId");
    primeRewardedVideo = config.string("ads.prime.rewardedVideoId");
    pushAppId = config.string("push.appId");
}

void AllAdsInitialize::onCreate() {
    // The menu delay counts game time, so a time scale of 0 left by an earlier scene would hold up
    // the change to the menu.
    engine().setTimeScale(1.0f);
    if (initializeOnce) {
        // Cleared before the work, so a failure inside it does not make a later visit to this
        // scene create the placements again.
        initializeOnce = false;
        // Before the first slot exists: every slot takes its left-hand position.
        AllAdsFunctions::BannerAtLeft = true;
        createPlacements();
        InitVistaadd(vistaID);
    }
    // Push and the Prime initialisation sit outside the once-only block, so they are repeated
    // whenever this object is created again.
    startPush();
    // After the placements were created and started loading.
    if (auto* prime = engine().platform().prime) prime->initialize(appId);
    // Unconditional: the menu follows whether or not any service has answered.
    callLater("loadnextscene", kMenuDelay);
}

// Goes through the nine placements in turn: each pairs a member function of the manager with its
// identifier and runs under its own try. If initPrimeRectangle throws a standard exception, for
// instance, its message is logged and initPrimeBannerNative still runs.
void AllAdsInitialize::createPlacements() {
    // One failing network call must not stop the start-up or the placements after it.
    auto create = [this](void (AllAdsFunctions::*init)(const std::string&), const std::string& id) {
        onManager(*this, [&](AllAdsFunctions& manager) {
            try {
                (manager.*init)(id);
            } catch (const std::exception& e) {
                log().exception(e.what(), className());
            }
        });
    };
    using A = AllAdsFunctions;
    create(&A::initPrimeBanner, BannerId);
    create(&A::initPrimeRectangle, RectangleID);
    create(&A::initPrimeBannerNative, NativeID);
    create(&A::initPrimeBannerNative1, NativeID1);
    create(&A::initPrimeBannerCustom, cSmartBanner);
    create(&A::initPrimeBannerCustomRight, cSmartBannerRight);
    create(&A::initPrimeInterstitial, InterstitialId);
    create(&A::initPrimeInterstitial1, InterstitialId1);
    create(&A::RequestRewardBasedVideo, primeRewardedVideo);
}

void AllAdsInitialize::startPush() {
    auto* push = engine().platform().push;
    if (!push) return;
    // A local reference lets the lambda capture the log alone; capturing this would leave a
    // dangling pointer once the scene is replaced and a notification is opened later.
    Log& gameLog = log();
    push->startInit(pushAppId)
        .handleNotificationOpened(
            [&gameLog](const std::string& result) { HandleNotificationOpened(gameLog, result); })
        .endInit();
    // A notification arriving in the foreground shows as an ordinary system notification.
    push->setInFocusDisplaying(services::InFocusDisplay::Notification);
}

// Each service is optional and tested on its own, so a platform without analytics still gets its
// messaging handlers.
void AllAdsInitialize::onStart() {
    const Platform& p = engine().platform();
    Log& gameLog = log();
    // The completion may come on the analytics service's own thread; it only logs.
    if (p.analytics)
        p.analytics->checkAndFixDependenciesAsync([&gameLog](services::DependencyStatus status) {
            // Success is silent; a status other than Available leaves one error line with its
            // name, and the start-up goes on.
            if (status != services::DependencyStatus::Available)
                gameLog.error(std::string("Could not resolve all analytics dependencies: ") +
                              services::dependencyStatusName(status));
        });
    if (p.messaging) {
        p.messaging->subscribeTokenReceived(
            [&gameLog](const services::MessagingService& sender, const std::string& token) {
                OnTokenReceived(gameLog, sender, token);
            });
        p.messaging->subscribeMessageReceived(
            [&gameLog](const services::MessagingService& sender, const std::string& fromId) {
                OnMessageReceived(gameLog, sender, fromId);
            });
    }
}

// Run by the delayed call queued in onCreate(), which uses the same name string that describe()
// registers, so keep the two in step when renaming. A false result from loadScene() only leaves a
// log line; nothing here retries.
void AllAdsInitialize::loadnextscene() {
    if (!engine().loadScene("Menu")) log().error("no scene named \"Menu\" to load");
}

// Also registered as an operation, so it can be called again after the start-up; the
// isInitialized() test then makes it return early, even with a different identifier.
void AllAdsInitialize::InitVistaadd(const std::string& _vistaid) {
    auto* vista = engine().platform().vista;
    if (!vista || vista->isInitialized()) return;
    vista->initialize(_vistaid, false);
}

void AllAdsInitialize::OnTokenReceived(Log& log, const services::MessagingService& /*sender*/,
                                       const std::string& token) {
    log.info("Received Registration Token: " + token);
}

void AllAdsInitialize::OnMessageReceived(Log& log, const services::MessagingService& /*sender*/,
                                         const std::string& fromId) {
    log.info("Received a new message from: " + fromId);
}

void AllAdsInitialize::HandleNotificationOpened(Log& log, const std::string& openResult) {
    log.info("A push notification was opened: " + openResult);
}

void AllAdsInitialize::hideInterstitial() {
    onManager(*this, [](AllAdsFunctions& m) { m.HidePrimeInterstitial(); });
}
// Pressed before createPlacements() has run, this reaches a manager whose slot is still null, and
// nothing shows.
void AllAdsInitialize::showPrimeBanner() {
    onManager(*this, [](AllAdsFunctions& m) { m.showBanner(); });
}
void AllAdsInitialize::hidePrimeBanner() {
    onManager(*this, [](AllAdsFunctions& m) { m.hideBanner(); });
}
void AllAdsInitialize::showRectangle() {
    onManager(*this, [](AllAdsFunctions& m) { m.showRectangle(); });
}
void AllAdsInitialize::hidePrimeRectangle() {
    onManager(*this, [](AllAdsFunctions& m) { m.hideRectangle(); });
}
void AllAdsInitialize::showPrimeInterstitial() {
    onManager(*this, [](AllAdsFunctions& m) { m.ShowInterstitail(); });
}
void AllAdsInitialize::showNativeRect() {
    onManager(*this, [](AllAdsFunctions& m) { m.showNative(); });
}
void AllAdsInitialize::hideNativeRect() {
    onManager(*this, [](AllAdsFunctions& m) { m.hideNative(); });
}
void AllAdsInitialize::showbaraywalabanner() {
    onManager(*this, [](AllAdsFunctions& m) { m.showbaraBanner(); });
}
void AllAdsInitialize::hidebaraywalabanner() {
    onManager(*this, [](AllAdsFunctions& m) { m.hidebaraBanner(); });
}
void AllAdsInitialize::showbaraywalabannerRight() {
    onManager(*this, [](AllAdsFunctions& m) { m.showbaraBannerRight(); });
}
void AllAdsInitialize::hidebaraywalabannerRight() {
    onManager(*this, [](AllAdsFunctions& m) { m.hidebaraBannerRight(); });
}
void AllAdsInitialize::primeVideoShow() {
    onManager(*this, [](AllAdsFunctions& m) { m.ShowPrimeVideo(); });
}

// Binds each name to its member function so the operations can be reached by string. The lifecycle
// steps, configure() and the static handlers are left out.
void AllAdsInitialize::describe(Registry& r) {
    using I = AllAdsInitialize;
    const std::string c = "AllAdsInitialize";
    r.operation(c, "loadnextscene", &I::loadnextscene);
    r.operation(c, "InitVistaadd", &I::InitVistaadd);
    r.operation(c, "hideInterstitial", &I::hideInterstitial);
    r.operation(c, "showPrimeBanner", &I::showPrimeBanner);
    r.operation(c, "hidePrimeBanner", &I::hidePrimeBanner);
    r.operation(c, "showRectangle", &I::showRectangle);
    r.operation(c, "hidePrimeRectangle", &I::hidePrimeRectangle);
    r.operation(c, "showPrimeInterstitial", &I::showPrimeInterstitial);
    r.operation(c, "showNativeRect", &I::showNativeRect);
    r.operation(c, "hideNativeRect", &I::hideNativeRect);
    r.operation(c, "showbaraywalabanner", &I::showbaraywalabanner);
    r.operation(c, "hidebaraywalabanner", &I::hidebaraywalabanner);
    r.operation(c, "showbaraywalabannerRight", &I::showbaraywalabannerRight);
    r.operation(c, "hidebaraywalabannerRight", &I::hidebaraywalabannerRight);
    r.operation(c, "primeVideoShow", &I::primeVideoShow);
}

}  // namespace parkade
