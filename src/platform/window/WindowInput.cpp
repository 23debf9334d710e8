/*
 * Turns SDL's events and its polled key, mouse and gamepad state into the engine's Input. read
 * drives it all: beginFrame settles last frame's fingers, the event loop gathers changes, then
 * pointer, touches, keyboard and gamepad are written in that order. The order counts, since
 * publishTouches needs the pointer edges, and readKeyboard clears keysDown and sets the driving
 * values that pollGamepad then adds to or overrides. Positions are passed on in canvas units with
 * y upwards.
 */
#include "platform/window/WindowInput.h"

#include <SDL.h>
#include <backends/imgui_impl_sdl.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "platform/core/Engine.h"
#include "platform/ui/Widget.h"

namespace parkade::window {

WindowInput::WindowInput(Engine& engine, SDL_Window* window) : engine_(engine), window_(window) {}

WindowInput::~WindowInput() {
    if (pad_) SDL_GameControllerClose(pad_);
}

void WindowInput::beginFrame() {
    // A finger that lifted last frame is gone; the rest start the frame still.
    std::erase_if(fingers_, [](const Finger& f) { return f.touch.phase == TouchPhase::Ended; });
    for (Finger& f : fingers_) {
        f.touch.phase = TouchPhase::Stationary;
        f.touch.deltaPosition = glm::vec2(0.f);
    }
    fullScreenAsked_ = false;
}

// Follows one finger by SDL's id; a second down for a known id and a motion or lift for an unknown
// one are ignored. Motions add up, as several can arrive within a frame. A finger that came down
// this frame stays Began even if it moves, while a lift wins over either.
void WindowInput::fingerEvent(std::uint32_t type, std::int64_t id, glm::vec2 at, glm::vec2 moved) {
    auto it =
        std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == id; });
    if (type == SDL_FINGERDOWN) {
        if (it != fingers_.end()) return;
        // One above the highest number in use: with 0 and 1 down the next is 2, and with none down
        // it starts at 0 again.
        int next = 0;
        for (const Finger& f : fingers_) next = std::max(next, f.touch.fingerId + 1);
        fingers_.push_back({id, Touch{next, TouchPhase::Began, at, glm::vec2(0.f)}});
        return;
    }
    if (it == fingers_.end()) return;
    it->touch.position = at;
    it->touch.deltaPosition += moved;
    if (type == SDL_FINGERUP)
        it->touch.phase = TouchPhase::Ended;
    else if (it->touch.phase == TouchPhase::Stationary)
        it->touch.phase = TouchPhase::Moved;
}

