#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/core/EngineSystem.h"
#include "platform/core/MeshData.h"
#include "platform/services/AdStandIns.h"
#include "platform/ui/IconArt.h"
#include "platform/window/WindowPlacement.h"

namespace parkade {
class Engine;
}

namespace parkade::render {
class FramePainter;
}

namespace parkade::window {

class WindowInput;
class DesktopFullScreen;

// The desktop window: SDL2 with an OpenGL 3.3 core context (libepoxy) and Dear ImGui's SDL side.
// Each frame the renderer's FramePainter draws into it; input comes from WindowInput.
class GameWindow : public EngineSystem {
public:
    struct Options {
        int width = 1280;  // the size of a first window, centred
        int height = 720;
        // Where the player left the window last time; fitted to the displays there are now.
        std::optional<WindowPlacement> placement;
        std::string title = "Parkade";
        services::AdStandIns ads;  // what the ad overlay paints; none when null
        MeshSet meshes;            // the game's art, handed to the renderer once
        ui::IconSet icons;
    };
    // Throws std::runtime_error when no window or GL context can be had.
    GameWindow(Engine& engine, Options options);
    ~GameWindow() override;
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    void readInput() override;
    void render() override;

    bool closed() const;
    // Where the window is and how big, out of full screen, and whether it is full screen.
    WindowPlacement placement() const;
    // Clears and presents, nothing else: the render benchmark's baseline.
    void presentClear();
    // Writes the last rendered frame as a PNG; false on failure.
    bool saveScreenshot(const std::string& file);
    // Vibration as a gamepad rumble; false when no gamepad can rumble.
    bool rumble();

private:
    struct Sdl;
    void drawFrame();

    Engine& engine_;
    Options options_;
    std::unique_ptr<Sdl> sdl_;
    std::unique_ptr<WindowInput> input_;
    std::unique_ptr<DesktopFullScreen> fullScreen_;
    std::unique_ptr<render::FramePainter> painter_;
};

}  // namespace parkade::window
