#pragma once
#include <string>

namespace parkade {

// The handset: vibration, links, leaving the game. Desktop and headless backends differ.
class Device {
public:
    virtual ~Device() = default;
    virtual void vibrate() = 0;
    // Opens an https:// link with the desktop's opener; anything else is refused (false).
    virtual bool openLink(const std::string& url) = 0;
};

}  // namespace parkade
