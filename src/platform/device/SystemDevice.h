#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Device.h"

namespace parkade {

class Log;

// The stand-in for a handset. Links open through xdg-open, started with posix_spawn
// (no shell, the link is one argv entry), or in a new tab in the browser build, and only for
// https:// links. Headless runs record the
// link instead of opening it. Vibration goes to the rumble hook when a gamepad set one, else to
// the phone's motor in the browser build.
class SystemDevice : public Device {
public:
    SystemDevice(Log& log, bool headless) : log_(log), headless_(headless) {}
    ~SystemDevice() override;
    SystemDevice(const SystemDevice&) = delete;
    SystemDevice& operator=(const SystemDevice&) = delete;
    void vibrate() override;
    // True once the opener has started; it runs on its own and is reaped by a later call.
    bool openLink(const std::string& url) override;
    // Collects openers that have finished (and logs one that failed); never waits.
    void reapOpeners();
    std::size_t openersRunning() const { return openers_.size(); }

    std::function<bool()> rumble;  // returns false when no gamepad could rumble
    const std::vector<std::string>& openedLinks() const { return opened_; }
    int vibrations() const { return vibrations_; }

    static bool isSafeLink(const std::string& url);
    static constexpr std::size_t kMaxLinkLength = 2048;
    static constexpr int kVibrationMs = 200;

private:
    Log& log_;
    bool headless_;
    std::vector<std::string> opened_;
    int vibrations_ = 0;
    std::vector<int> openers_;  // process ids of openers not yet reaped
};

}  // namespace parkade
