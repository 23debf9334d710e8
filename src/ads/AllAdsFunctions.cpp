/*
 * Shows banners, interstitials and rewarded videos from two ad networks, Prime and Vista, through
 * one manager that survives scene loads, and pays the player's reward. Prime is driven through
 * objects created by the init operations; its events pass through handOver onto the main-thread
 * queue before a handler here runs. Vista calls the OnVistaAds methods as its listener. Other code
 * raises a request flag (resume, skip or GiveCash) before a rewarded video; the outcome ends in
 * grantReward or noVideo, which clear that flag. Init has to come before show: a show on a slot or
 * ad that was never created does nothing.
 */
#include "ads/AllAdsFunctions.h"

#include <algorithm>
#include <exception>
#include <tuple>
#include <type_traits>

#include "gamestate/CashSum.h"
#include "gamestate/GameFlags.h"
#include "gamestate/LevelCount.h"
#include "gamestate/SavedKeys.h"
#include "gamestate/SceneIndex.h"
#include "platform/core/Engine.h"
#include "platform/services/PrimeAds.h"
#include "platform/services/VistaAds.h"
#include "platform/store/SavedState.h"

namespace parkade {

namespace {

using services::AdPosition;
using services::AdSize;
using services::ShowResult;

// The one Vista placement whose result pays or refuses a reward; OnVistaAdsDidFinish compares
// against it.
const std::string kRewardedPlacement = "rewardedVideo";
const std::string kDefaultPlacement = "default";
// Added to the saved balance for one finished video, whichever network showed it.
constexpr int kCashReward = 5000;
constexpr float kInterstitialDelay = 0.7f;  // seconds of game time before showprime shows

}  // namespace

// Queued Prime events hold weak pointers to alive_. It goes away with the manager, so an event
// that is still queued then finds nothing to lock and is dropped.
AllAdsFunctions::AllAdsFunctions() : alive_(std::make_shared<AllAdsFunctions*>(this)) {}

// Wraps a handler as a callback that only queues work; the handler itself runs later, when the
// main-thread queue is drained. The argument types come from the handler's own signature, so one
// template serves handlers with no argument, a message, or a type and an amount.
template <class... Args>
std::function<void(Args...)> AllAdsFunctions::handOver(void (AllAdsFunctions::*handler)(Args...)) {
    // Runs on Prime's worker: touches nothing but the queue and copies of its arguments.
    return [queue = &engine().mainThread(), weak = std::weak_ptr(alive_), handler](Args... args) {
        // decay_t strips references, so a const std::string& parameter is stored as a std::string
        // of its own. The network's string may be gone by the time the queue runs.
        queue->post([weak, handler, values = std::make_tuple(std::decay_t<Args>(args)...)] {
            const auto alive = weak.lock();
            if (!alive) return;
            // alive points to a pointer to the manager, hence the two dereferences.
            AllAdsFunctions& self = **alive;
            // No caller above the queue to hand a failure to: log it like a guarded show.
            self.guarded(
                [&] { std::apply([&](const auto&... v) { (self.*handler)(v...); }, values); });
        });
    };
}

// Covers a manager destroyed without onDestruction having run; after onDestruction the pointer is
// already clear and this does nothing.
AllAdsFunctions::~AllAdsFunctions() {
    if (_instance == this) _instance = nullptr;
}

// Returns the known manager, or searches the scene for one and adopts it. The result is null when
// the scene holds none, and the next call searches again.
AllAdsFunctions* AllAdsFunctions::Instance(Engine& engine) {
    if (!_instance) {
        if (auto* found = engine.findByClass<AllAdsFunctions>()) {
            _instance = found;
            // Adoption can come before the object's own onCreate, so it has to be kept here:
            // onCreate then finds _instance set to itself and skips this step.
            engine.keepAcrossLoads(found->object());
        }
    }
    return _instance;
}

// Resets only the shared pointer and the banner side; a manager that exists is not destroyed and
// can be found again by Instance.
void AllAdsFunctions::forgetInstance() {
    _instance = nullptr;
    BannerAtLeft = false;
}

void AllAdsFunctions::onCreate() {
    // _instance may already equal this when Instance adopted the object early; that is the same
    // manager, not a second one, and it goes on to register.
    if (_instance && _instance != this) {
        // A second manager (another scene holding one): it never listens to Vista.
        engine().destroy(object());
        return;
    }
    if (auto* vista = engine().platform().vista) vista->setListener(this);
    if (!_instance) {
        _instance = this;
        engine().keepAcrossLoads(object());
    }
}

void AllAdsFunctions::onDestruction() {
    // A duplicate rejected by onCreate also ends here. Without this test its destruction would
    // take the listener away from the manager that stays.
    if (_instance != this) return;
    _instance = nullptr;
    if (auto* vista = engine().platform().vista) vista->setListener(nullptr);
}

// --- Slots ---------------------------------------------------------------------------------------

void AllAdsFunctions::createSlot(services::BannerView*& view, services::AdRequest& slotRequest,
                                 const std::string& primeID, AdSize size, AdPosition leftPosition) {
    // Without Prime the slot is left untouched, so its show and hide operations have nothing to
    // act on.
    auto* prime = engine().platform().prime;
    if (!prime) return;
    // The side is read once, at creation: changing BannerAtLeft later does not move an existing
    // view. With the flag down every slot goes to TopRight, whatever leftPosition says.
    const AdPosition position = BannerAtLeft ? leftPosition : AdPosition::TopRight;
    // Each network call is guarded on its own: a failing load must not skip the hide, or the
    // slot would stay on screen from the start.
    guarded([&] { view = &prime->createBannerView(primeID, size, position); });
    // Null here means creation threw and no earlier view existed. If an earlier one did, view
    // still points to it, and it is loaded and hidden again.
    if (!view) return;
    slotRequest = createAdRequest();
    guarded([&] { view->loadAd(slotRequest); });
    // Loading but invisible until the slot's show operation.
    guarded([&] { view->hide(); });
}

void AllAdsFunctions::initPrimeBanner(const std::string& primeID) {
    createSlot(bannerView, request, primeID, {320, 50}, AdPosition::TopLeft);
}
void AllAdsFunctions::initPrimeRectangle(const std::string& primeID) {
    createSlot(bannerViewRectangle, requestRectangle, primeID, {300, 250}, AdPosition::BottomLeft);
}
void AllAdsFunctions::initPrimeBannerNative(const std::string& primeID) {
    createSlot(bannerNative, requestNative, primeID, {200, 200}, AdPosition::BottomLeft);
}
void AllAdsFunctions::initPrimeBannerNative1(const std::string& primeID) {
    createSlot(bannerNative1, requestNative1, primeID, {200, 200}, AdPosition::BottomLeft);
}
void AllAdsFunctions::initPrimeBannerCustom(const std::string& primeID) {
    createSlot(bannerSmartCustom, requestSmartCustom, primeID, {468, 60}, AdPosition::TopLeft);
}
// leftPosition is BottomRight here, so this slot stays on the right side either way: BottomRight
// with BannerAtLeft set, TopRight without it.
void AllAdsFunctions::initPrimeBannerCustomRight(const std::string& primeID) {
    createSlot(bannerSmartCustomRight, requestSmartCustomRight, primeID, {468, 60},
               AdPosition::BottomRight);
}

void AllAdsFunctions::showSlot(services::BannerView* view) {
    // No loaded test: a shown view is on screen and the network fills it when it can.
    if (view) guarded([view] { view->show(); });
}

// A slot that was never created is skipped. Unlike showSlot this is not guarded, so an exception
// from the view reaches the caller.
void AllAdsFunctions::hideSlot(services::BannerView* view) {
    if (view) view->hide();
}

void AllAdsFunctions::showBanner() {
    showSlot(bannerView);
}
void AllAdsFunctions::hideBanner() {
    hideSlot(bannerView);
}
void AllAdsFunctions::showRectangle() {
    showSlot(bannerViewRectangle);
}
void AllAdsFunctions::hideRectangle() {
    hideSlot(bannerViewRectangle);
}
void AllAdsFunctions::showNative() {
    showSlot(bannerNative);
}
void AllAdsFunctions::hideNative() {
    hideSlot(bannerNative);
}
void AllAdsFunctions::showNative1() {
    showSlot(bannerNative1);
}
void AllAdsFunctions::hideNative1() {
    hideSlot(bannerNative1);
}
void AllAdsFunctions::showbaraBanner() {
    showSlot(bannerSmartCustom);
}
void AllAdsFunctions::hidebaraBanner() {
    hideSlot(bannerSmartCustom);
}
void AllAdsFunctions::showbaraBannerRight() {
    showSlot(bannerSmartCustomRight);
}
void AllAdsFunctions::hidebaraBannerRight() {
    hideSlot(bannerSmartCustomRight);
}

// Has three outcomes: no value for an unknown name, a null pointer for a known slot not yet
// created, and otherwise the view. Callers need to test both levels.
std::optional<services::BannerView*> AllAdsFunctions::slotByField(const std::string& field) const {
    if (field == "bannerView") return bannerView;
    if (field == "bannerViewRectangle") return bannerViewRectangle;
    if (field == "bannerNative") return bannerNative;
    if (field == "bannerNative1") return bannerNative1;
    if (field == "bannerSmartCustom") return bannerSmartCustom;
    if (field == "bannerSmartCustomRight") return bannerSmartCustomRight;
    return std::nullopt;
}

// --- Interstitials -------------------------------------------------------------------------------

void AllAdsFunctions::createInterstitial(services::Interstitial*& ad,
                                         const std::string& interstitialID,
                                         void (AllAdsFunctions::*loaded)()) {
    auto* prime = engine().platform().prime;
    if (!prime) return;
    guarded([&] { ad = &prime->createInterstitial(interstitialID); });
    // Nothing to load or subscribe to when creation threw and no earlier ad was there.
    if (!ad) return;
    // A failing first load must not skip the subscriptions: later loads and shows need them.
    guarded([&] { ad->loadAd(createAdRequest()); });
    // Both interstitials close into the same handler, which reloads interstitial 0 only.
    guarded([&] { ad->subscribeOpening(handOver(&AllAdsFunctions::primeOpened)); });
    guarded([&] { ad->subscribeClosed(handOver(&AllAdsFunctions::primeClosed)); });
    // This handler differs per interstitial because each has its own pending-show flag to consult.
    guarded([&] { ad->subscribeLoaded(handOver(loaded)); });
}

void AllAdsFunctions::initPrimeInterstitial(const std::string& interstitialID) {
    createInterstitial(interstitial, interstitialID, &AllAdsFunctions::interstitialLoaded);
}

void AllAdsFunctions::initPrimeInterstitial1(const std::string& interstitialID) {
    createInterstitial(interstitial1, interstitialID, &AllAdsFunctions::interstitial1Loaded);
}

// Shows a loaded ad at once; otherwise it notes the wish in pendingShow and starts a load, and the
// ad's loaded handler does the showing.
void AllAdsFunctions::showOrRequest(services::Interstitial* ad, bool& pendingShow,
                                    void (AllAdsFunctions::*request)()) {
    if (!ad) return;
    guarded([&] {
        if (ad->isLoaded()) {
            ad->show();
        } else {
            // Raised before the request, so it stays up even if the request throws, and the next
            // load that completes still shows the ad.
            pendingShow = true;
            (this->*request)();
        }
    });
}

void AllAdsFunctions::ShowInterstitail() {
    showOrRequest(interstitial, showPrimeInsterstitial, &AllAdsFunctions::requestInterstitial);
}

void AllAdsFunctions::ShowInterstitail1() {
    showOrRequest(interstitial1, showPrimeInsterstitial1, &AllAdsFunctions::requestInterstitial1);
}

// Only the pending show is cancelled; an interstitial on screen stays.
void AllAdsFunctions::HidePrimeInterstitial() {
    // A load already under way goes on; interstitialLoaded then finds the flag down and returns
    // without showing.
    showPrimeInsterstitial = false;
}
void AllAdsFunctions::HidePrimeInterstitial1() {
    showPrimeInsterstitial1 = false;
}

// Catches nothing itself: showOrRequest calls it inside guarded, and primeClosed runs inside the
// guard that handOver adds.
void AllAdsFunctions::requestInterstitial() {
    if (interstitial) interstitial->loadAd(createAdRequest());
}

void AllAdsFunctions::requestInterstitial1() {
    if (interstitial1) interstitial1->loadAd(createAdRequest());
}

void AllAdsFunctions::primeOpened() {
    // One count shared by both interstitials and the rewarded video; the close handlers lower it.
    ++primeCovering_;
}

void AllAdsFunctions::primeClosed() {
    // A close without a matching open must not go below zero: from 0 it stays at 0, and the next
    // open gives 1. At -1 that open would give 0 and the ad on screen would not be counted.
    primeCovering_ = std::max(0, primeCovering_ - 1);
    log().info("interstitial closed.");
    requestInterstitial();
}

// A pending show happens whenever the load completes, whatever screen is up by then.
void AllAdsFunctions::interstitialLoaded() {
    if (!showPrimeInsterstitial) return;
    // Lowered before the show, so the reload that follows the close does not show another ad, and
    // a show that throws is not repeated by the next load.
    showPrimeInsterstitial = false;
    interstitial->show();
}

void AllAdsFunctions::interstitial1Loaded() {
    if (!showPrimeInsterstitial1) return;
    showPrimeInsterstitial1 = false;
    interstitial1->show();
}

// --- Chained operations --------------------------------------------------------------------------

bool AllAdsFunctions::interstitialLoadedNow() const {
    // Looks at interstitial 0 only, the one showprime will show.
    return interstitial && interstitial->isLoaded();
}

// Guarded like its losing twin: it runs inside the win sequence, and a network failure here
// must not end the sequence before it loads the next level.
void AllAdsFunctions::ShowIntersetialVistaGP() {
    guarded([this] {
        // With nothing loaded the flags stay as they are, so they never announce an ad that was
        // not going to be tried.
        if (!interstitialLoadedNow()) return;
        GameControllerFlags::viewad = true;
        // Set only on the win path; ShowIntersetialVistaGPloose leaves it alone. Both flags go up
        // at once, ahead of the ad itself, which showprime delays.
        GameControllerFlags::addekhliya = true;
        showprime();
    });
}

void AllAdsFunctions::ShowIntersetialVistaGPloose() {
    guarded([this] {
        if (!interstitialLoadedNow()) return;
        GameControllerFlags::viewad = true;
        showprime();
    });
}

// Tries Vista's default placement, then interstitial 0. Unlike the chains below it never falls
// back to the rewarded video.
void AllAdsFunctions::showVistaInterstital() {
    if (vistaReady(kDefaultPlacement))
        engine().platform().vista->show(kDefaultPlacement);
    else
        ShowInterstitail();
}

// The order is Vista, Prime's video, then interstitial 0. The last step needs no readiness test
// because ShowInterstitail requests an ad when none is loaded. A video shown from here reports
// through the same reward handlers, but grantReward pays only if a request flag is up.
void AllAdsFunctions::showVistaThenPrime() {
    guarded([this] {
        if (vistaReady(kDefaultPlacement))
            engine().platform().vista->show(kDefaultPlacement);
        else if (primeVideoLoaded())
            rewardBasedVideo->show();
        else
            ShowInterstitail();
    });
}

void AllAdsFunctions::showVistaPrimeInterstitialf() {
    showVistaThenPrime();
}
void AllAdsFunctions::showVistaPrimeInterstital() {
    showVistaThenPrime();
}

// The same three choices with the first two swapped: when both Vista and the Prime video are
// ready, the video is shown here and Vista in showVistaThenPrime.
void AllAdsFunctions::showPrimeVistaInterstital() {
    guarded([this] {
        if (primeVideoLoaded())
            rewardBasedVideo->show();
        else if (vistaReady(kDefaultPlacement))
            engine().platform().vista->show(kDefaultPlacement);
        else
            ShowInterstitail();
    });
}

// The sequence belongs to the persistent manager, so a scene load in the 0.7 s does not end it.
void AllAdsFunctions::showprime() {
    // Returns at once; the ad appears only when the sequence resumes after the delay.
    startSequence(showprimeSequence());
}

Sequence AllAdsFunctions::showprimeSequence() {
    co_await WaitSeconds{kInterstitialDelay};
    // Shown without asking again whether it is loaded; a spent one simply does not show.
    if (interstitial) guarded([this] { interstitial->show(); });
}

// --- Rewarded video ------------------------------------------------------------------------------

bool AllAdsFunctions::vistaReady(const std::string& placementId) const {
    // True implies that vista is not null, which is why callers use the pointer without testing it
    // again.
    auto* vista = engine().platform().vista;
    return vista && vista->isReady(placementId);
}

bool AllAdsFunctions::primeVideoLoaded() const {
    return rewardBasedVideo && rewardBasedVideo->isLoaded();
}

// Ends in one of three ways: a video was started and its outcome comes later, a network call threw
// and was logged, or nothing was ready and the request is refused at once by noVideo.
void AllAdsFunctions::ShowRewardedVistaADS() {
    bool shown = false;
    bool failed = false;
    try {
        if (vistaReady(kRewardedPlacement)) {
            // The outcome arrives later in OnVistaAdsDidFinish.
            engine().platform().vista->show(kRewardedPlacement);
            // Set after show returns, so a show that throws leaves it false; failed then keeps
            // that case apart from having no video.
            shown = true;
        } else if (primeVideoLoaded()) {
            // The outcome arrives later through the Prime handlers.
            rewardBasedVideo->show();
            shown = true;
        }
    } catch (const std::exception& e) {
        log().exception(e.what(), className());
        failed = true;  // the request flags stay as they are
    }
    if (!shown && !failed) noVideo(nullptr);
}

// Turns each pending request into its refusal flag: resume into poor1, skip into poor2, GiveCash
// into poor. With no request pending it changes nothing. cashLine is logged only for a cash
// request, and null logs nothing.
void AllAdsFunctions::noVideo(const char* cashLine) {
    using G = GameControllerFlags;
    if (G::resume) {
        G::resume = false;
        G::poor1 = true;
    }
    if (G::skip) {
        G::skip = false;
        G::poor2 = true;
    }
    if (CarSelectionFlags::GiveCash) {
        if (cashLine) log().info(cashLine);
        CarSelectionFlags::GiveCash = false;
        CarSelectionFlags::poor = true;
    }
}

// Each request flag is cleared before its reward is paid, so a second delivery pays nothing.
// The scene loads asked for here happen on the next frame, after the flags below are set.
void AllAdsFunctions::grantReward(bool fromVista) {
    using G = GameControllerFlags;
    // The second chance: the end-of-attempt and pause flags are cleared, the level scene is loaded
    // again, and IsChanceGiven marks the new attempt.
    if (G::resume) {
        G::resume = false;
        G::GiveChance = false;
        G::IsLose = false;
        G::IsWin = false;
        G::IsPause = false;
        engine().loadScene(kLevelScene);
        CarPositionFlags::IsChanceGiven = true;
        // The reloaded level has to run at normal speed whatever time scale was in force when the
        // video was asked for.
        engine().setTimeScale(1.0f);
    }
    if (G::skip) {
        G::skip = false;
        SavedState& s = store();
        const int level = s.getInt(keys::LevelNbr);
        const int unlocked = s.getInt(keys::UnlockLevel);
        // Unlocks one more level only when the skipped one is at the frontier. With level 4 and
        // unlocked 4, both become 5; with level 2 and unlocked 4, unlocked stays 4 and the level
        // becomes 3.
        if (level >= unlocked) s.setInt(keys::UnlockLevel, unlocked + 1);
        s.setInt(keys::LevelNbr, level + 1);
        // Reads back the level just stored, so the comparison uses the new number: below
        // kLastDirectLevel play goes straight on, from there up it returns to the menu.
        engine().loadScene(s.getInt(keys::LevelNbr) < kLastDirectLevel ? kLevelScene : kMenuScene);
    }
    if (CarSelectionFlags::GiveCash) {
        CarSelectionFlags::GiveCash = false;
        if (fromVista) log().info("cash given");
        store().setInt(keys::reward, cashSum(store().getInt(keys::reward), kCashReward));
    }
}

void AllAdsFunctions::RequestRewardBasedVideo(const std::string& rewardedID) {
    auto* prime = engine().platform().prime;
    if (!prime) return;
    // Kept for the reloads in ShowPrimeVideo and HandleRewardBasedVideoClosed. They pass this same
    // member, making it a self-assignment, which std::string allows.
    rewardedVideoID = rewardedID;
    rewardBasedVideo = &prime->rewardedVideo();
    // Attached before the load, so the events of the very first load already have their handlers.
    if (!rewardedHandlersAttached_) guarded([this] { attachRewardedHandlers(); });
    guarded([&] { rewardBasedVideo->loadAd(createAdRequest(), rewardedID); });
}

// The network's one video object keeps its handlers for the process: attach them once, or
// every close would add another set and deliver each event again.
void AllAdsFunctions::attachRewardedHandlers() {
    // Raised first: if a subscription throws, a later request does not run the list again and
    // attach the earlier handlers twice.
    rewardedHandlersAttached_ = true;
    auto& video = *rewardBasedVideo;
    video.subscribeLoaded(handOver(&AllAdsFunctions::HandleRewardBasedVideoLoaded));
    video.subscribeFailedToLoad(handOver(&AllAdsFunctions::HandleRewardBasedVideoFailedToLoad));
    video.subscribeOpening(handOver(&AllAdsFunctions::HandleRewardBasedVideoOpened));
    video.subscribeStarted(handOver(&AllAdsFunctions::HandleRewardBasedVideoStarted));
    video.subscribeRewarded(handOver(&AllAdsFunctions::HandleRewardBasedVideoRewarded));
    video.subscribeClosed(handOver(&AllAdsFunctions::HandleRewardBasedVideoClosed));
}

void AllAdsFunctions::ShowPrimeVideo() {
    // Shows only what is loaded now; a load started here is not shown when it completes.
    if (primeVideoLoaded())
        rewardBasedVideo->show();
    else
        RequestRewardBasedVideo(rewardedVideoID);
}

// Banners, interstitials and the video all take their request from here, so a setting added here
// reaches every load in this class.
services::AdRequest AllAdsFunctions::createAdRequest() {
    return services::AdRequest{};
}

void AllAdsFunctions::HandleRewardBasedVideoLoaded() {
    log().info("HandleRewardBasedVideoLoaded event received.");
}

// Only logs: no retry is started and the request flags stay as they are.
void AllAdsFunctions::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
    log().info("HandleRewardBasedVideoFailedToLoad event received with message: " + message);
}

