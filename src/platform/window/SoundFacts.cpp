/*
 * Reads the audio driver asked for and looks for signs of ALSA, then turns both into a
 * comma-separated list of drivers to try.
 */
#include "platform/window/SoundFacts.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace parkade::render {

namespace {

std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// The error_code overload does not throw: a path that cannot be examined counts as absent.
bool present(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::exists(p, ec);
}

// False too when the file is missing, as getline then fails.
bool soundCard() {
    std::ifstream cards("/proc/asound/cards");
    std::string first;
    return std::getline(cards, first) && first.find("no soundcards") == std::string::npos &&
           !first.empty();
}

}  // namespace

SoundFacts SoundFacts::ofThisProcess() {
    SoundFacts f;
    f.requested = env("SDL_AUDIODRIVER");
    const std::string home = env("HOME");
    f.alsaDevice = soundCard() || present("/etc/asound.conf") ||
                   (!home.empty() && present(std::filesystem::path(home) / ".asoundrc"));
    return f;
}

std::string SoundFacts::driversToTry() const {
    // A request replaces the whole list.
    if (!requested.empty()) return requested;
    // The sound servers fail quietly when they are not running; ALSA does not.
    return alsaDevice ? "pulseaudio,pipewire,alsa" : "pulseaudio,pipewire";
}

}  // namespace parkade::render
