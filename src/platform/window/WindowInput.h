#pragma once

struct SDL_Window;
struct _SDL_GameController;

namespace parkade {
class Engine;
}

namespace parkade::render {

// Turns SDL events and device state into the engine's Input: mouse as the first finger on the UI
// canvas, keyboard and gamepad into the driving controls.
class WindowInput {
public:
    WindowInput(Engine& engine, SDL_Window* window);
    ~WindowInput();
    WindowInput(const WindowInput&) = delete;
    WindowInput& operator=(const WindowInput&) = delete;

    void read();
    bool closed() const { return closed_; }
    // Vibration as a gamepad rumble; false when no gamepad can rumble.
    bool rumble();

private:
    void readKeyboard();
    void pollGamepad();

    Engine& engine_;
    SDL_Window* window_;
    _SDL_GameController* pad_ = nullptr;
    bool closed_ = false;
};

}  // namespace parkade::render
