#pragma once
#include "platform/services/AdStandIns.h"

struct ImFont;

namespace parkade {
class Engine;
}

namespace parkade::render {

// Paints what the ad stand-ins have on screen: banners as placeholder boxes of their slot's size
// at their corner, a full-screen ad as a cover with a countdown until it closes.
class AdOverlay {
public:
    AdOverlay(Engine& engine, services::AdStandIns ads, ImFont* font)
        : engine_(engine), ads_(ads), font_(font) {}
    // Needs an ImGui frame in progress; paints over the UI.
    void paint();

private:
    void paintBanners();
    void paintFullScreen();

    Engine& engine_;
    services::AdStandIns ads_;
    ImFont* font_;
};

}  // namespace parkade::render
