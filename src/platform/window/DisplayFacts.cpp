#include "platform/window/DisplayFacts.h"

#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "platform/device/MachineLookup.h"

namespace parkade::window {

namespace {

using device::environment;
using device::present;

// Only a compositor the environment names: libwayland would otherwise guess wayland-0, and
// without XDG_RUNTIME_DIR it prints an error on the terminal.
bool waylandSocket() {
    if (!environment("WAYLAND_SOCKET").empty()) return true;
    const std::filesystem::path name = environment("WAYLAND_DISPLAY");
    if (name.empty()) return false;
    if (name.is_absolute()) return present(name);
    const std::string runtime = environment("XDG_RUNTIME_DIR");
    return !runtime.empty() && present(std::filesystem::path(runtime) / name);
}

// A terminal of the machine's own screen (/dev/tty1...), not a remote shell's /dev/pts/N: from
// ssh, a DRM window would appear on a monitor nobody at the shell sees, and look like a hang.
bool virtualConsole() {
    for (const int fd : {0, 1, 2}) {
        const char* name = isatty(fd) ? ttyname(fd) : nullptr;
        if (name && std::strncmp(name, "/dev/tty", 8) == 0 && name[8] >= '0' && name[8] <= '9')
            return true;
    }
    return false;
}

}  // namespace

DisplayFacts DisplayFacts::ofThisProcess() {
    DisplayFacts f;
    f.requested = environment("SDL_VIDEODRIVER");
    f.x11 = !environment("DISPLAY").empty();
    f.wayland = waylandSocket();
    f.drm = present("/dev/dri/card0") || present("/dev/dri/card1");
    f.console = virtualConsole();
    return f;
}

std::vector<std::string> DisplayFacts::driversToTry() const {
    if (!requested.empty()) return {requested};
    std::vector<std::string> drivers;
    if (x11) drivers.push_back("x11");
    if (wayland) drivers.push_back("wayland");
    if (drm && console) drivers.push_back("KMSDRM");
    return drivers;
}

}  // namespace parkade::window
