#include "platform/device/SystemDevice.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>

#include "platform/core/Log.h"

extern char** environ;

namespace parkade {

bool SystemDevice::isSafeLink(const std::string& url) {
    if (url.rfind("https://", 0) != 0 || url.size() <= 8) return false;
    // Control characters and spaces never belong in a link handed to another program.
    return std::none_of(url.begin(), url.end(),
                        [](unsigned char c) { return c <= 0x20 || c == 0x7f; });
}

void SystemDevice::vibrate() {
    ++vibrations_;
    if (!(rumble && rumble())) log_.info("device vibrates");
}

bool SystemDevice::openLink(const std::string& url) {
    if (!isSafeLink(url)) {
        log_.error("refused to open a link that is not https: " + url);
        return false;
    }
    opened_.push_back(url);
    if (headless_) {
        log_.info("open link " + url);
        return true;
    }
    std::string program = "xdg-open";
    std::string arg = url;
    char* argv[] = {program.data(), arg.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        log_.error("could not start xdg-open for " + url);
        return false;
    }
    // xdg-open hands the link to the desktop and returns quickly; reap it so no zombie stays.
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace parkade
