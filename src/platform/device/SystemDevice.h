#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Device.h"

namespace parkade {

class Log;

// The desktop's stand-in for a handset. Links open through xdg-open, started with posix_spawn
// (no shell, the link is one argv entry) and only for https:// links. Headless runs record the
// link instead of opening it. Vibration goes to the rumble hook when a gamepad set one.
class SystemDevice : public Device {
public:
    SystemDevice(Log& log, bool headless) : log_(log), headless_(headless) {}
    void vibrate() override;
    bool openLink(const std::string& url) override;

    std::function<bool()> rumble;  // returns false when no gamepad could rumble
    const std::vector<std::string>& openedLinks() const { return opened_; }
    int vibrations() const { return vibrations_; }

    static bool isSafeLink(const std::string& url);

private:
    Log& log_;
    bool headless_;
    std::vector<std::string> opened_;
    int vibrations_ = 0;
};

}  // namespace parkade
