#include <algorithm>

#include "ads/AllAdsInitialize.h"
#include "app/Application.h"
#include "app/Setup.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/ConfigError.h"
#include "platform/services/MessagingService.h"
#include "platform/services/PrimeNetwork.h"
#include "platform/services/PushService.h"
#include "platform/services/ServiceFrames.h"
#include "platform/services/VistaNetwork.h"

namespace parkade {

namespace {

services::StandInConfig readStandIns(const Config& config, bool headless) {
    try {
        // The start-up scene reads the identifiers when it is built; a missing one fails here,
        // with its key, instead of in the middle of the first frame.
        AllAdsInitialize().configure(config);
        services::StandInConfig standIns =
            services::standInConfigFromJson(config.json(), config.fileName());
        if (!headless) {
            // In the window an ad stays up as long as a player expects one to, in seconds at
            // any frame rate (the shipped configuration says how long); headless runs keep
            // their short default in frames, so scenarios stay fast.
            standIns.prime.closeAfterSeconds =
                config.numberIn("window.adSeconds.prime", 8, 0.5, 600);
            standIns.vista.closeAfterSeconds =
                config.numberIn("window.adSeconds.vista", 15, 0.5, 600);
        }
        return standIns;
    } catch (const services::ConfigError& e) {
        throw Application::StartError(e.what());
    } catch (const ConfigError& e) {
        throw Application::StartError(e.what());
    }
}

}  // namespace

// Ad networks, analytics, push and messaging stand-ins.
void installServices(Application& app) {
    Engine& engine = app.engine();
    services::StandInConfig standIns = readStandIns(app.config(), app.headless());

    auto& prime = app.keep(std::make_unique<services::PrimeNetwork>(standIns.prime));
    auto& vista = app.keep(std::make_unique<services::VistaNetwork>(standIns.vista));
    auto& analytics = app.keep(std::make_unique<services::AnalyticsService>(
        app.dataDir() / "analytics.jsonl", [&engine] { return engine.time().realTime; },
        standIns.analytics));
    analytics.setErrorHandler(
        [&engine](const std::string& message) { engine.log().error(message); });
    auto& push = app.keep(std::make_unique<services::PushService>());
    auto& messaging = app.keep(std::make_unique<services::MessagingService>(standIns.messaging));

    Platform& p = engine.platform();
    p.prime = &prime;
    p.vista = &vista;
    app.adStandIns() = {&prime, &vista};
    p.analytics = &analytics;
    p.push = &push;
    p.messaging = &messaging;

    // A full-screen ad takes every press, so nothing under it starts a second video or leaves.
    app.pointerDispatch().blocked = [&prime, &vista] {
        return !prime.onScreen().empty() || !vista.onScreen().empty();
    };
    app.addSystem(std::make_unique<services::ServiceFrames>(engine, prime, vista, analytics, push,
                                                            messaging));
    app.onMark([&prime, &vista, &analytics] {
        prime.resetCounters();
        vista.resetCounters();
        analytics.resetWindow();
    });
}

}  // namespace parkade
