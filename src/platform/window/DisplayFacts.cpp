#include "platform/window/DisplayFacts.h"

#include <cstdlib>
#include <filesystem>

namespace parkade::render {

namespace {

std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

bool present(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::exists(p, ec);
}

// Only a compositor the environment names: libwayland would otherwise guess wayland-0, and
// without XDG_RUNTIME_DIR it prints an error on the terminal.
bool waylandSocket() {
    if (!env("WAYLAND_SOCKET").empty()) return true;
    const std::filesystem::path name = env("WAYLAND_DISPLAY");
    if (name.empty()) return false;
    if (name.is_absolute()) return present(name);
    const std::string runtime = env("XDG_RUNTIME_DIR");
    return !runtime.empty() && present(std::filesystem::path(runtime) / name);
}

}  // namespace

DisplayFacts DisplayFacts::ofThisProcess() {
    DisplayFacts f;
    f.requested = env("SDL_VIDEODRIVER");
    f.x11 = !env("DISPLAY").empty();
    f.wayland = waylandSocket();
    f.drm = present("/dev/dri/card0") || present("/dev/dri/card1");
    return f;
}

std::vector<std::string> DisplayFacts::driversToTry() const {
    if (!requested.empty()) return {requested};
    std::vector<std::string> drivers;
    if (x11) drivers.push_back("x11");
    if (wayland) drivers.push_back("wayland");
    if (drm) drivers.push_back("KMSDRM");
    return drivers;
}

}  // namespace parkade::render
