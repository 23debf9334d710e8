#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "platform/services/DependencyStatus.h"
#include "platform/services/PrimeTypes.h"
#include "platform/services/VistaListener.h"

namespace parkade::services {

// How the outside-service stand-ins behave: fill, latency, outcomes, failures. Only behaviour
// lives here; the ad unit, game and application identifiers are the game's configuration and
// are read elsewhere. Durations are in frames, except an ad's length in seconds when given.

struct PrimePlacementStandIn {
    bool fill = true;       // false: loads end in failedToLoad("No fill")
    int latencyFrames = 1;  // a load made in frame F completes at the end of frame F + latency
};

struct PrimeStandIn {
    PrimePlacementStandIn interstitial0;
    PrimePlacementStandIn interstitial1;
    PrimePlacementStandIn rewarded;
    PrimePlacementStandIn banner;  // every banner view
    PrimeOutcome outcome = PrimeOutcome::Rewarded;
    int closeAfterFrames = 2;      // a shown ad closes this many frames after the show
    double closeAfterSeconds = 0;  // above 0: ... this many seconds instead (the window's ads)
    bool throws = false;
};

struct VistaPlacementStandIn {
    bool ready = true;
};

struct VistaStandIn {
    VistaPlacementStandIn rewardedVideo;
    VistaPlacementStandIn defaultPlacement;  // the placement named "default"
    ShowResult outcome = ShowResult::Finished;
    int closeAfterFrames = 2;
    double closeAfterSeconds = 0;
    bool throws = false;
};

struct AnalyticsStandIn {
    DependencyStatus dependencyStatus = DependencyStatus::Available;
};

struct MessagingStandIn {
    std::string token = "stand-in-token";  // empty: no token is ever delivered
    int tokenDelayFrames = 1;              // after each token subscription
};

struct StandInConfig {
    PrimeStandIn prime;
    VistaStandIn vista;
    AnalyticsStandIn analytics;
    MessagingStandIn messaging;
};

// Reads the "standins" object of the whole configuration document `config` (read from
// `fileName`, used in messages). A missing object or key keeps its default. A wrong type, an
// unknown value or an unknown key throws ConfigError naming the file and the key path.
//
//   "standins": {
//     "prime": {"interstitial0": {"fill": true, "latencyFrames": 1}, "interstitial1": {...},
//               "rewarded": {...}, "banner": {...}, "outcome": "rewarded" | "closed",
//               "closeAfterFrames": 2, "closeAfterSeconds": 8, "throws": false},
//     "vista": {"rewardedVideo": {"ready": true}, "default": {"ready": true},
//               "outcome": "finished" | "skipped" | "failed", "closeAfterFrames": 2,
//               "closeAfterSeconds": 15, "throws": false},
//     "analytics": {"dependencyStatus": "Available"},
//     "messaging": {"token": "stand-in-token", "tokenDelayFrames": 1}
//   }
StandInConfig standInConfigFromJson(const nlohmann::json& config, const std::string& fileName);

}  // namespace parkade::services