void AllAdsFunctions::HandleRewardBasedVideoOpened() {
    ++primeCovering_;
    log().info("HandleRewardBasedVideoOpened event received");
}

void AllAdsFunctions::HandleRewardBasedVideoStarted() {
    log().info("HandleRewardBasedVideoStarted event received");
}

// The type and amount the network reports are not used: cash is always kCashReward.
void AllAdsFunctions::HandleRewardBasedVideoRewarded(const std::string& /*type*/,
                                                     double /*amount*/) {
    // Written and flushed before the grant, so the mark does not depend on how grantReward goes.
    // The Vista path does not set it.
    store().setString(keys::GetReward, "true");
    store().flush();
    grantReward(false);
}

void AllAdsFunctions::HandleRewardBasedVideoClosed() {
    log().info("HandleRewardBasedVideoClosed event received");
    primeCovering_ = std::max(0, primeCovering_ - 1);
    // The next video starts loading at once; a request flag without a reward stays set.
    RequestRewardBasedVideo(rewardedVideoID);
}

// --- Vista listener ------------------------------------------------------------------------------

void AllAdsFunctions::OnVistaAdsReady(const std::string& /*placementId*/) {}
void AllAdsFunctions::OnVistaAdsDidError(const std::string& /*message*/) {}
void AllAdsFunctions::OnVistaAdsDidStart(const std::string& placementId) {
    // A set of placements, not a count: a repeated start of one placement is held once, and a
    // finish without a start erases nothing.
    vistaCovering_.insert(placementId);
}

