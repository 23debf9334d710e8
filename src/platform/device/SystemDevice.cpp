#include "platform/device/SystemDevice.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#ifdef __EMSCRIPTEN__
#include "platform/browser/BrowserPage.h"
#endif

extern char** environ;

namespace parkade {

bool SystemDevice::isSafeLink(const std::string& url) {
    if (url.rfind("https://", 0) != 0 || url.size() <= 8 || url.size() > kMaxLinkLength)
        return false;
    // Control characters and spaces never belong in a link handed to another program.
    return std::none_of(url.begin(), url.end(),
                        [](unsigned char c) { return c <= 0x20 || c == 0x7f; });
}

SystemDevice::~SystemDevice() {
    // Openers still running are left to finish; the system reaps them once the game has gone.
    reapOpeners();
}

void SystemDevice::vibrate() {
    ++vibrations_;
    if (rumble && rumble()) return;
#ifdef __EMSCRIPTEN__
    // A phone's own motor, as long as a gamepad's rumble lasts.
    if (!headless_ && browser::BrowserPage::vibrate(kVibrationMs)) return;
#endif
    log_.info("device vibrates");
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
#ifdef __EMSCRIPTEN__
    // The page opens it in a new tab: no process to start or reap.
    return browser::BrowserPage::openInNewTab(url);
#else
    reapOpeners();
    std::string program = "xdg-open";
    std::string arg = url;
    char* argv[] = {program.data(), arg.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        log_.error("could not start xdg-open for " + url);
        return false;
    }
    // Never waited for here: an opener that takes its time must not freeze the frame loop.
    openers_.push_back(static_cast<int>(pid));
    return true;
#endif
}

void SystemDevice::reapOpeners() {
    std::erase_if(openers_, [this](int pid) {
        int status = 0;
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == 0) return false;
        if (done == pid && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
            log_.error("xdg-open could not open a link (exit status " + std::to_string(status) +
                       ")");
        return true;
    });
}

}  // namespace parkade
