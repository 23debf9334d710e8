#pragma once
#include <memory>
#include <string>

#include "platform/core/MeshData.h"
#include "platform/services/AdStandIns.h"
#include "platform/ui/IconArt.h"

struct ImFont;

namespace parkade {
class Engine;
}

namespace parkade::render {

class SceneRenderer;
class UiPainter;
class AdOverlay;
class FrameTimeOverlay;
class SaveNoticeOverlay;
class GuiPainter;

// Draws one frame into the current GL context: the scene, then the UI widgets, the ad overlays,
// the save notice and the frame-time overlay on top, then the immediate GUI. Needs a current GL
// 3.3 core (or WebGL 2) context and an ImGui context whose platform side the window feeds.
class FramePainter {
public:
    struct Options {
        services::AdStandIns ads;  // what the ad overlay paints; none when null
        ImFont* font = nullptr;
        MeshSet meshes;     // the game's, by MeshId
        ui::IconSet icons;  // the game's, by IconId
    };
    FramePainter(Engine& engine, Options options);
    ~FramePainter();
    FramePainter(const FramePainter&) = delete;
    FramePainter& operator=(const FramePainter&) = delete;

    // Once per frame shown, before `paint`; `f3Down` is the key's state (a press toggles the
    // frame-time overlay).
    void frameShown(bool f3Down);
    // Paints the frame at `width` x `height` pixels. `beginUi` starts the ImGui frame's platform
    // side (the window's events and size) between the scene and the UI.
    void paint(int width, int height, void (*beginUi)());
    // Clears to black: the render benchmark's baseline.
    static void clear();
    // Writes the back buffer as a PNG; call after `paint` and before the swap. False on failure.
    static bool saveBackBuffer(const std::string& file, int width, int height);

private:
    Engine& engine_;
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<UiPainter> ui_;
    std::unique_ptr<AdOverlay> ads_;
    std::unique_ptr<FrameTimeOverlay> frameTime_;
    std::unique_ptr<SaveNoticeOverlay> saveNotice_;
    std::unique_ptr<GuiPainter> gui_;
};

}  // namespace parkade::render
