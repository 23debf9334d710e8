#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ads/AllAdsFunctions.h"
#include "ads/AllAdsInitialize.h"
#include "platform/core/Engine.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/MessagingService.h"
#include "platform/services/PrimeNetwork.h"
#include "platform/services/PushService.h"
#include "platform/services/ServiceFrames.h"
#include "platform/services/VistaNetwork.h"
#include "platform/store/SavedState.h"
#include "support/TempDir.h"

namespace parkade::testing {

// An engine with the game's registry, a saved state and the five service stand-ins, driven with
// the frame protocol of the application: Prime's worker hands over at the start of each frame,
// Vista calls its listener from there, and the stand-ins' clocks advance at its end.
//
// Scenes: 0 holds the start-up object and the ad manager (identifiers "unit-banner", ...), or
// whatever `startup` builds; 1 "Menu", 2 "Level" and 3 "Garage" hold one empty object each.
// Every static of the ads and the game flags is back at its process-start value.
class AdsWorld {
public:
    using Builder = std::function<void(Engine&)>;

    explicit AdsWorld(const services::StandInConfig& config = {}, Builder startup = {});
    ~AdsWorld();
    AdsWorld(const AdsWorld&) = delete;
    AdsWorld& operator=(const AdsWorld&) = delete;

    // Builds scene 0 (creation steps run, as at launch) without running a frame.
    void launch();
    void run(int frames = 1);
    // Frames until `seconds` of game time more have passed.
    void runSeconds(double seconds);

    AllAdsFunctions& manager();
    int logCount(const std::string& text);
    std::vector<LogLine> logLines() { return engine.log().all(); }
    // Lines logged at exception level.
    std::vector<std::string> exceptions();

    // The start-up scene of the game, with fixed identifiers.
    static void buildStartup(Engine& engine);
    // A start-up scene holding the ad manager only: no placements are created.
    static void buildManagerOnly(Engine& engine);

private:
    test::TempDir tmp_{"parkade-ads"};

public:
    std::filesystem::path dir;  // a fresh directory for the analytics file and the saved state
    Engine engine;
    SavedState store;
    services::PrimeNetwork prime;
    services::VistaNetwork vista;
    services::AnalyticsService analytics;
    services::PushService push;
    services::MessagingService messaging;

private:
    // The application's own frame protocol for the stand-ins.
    std::unique_ptr<services::ServiceFrames> frames_;
};

}  // namespace parkade::testing