void AllAdsFunctions::OnVistaAdsDidFinish(const std::string& placementId, ShowResult result) {
    log().info("show");
    // Done before the placement test, so the default placement stops covering the screen too.
    vistaCovering_.erase(placementId);
    // The default placement of the chained interstitials grants nothing.
    if (placementId != kRewardedPlacement) return;
    switch (result) {
        case ShowResult::Finished:
            log().info("reward given");
            // true only adds the "cash given" log line; the reward is the same as Prime's.
            grantReward(true);
            break;
        case ShowResult::Skipped:
            noVideo("cash skip");
            break;
        case ShowResult::Failed:
            noVideo("cash fail");
            break;
    }
}

// --- Failures ------------------------------------------------------------------------------------

void AllAdsFunctions::guarded(const std::function<void()>& step) {
    try {
        step();
    } catch (const std::exception& e) {
        log().exception(e.what(), className());
    }
}

// --- Registry ------------------------------------------------------------------------------------

void AllAdsFunctions::describe(Registry& r) {
    using A = AllAdsFunctions;
    // Operations are registered under these strings, so their spelling has to stay as it is for
    // whatever looks them up by name. Helpers such as showprime and showVistaThenPrime are left
    // out and are reached through the operations that call them.
    const std::string c = "AllAdsFunctions";
    r.operation(c, "initPrimeBanner", &A::initPrimeBanner);
    r.operation(c, "initPrimeRectangle", &A::initPrimeRectangle);
    r.operation(c, "initPrimeBannerNative", &A::initPrimeBannerNative);
    r.operation(c, "initPrimeBannerNative1", &A::initPrimeBannerNative1);
    r.operation(c, "initPrimeBannerCustom", &A::initPrimeBannerCustom);
    r.operation(c, "initPrimeBannerCustomRight", &A::initPrimeBannerCustomRight);
    r.operation(c, "showBanner", &A::showBanner);
    r.operation(c, "hideBanner", &A::hideBanner);
    r.operation(c, "showRectangle", &A::showRectangle);
    r.operation(c, "hideRectangle", &A::hideRectangle);
    r.operation(c, "showNative", &A::showNative);
    r.operation(c, "hideNative", &A::hideNative);
    r.operation(c, "showNative1", &A::showNative1);
    r.operation(c, "hideNative1", &A::hideNative1);
    r.operation(c, "showbaraBanner", &A::showbaraBanner);
    r.operation(c, "hidebaraBanner", &A::hidebaraBanner);
    r.operation(c, "showbaraBannerRight", &A::showbaraBannerRight);
    r.operation(c, "hidebaraBannerRight", &A::hidebaraBannerRight);
    r.operation(c, "initPrimeInterstitial", &A::initPrimeInterstitial);
    r.operation(c, "initPrimeInterstitial1", &A::initPrimeInterstitial1);
    r.operation(c, "ShowInterstitail", &A::ShowInterstitail);
    r.operation(c, "ShowInterstitail1", &A::ShowInterstitail1);
    r.operation(c, "HidePrimeInterstitial", &A::HidePrimeInterstitial);
    r.operation(c, "HidePrimeInterstitial1", &A::HidePrimeInterstitial1);
    r.operation(c, "ShowIntersetialVistaGP", &A::ShowIntersetialVistaGP);
    r.operation(c, "ShowIntersetialVistaGPloose", &A::ShowIntersetialVistaGPloose);
    r.operation(c, "showVistaInterstital", &A::showVistaInterstital);
    r.operation(c, "showVistaPrimeInterstitialf", &A::showVistaPrimeInterstitialf);
    r.operation(c, "showVistaPrimeInterstital", &A::showVistaPrimeInterstital);
    r.operation(c, "showPrimeVistaInterstital", &A::showPrimeVistaInterstital);
    r.operation(c, "ShowRewardedVistaADS", &A::ShowRewardedVistaADS);
    r.operation(c, "RequestRewardBasedVideo", &A::RequestRewardBasedVideo);
    r.operation(c, "ShowPrimeVideo", &A::ShowPrimeVideo);
}

}  // namespace parkade
