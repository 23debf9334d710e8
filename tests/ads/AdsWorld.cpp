#include "AdsWorld.h"

#include "ads/AdsClasses.h"
#include "analytics/gameAnalytics.h"
#include "gamestate/GameFlags.h"

namespace parkade::testing {

namespace {

// Every game flag back to false, as at process start.
void resetGameFlags() {
    using G = GameControllerFlags;
    // The flags are static and outlive each world, so one left set by a test would still be set in
    // the next test of the same process.
    for (bool* f : {&G::IsPause, &G::IsWin, &G::IsLose, &G::GiveChance, &G::resume, &G::skip,
                    &G::poor1, &G::poor2, &G::viewad, &G::addekhliya})
        *f = false;
    using P = CarPositionFlags;
    for (bool* f : {&P::Ispoint1trger, &P::Ispoint2trger, &P::IsChanceGiven, &P::stopcar})
        *f = false;
    CarSelectionFlags::GiveCash = CarSelectionFlags::poor = false;
    drumokFlags::ok = false;
}

}  // namespace

// Members are built in the header's order, not this list's: the temporary directory before dir,
// and the engine before the store and analytics, whose callbacks use it. frames_ comes last
// because it is given all the others.
AdsWorld::AdsWorld(const services::StandInConfig& config, Builder startup)
    : dir(tmp_.path()),
      store(dir / "save.db", [this](const std::string& line) { engine.log().error(line); }),
      prime(config.prime),
      vista(config.vista),
      analytics(
          dir / "analytics.jsonl", [this] { return engine.time().realTime; }, config.analytics),
      messaging(config.messaging),
      frames_(std::make_unique<services::ServiceFrames>(engine, prime, vista, analytics, push,
                                                        messaging)) {
    AllAdsFunctions::forgetInstance();
    AllAdsInitialize::initializeOnce = true;
    resetGameFlags();
    registerAdsClasses(engine.registry());
    gameAnalytics::describe(engine.registry());

    Platform& p = engine.platform();
    p.store = &store;
    p.prime = &prime;
    p.vista = &vista;
    p.analytics = &analytics;
    p.push = &push;
    p.messaging = &messaging;
    p.dataDir = dir;
    engine.addSystem(frames_.get());

    // An empty startup converts to false and selects the standard scene.
    engine.addScene(0, "Startup", startup ? startup : Builder(buildStartup));
    engine.addScene(1, "Menu", [](Engine& e) { e.createObject("MenuRoot"); });
    engine.addScene(2, "Level", [](Engine& e) { e.createObject("LevelRoot"); });
    engine.addScene(3, "Garage", [](Engine& e) { e.createObject("GarageRoot"); });
}

AdsWorld::~AdsWorld() = default;

// Keeps the order of the game's own start-up scene, start-up object before manager. Each
// identifier is different, so a mix-up between two placements shows in a test.
void AdsWorld::buildStartup(Engine& engine) {
    auto& startup = engine.createObject("AllAdsInitialize").add<AllAdsInitialize>();
    startup.appId = "app";
    startup.BannerId = "unit-banner";
    startup.RectangleID = "unit-rectangle";
    startup.NativeID = "unit-native";
    startup.NativeID1 = "unit-native1";
    startup.cSmartBanner = "unit-custom";
    startup.cSmartBannerRight = "unit-custom-right";
    startup.InterstitialId = "unit-interstitial";
    startup.InterstitialId1 = "unit-interstitial1";
    startup.vistaID = "game";
    startup.primeRewardedVideo = "unit-rewarded";
    startup.pushAppId = "push-app";
    engine.createObject("AllAdsFunctions").add<AllAdsFunctions>();
}

void AdsWorld::buildManagerOnly(Engine& engine) {
    engine.createObject("AllAdsFunctions").add<AllAdsFunctions>();
}

// loadScene leaves the load pending; applying it here means the objects exist on return, so
// manager() can be called straight away.
void AdsWorld::launch() {
    engine.loadScene(0);
    engine.applyPendingLoad();
}

void AdsWorld::run(int frames) {
    for (int i = 0; i < frames; ++i) engine.runFrame(1.0f / 60.0f);
}

void AdsWorld::runSeconds(double seconds) {
    // The nanosecond taken off keeps rounding in the summed steps from costing an extra frame:
    // half a second at 1/60 s a frame is 30 frames, not 31. Game time must be advancing for the
    // loop to end.
    const double until = engine.time().gameTime + seconds - 1e-9;
    while (engine.time().gameTime < until) run();
}

AllAdsFunctions& AdsWorld::manager() {
    AllAdsFunctions* m = AllAdsFunctions::Instance(engine);
    // Throwing fails the test with a clear message instead of dereferencing null.
    if (!m) throw std::logic_error("no ad manager in the loaded scenes");
    return *m;
}

int AdsWorld::logCount(const std::string& text) {
    int n = 0;
    // Adds 1 for a line whose whole text is equal; a line that merely contains the text adds 0.
    for (const auto& line : engine.log().all()) n += line.text == text;
    return n;
}

std::vector<std::string> AdsWorld::exceptions() {
    std::vector<std::string> lines;
    for (const auto& line : engine.log().all())
        if (line.level == LogLevel::Exception) lines.push_back(line.text);
    return lines;
}

}  // namespace parkade::testing