void WindowInput::read() {
    Input& in = engine_.input();
    in.pointerPressed = in.pointerReleased = false;
    beginFrame();
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    const glm::vec2 window(static_cast<float>(std::max(1, w)), static_cast<float>(std::max(1, h)));
    const float scale = ui::canvasScale(window.x, window.y);
    in.canvas = ui::canvasFor(window.x, window.y);
    // Window pixels (origin top-left) to canvas pixels (origin bottom-left).
    auto canvas = [&](float x, float y) { return glm::vec2(x, window.y - y) / scale; };
    // Kept before the events are read, as the press and release edges compare against last frame.
    const bool wasDown = in.pointerDown;
    glm::vec2 motion(0.f);
    float scroll = 0.f;
    std::string typed;
    std::string wentDown;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        ImGui_ImplSDL2_ProcessEvent(&e);
        switch (e.type) {
            case SDL_QUIT:
                closed_ = true;
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // Touch screens also report their fingers as a mouse; the fingers are read below.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                    break;
                in.pointer = canvas(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                mouseDown_ = e.type == SDL_MOUSEBUTTONDOWN;
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                in.pointer = canvas(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
                // Adds up the frame's motion; SDL's y grows downwards, so its sign is turned.
                motion += glm::vec2(e.motion.xrel, -e.motion.yrel) / scale;
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP:
                // SDL gives finger positions and motions as fractions of the window, so they are
                // scaled to pixels first: 0.5 on a window 1280 wide is 640.
                fingerEvent(e.type, static_cast<std::int64_t>(e.tfinger.fingerId),
                            canvas(e.tfinger.x * window.x, e.tfinger.y * window.y),
                            glm::vec2(e.tfinger.dx * window.x, -e.tfinger.dy * window.y) / scale);
                break;
            case SDL_MOUSEWHEEL:
                scroll += static_cast<float>(e.wheel.y) * 0.1f;
                break;
            case SDL_TEXTINPUT:
                typed += e.text.text;
                break;
            case SDL_KEYDOWN:
                // Auto-repeat is skipped, so holding F11 asks for full screen once. Of several
                // keys pressed in one frame the last is kept.
                if (e.key.repeat) break;
                if (e.key.keysym.scancode == SDL_SCANCODE_F11) fullScreenAsked_ = true;
                wentDown = keyName(e.key.keysym.scancode);
                break;
            case SDL_WINDOWEVENT:
                windowEvent(e.window.event);
                break;
            case SDL_CONTROLLERDEVICEADDED:
                // The first controller is kept; later ones are ignored while it is open. In this
                // event the number is a device index, as the open call expects.
                if (!pad_) pad_ = SDL_GameControllerOpen(e.cdevice.which);
                break;
            default:
                break;
        }
    }
    if (!fingers_.empty()) {
        // The first finger down is the primary pointer.
        const Touch& first = fingers_.front().touch;
        in.pointer = first.position;
        // An older mouse press is dropped, or the pointer would count as held again once the
        // fingers are gone.
        mouseDown_ = false;
        motion = first.deltaPosition;
        // A lifted finger stays listed for this one frame, so the release is seen before
        // beginFrame removes it.
        in.pointerDown = first.phase != TouchPhase::Ended;
    } else {
        in.pointerDown = mouseDown_;
    }
    in.pointerPressed = in.pointerDown && !wasDown;
    in.pointerReleased = !in.pointerDown && wasDown;
    // Movement counts as an axis only while pressed: a drag of 20 canvas units gives 2.
    in.axes["Mouse X"] = in.pointerDown ? motion.x * 0.1f : 0.f;
    in.axes["Mouse Y"] = in.pointerDown ? motion.y * 0.1f : 0.f;
    in.axes["Mouse ScrollWheel"] = scroll;
    publishTouches(motion);
    readKeyboard();
    in.typedText = std::move(typed);
    in.keyWentDown = std::move(wentDown);
    in.away = !focused_ || minimised_;
    pollGamepad();
}

// SDL's name of the key, lower-cased ("w", "up", "space", "left shift").
std::string WindowInput::keyName(int scancode) {
    std::string name = SDL_GetScancodeName(static_cast<SDL_Scancode>(scancode));
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

// Focus and minimising are tracked apart because either can change alone; read reports away when
// one of them says so.
void WindowInput::windowEvent(std::uint8_t event) {
    switch (event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            focused_ = false;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            focused_ = true;
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            minimised_ = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            minimised_ = false;
            break;
        default:
            break;
    }
}

// Lets the mouse stand in as touch 0 while no finger is listed, so code that reads touches works
// with either. The frame of the release still sends a touch, marked Ended; after that the list is
// empty.
void WindowInput::publishTouches(glm::vec2 mouseMotion) {
    Input& in = engine_.input();
    in.touches.clear();
    for (const Finger& f : fingers_) in.touches.push_back(f.touch);
    if (!fingers_.empty() || !(in.pointerDown || in.pointerReleased)) return;
    // The edges are tested before the motion, so a press that also moves is still Began.
    in.touches.push_back({0,
                          in.pointerPressed               ? TouchPhase::Began
                          : in.pointerReleased            ? TouchPhase::Ended
                          : mouseMotion != glm::vec2(0.f) ? TouchPhase::Moved
                                                          : TouchPhase::Stationary,
                          in.pointer, mouseMotion});
}

void WindowInput::readKeyboard() {
    Input& in = engine_.input();
    const Uint8* keys = SDL_GetKeyboardState(nullptr);
    const DrivingKeys& bound = engine_.platform().drivingKeys;
    in.keysDown.clear();
    // Held driving keys are named too: the driving controls read the steering ones.
    auto down = [&](const std::vector<std::string>& names) {
        // Goes through the whole list instead of stopping at the first held key, because each held
        // one must land in keysDown. Names SDL does not know are passed over.
        bool any = false;
        for (const std::string& name : names) {
            const SDL_Scancode code = SDL_GetScancodeFromName(name.c_str());
            if (code == SDL_SCANCODE_UNKNOWN || !keys[code]) continue;
            in.keysDown.insert(name);
            any = true;
        }
        return any;
    };
    in.driving.throttle = (down(bound.forward) ? 1.f : 0.f) - (down(bound.reverse) ? 1.f : 0.f);
    // Steering keys are only named: the driving controls ramp them like a wheel.
    down(bound.left);
    down(bound.right);
    // Reset each time; pollGamepad may still set it from the stick.
    in.driving.steer = 0.f;
    in.driving.brake = down(bound.brake) ? 1.f : 0.f;
    if (keys[SDL_SCANCODE_ESCAPE]) in.keysDown.insert("escape");
    if (keys[SDL_SCANCODE_LCTRL]) in.keysDown.insert("left ctrl");
    if (keys[SDL_SCANCODE_LALT]) in.keysDown.insert("left alt");
    if (keys[SDL_SCANCODE_F3]) in.keysDown.insert("f3");  // the frame-time overlay
    if (keys[SDL_SCANCODE_M]) in.keysDown.insert("m");    // mute
    if (keys[SDL_SCANCODE_V]) in.keysDown.insert("v");    // the next chase view
    // Keys the immediate-mode GUI's text field, the file selector demo and the menus' focus read.
    static const std::pair<SDL_Scancode, const char*> kGuiKeys[] = {
        {SDL_SCANCODE_SPACE, "space"},    {SDL_SCANCODE_BACKSPACE, "backspace"},
        {SDL_SCANCODE_DELETE, "delete"},  {SDL_SCANCODE_LEFT, "left"},
        {SDL_SCANCODE_RIGHT, "right"},    {SDL_SCANCODE_UP, "up"},
        {SDL_SCANCODE_DOWN, "down"},      {SDL_SCANCODE_HOME, "home"},
        {SDL_SCANCODE_END, "end"},        {SDL_SCANCODE_RETURN, "return"},
        {SDL_SCANCODE_KP_ENTER, "return"}};
    for (const auto& [code, name] : kGuiKeys)
        if (keys[code]) in.keysDown.insert(name);
    if (SDL_GetMouseState(nullptr, nullptr) & SDL_BUTTON(SDL_BUTTON_MIDDLE))
        in.keysDown.insert("mouse 2");
}

// Runs after readKeyboard and writes a driving value only when the pad is in use, so a resting pad
// leaves the keyboard's throttle and brake alone.
void WindowInput::pollGamepad() {
    if (!pad_) return;
    Input& in = engine_.input();
    auto axis = [&](SDL_GameControllerAxis a) {
        // Brings the raw range to about -1 to 1; a stick at 3000 gives 0.09, inside the dead zone.
        return SDL_GameControllerGetAxis(pad_, a) / 32767.f;
    };
    const float steer = axis(SDL_CONTROLLER_AXIS_LEFTX);
    const float accel =
        axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT) - axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT);
    // A dead zone, so a resting stick does not creep the car.
    if (std::abs(steer) > 0.15f) in.driving.steer = steer;
    if (std::abs(accel) > 0.1f) in.driving.throttle = accel;
    if (SDL_GameControllerGetButton(pad_, SDL_CONTROLLER_BUTTON_A)) in.driving.brake = 1.f;
    // The menus' focus moves with the D-pad, A presses and B goes back.
    static const std::pair<SDL_GameControllerButton, const char*> kMenuButtons[] = {
        {SDL_CONTROLLER_BUTTON_DPAD_UP, "pad up"},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "pad down"},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "pad left"},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "pad right"},
        {SDL_CONTROLLER_BUTTON_A, "pad a"},
        {SDL_CONTROLLER_BUTTON_B, "pad b"}};
    for (const auto& [button, name] : kMenuButtons)
        if (SDL_GameControllerGetButton(pad_, button)) in.keysDown.insert(name);
    // Y: the next chase view.
    if (SDL_GameControllerGetButton(pad_, SDL_CONTROLLER_BUTTON_Y)) in.keysDown.insert("pad y");
}

bool WindowInput::rumble() {
    // The two strengths are for the low and high frequency motors, followed by 200 ms of duration.
    // Without a pad the && stops before the call.
    return pad_ && SDL_GameControllerRumble(pad_, 0x6000, 0xA000, 200) == 0;
}

}  // namespace parkade::window
