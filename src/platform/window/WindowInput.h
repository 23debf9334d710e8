#pragma once
#include <cstdint>
#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "platform/core/Input.h"

struct SDL_Window;
struct _SDL_GameController;

namespace parkade {
class Engine;
}

namespace parkade::window {

// Turns SDL events and device state into the engine's Input: touch-screen fingers (or the mouse,
// as the one finger, when no finger is down) in canvas pixels, keyboard and gamepad into the
// driving controls.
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

    // F11 went down this frame: the window toggles full screen itself.
    bool fullScreenAsked() const { return fullScreenAsked_; }

private:
    struct Finger {
        std::int64_t id;
        Touch touch;
    };
    void beginFrame();
    void fingerEvent(std::uint32_t type, std::int64_t id, glm::vec2 at, glm::vec2 moved);
    void publishTouches(glm::vec2 mouseMotion);
    void readKeyboard();
    void pollGamepad();
    void windowEvent(std::uint8_t event);
    static std::string keyName(int scancode);

    Engine& engine_;
    SDL_Window* window_;
    _SDL_GameController* pad_ = nullptr;
    bool closed_ = false;
    bool fullScreenAsked_ = false;
    // Until the system says otherwise the window counts as focused: some displays (SDL's
    // offscreen driver, a bare X server) never send a focus event at all.
    bool focused_ = true;
    bool minimised_ = false;
    std::vector<Finger> fingers_;  // in the order they touched down
    bool mouseDown_ = false;
};

}  // namespace parkade::window
