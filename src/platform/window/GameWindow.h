#pragma once
#include <memory>
#include <string>

#include "platform/core/EngineSystem.h"

namespace parkade {
class Engine;
}

namespace parkade::render {

class SceneRenderer;

// The desktop window: SDL2 with an OpenGL 3.3 core context (libepoxy), the scene, the UI widgets
// drawn through Dear ImGui draw lists, and overlays that other systems paint (ads). Mouse is the
// first finger; keyboard and gamepad fill the driving controls.
class GameWindow : public EngineSystem {
public:
    struct Options {
        int width = 1280;
        int height = 720;
        std::string title = "Parkade";
    };
    // Throws std::runtime_error when no window or GL context can be had.
    GameWindow(Engine& engine, Options options);
    ~GameWindow() override;
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    void readInput() override;
    void render() override;

    bool closed() const { return closed_; }
    // Writes the last rendered frame as a PNG; false on failure.
    bool saveScreenshot(const std::string& file);
    // Vibration as a gamepad rumble; false when no gamepad can rumble.
    bool rumble();

private:
    struct Sdl;
    void drawFrame();
    void drawUi();
    void drawAds();
    void pollGamepad();

    Engine& engine_;
    Options options_;
    std::unique_ptr<Sdl> sdl_;
    std::unique_ptr<SceneRenderer> scene_;
    bool closed_ = false;
    bool mouseDown_ = false;
};

}  // namespace parkade::render
