#pragma once

struct ImFont;

namespace parkade {
class Engine;
}

namespace parkade::render {

// Paints what the ad stand-ins have on screen: banners as placeholder boxes of their slot's size
// at their corner, a full-screen ad as a cover with a countdown until it closes.
class AdOverlay {
public:
    AdOverlay(Engine& engine, ImFont* font) : engine_(engine), font_(font) {}
    // Needs an ImGui frame in progress; paints over the UI.
    void paint();

private:
    void paintBanners();
    void paintFullScreen();

    Engine& engine_;
    ImFont* font_;
};

}  // namespace parkade::render
