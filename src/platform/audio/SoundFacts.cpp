/*
 * Gathers the audio driver request and signs of a usable ALSA setup, then turns them into the
 * driver list for SDL.
 */
#include "platform/audio/SoundFacts.h"

#include <filesystem>
#include <fstream>

#include "platform/device/MachineLookup.h"

namespace parkade::audio {

namespace {

using device::environment;
using device::present;

// An unreadable or empty card list counts as no card.
bool soundCard() {
    std::ifstream cards("/proc/asound/cards");
    std::string first;
    return std::getline(cards, first) && first.find("no soundcards") == std::string::npos &&
           !first.empty();
}

}  // namespace

SoundFacts SoundFacts::ofThisProcess() {
    SoundFacts f;
    f.requested = environment("SDL_AUDIODRIVER");
    const std::string home = environment("HOME");
    // Any one of the three is enough; without HOME the per-user file is skipped.
    f.alsaDevice = soundCard() || present("/etc/asound.conf") ||
                   (!home.empty() && present(std::filesystem::path(home) / ".asoundrc"));
    return f;
}

// A requested driver replaces the whole list, even when no ALSA device was found.
std::string SoundFacts::driversToTry() const {
    if (!requested.empty()) return requested;
    // The sound servers fail quietly when they are not running; ALSA does not.
    return alsaDevice ? "pulseaudio,pipewire,alsa" : "pulseaudio,pipewire";
}

}  // namespace parkade::audio
