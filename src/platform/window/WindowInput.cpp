#include "platform/window/WindowInput.h"

#include <SDL.h>
#include <backends/imgui_impl_sdl.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/ui/Widget.h"

namespace parkade::render {

WindowInput::WindowInput(Engine& engine, SDL_Window* window) : engine_(engine), window_(window) {}

WindowInput::~WindowInput() {
    if (pad_) SDL_GameControllerClose(pad_);
}

void WindowInput::read() {
    Input& in = engine_.input();
    in.pointerPressed = in.pointerReleased = false;
    glm::vec2 motion(0.f);
    float scroll = 0.f;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        ImGui_ImplSDL2_ProcessEvent(&e);
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        // Window pixels (origin top-left) to canvas pixels (origin bottom-left).
        auto canvas = [&](int x, int y) {
            return glm::vec2(x * ui::kCanvasWidth / std::max(1, w),
                             (h - y) * ui::kCanvasHeight / std::max(1, h));
        };
        switch (e.type) {
            case SDL_QUIT:
                closed_ = true;
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT) {
                    in.pointer = canvas(e.button.x, e.button.y);
                    in.pointerDown = in.pointerPressed = true;
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT) {
                    in.pointer = canvas(e.button.x, e.button.y);
                    in.pointerDown = false;
                    in.pointerReleased = true;
                }
                break;
            case SDL_MOUSEMOTION:
                in.pointer = canvas(e.motion.x, e.motion.y);
                motion += glm::vec2(e.motion.xrel, -e.motion.yrel);
                break;
            case SDL_MOUSEWHEEL:
                scroll += static_cast<float>(e.wheel.y) * 0.1f;
                break;
            case SDL_CONTROLLERDEVICEADDED:
                if (!pad_) pad_ = SDL_GameControllerOpen(e.cdevice.which);
                break;
            default:
                break;
        }
    }
    in.axes["Mouse X"] = in.pointerDown ? motion.x * 0.1f : 0.f;
    in.axes["Mouse Y"] = in.pointerDown ? motion.y * 0.1f : 0.f;
    in.axes["Mouse ScrollWheel"] = scroll;
    in.touches.clear();
    if (in.pointerDown || in.pointerReleased)
        in.touches.push_back({0,
                              in.pointerPressed          ? TouchPhase::Began
                              : in.pointerReleased       ? TouchPhase::Ended
                              : motion != glm::vec2(0.f) ? TouchPhase::Moved
                                                         : TouchPhase::Stationary,
                              in.pointer, motion});
    readKeyboard();
    pollGamepad();
}

void WindowInput::readKeyboard() {
    Input& in = engine_.input();
    const Uint8* keys = SDL_GetKeyboardState(nullptr);
    auto down = [&](SDL_Scancode a, SDL_Scancode b) { return keys[a] || keys[b]; };
    in.driving.throttle = (down(SDL_SCANCODE_UP, SDL_SCANCODE_W) ? 1.f : 0.f) -
                          (down(SDL_SCANCODE_DOWN, SDL_SCANCODE_S) ? 1.f : 0.f);
    in.driving.steer = (down(SDL_SCANCODE_RIGHT, SDL_SCANCODE_D) ? 1.f : 0.f) -
                       (down(SDL_SCANCODE_LEFT, SDL_SCANCODE_A) ? 1.f : 0.f);
    in.driving.brake = keys[SDL_SCANCODE_SPACE] ? 1.f : 0.f;
    in.keysDown.clear();
    if (keys[SDL_SCANCODE_ESCAPE]) in.keysDown.insert("escape");
    if (keys[SDL_SCANCODE_LCTRL]) in.keysDown.insert("left ctrl");
    if (keys[SDL_SCANCODE_LALT]) in.keysDown.insert("left alt");
    if (keys[SDL_SCANCODE_F3]) in.keysDown.insert("f3");  // the frame-time overlay
    if (SDL_GetMouseState(nullptr, nullptr) & SDL_BUTTON(SDL_BUTTON_MIDDLE))
        in.keysDown.insert("mouse 2");
}

void WindowInput::pollGamepad() {
    if (!pad_) return;
    Input& in = engine_.input();
    auto axis = [&](SDL_GameControllerAxis a) {
        return SDL_GameControllerGetAxis(pad_, a) / 32767.f;
    };
    const float steer = axis(SDL_CONTROLLER_AXIS_LEFTX);
    const float accel =
        axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT) - axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT);
    // A dead zone, so a resting stick does not creep the car.
    if (std::abs(steer) > 0.15f) in.driving.steer = steer;
    if (std::abs(accel) > 0.1f) in.driving.throttle = accel;
    if (SDL_GameControllerGetButton(pad_, SDL_CONTROLLER_BUTTON_A)) in.driving.brake = 1.f;
}

bool WindowInput::rumble() {
    return pad_ && SDL_GameControllerRumble(pad_, 0x6000, 0xA000, 200) == 0;
}

}  // namespace parkade::render
