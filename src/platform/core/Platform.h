#pragma once
#include <filesystem>

#include "platform/core/DrivingKeys.h"
#include "platform/core/SoundMix.h"

namespace parkade {

class SavedState;
class Device;
class Config;
namespace services {
class PrimeAds;
class VistaAds;
class AnalyticsService;
class PushService;
class MessagingService;
}  // namespace services
namespace gui {
class ImmediateGui;
}

// The services a behaviour may reach through its engine. The application owns them; pointers stay
// null for what a run (a unit test, say) does not provide.
struct Platform {
    SavedState* store = nullptr;
    Device* device = nullptr;
    const Config* config = nullptr;
    services::PrimeAds* prime = nullptr;  // the ad networks, as far as the game may use them
    services::VistaAds* vista = nullptr;
    services::AnalyticsService* analytics = nullptr;
    services::PushService* push = nullptr;
    services::MessagingService* messaging = nullptr;
    gui::ImmediateGui* gui = nullptr;
    DrivingKeys drivingKeys;  // the player's keys, from the settings each frame
    SoundMix sound;           // written by the game's settings each frame, read by the sound system
    std::filesystem::path dataDir;
    // The installed game data (levels, default configuration), read-only.
    std::filesystem::path gameDataDir;
};

}  // namespace parkade
