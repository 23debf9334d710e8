#pragma once
#include <glm/vec2.hpp>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace parkade {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    glm::vec2 position{0.f};       // pixels, origin bottom-left
    glm::vec2 deltaPosition{0.f};  // since the previous frame
};

// Every driving source (keyboard, gamepad, on-screen pedals and wheel, the level bot, a script)
// fills this one struct; the vehicle never reads devices itself.
struct VehicleControls {
    float throttle = 0;  // -1..1, below 0 reverses
    float steer = 0;     // -1..1, + turns the nose towards the car's own +x
    float brake = 0;     // 0..1
};

// What the devices said for the current frame. The window backend or the scenario runner fills it
// in the frame's input phase.
struct Input {
    // The UI canvas in canvas pixels: 1280 x 720 or larger, the longer side following the
    // window's shape, so a layout made for 16:9 keeps its proportions at 4:3 or a tall phone.
    glm::vec2 canvas{1280.f, 720.f};
    bool pointerDown = false;
    bool pointerPressed = false;   // went down this frame
    bool pointerReleased = false;  // went up this frame
    glm::vec2 pointer{0.f};        // pixels, origin bottom-left
    std::vector<Touch> touches;
    std::map<std::string, float> axes;  // "Mouse X", "Mouse Y", ...
    std::set<std::string> keysDown;
    std::set<std::string> keysPressed;  // went down this frame (the frame works it out)
    std::string typedText;              // UTF-8 typed this frame, for text fields
    std::string keyWentDown;   // the last key that went down this frame, by lower-case name
    VehicleControls driving;   // from keyboard, gamepad or script
    VehicleControls onScreen;  // from the on-screen pedals and wheel (written by their widgets)
    bool away = false;         // the window lost the focus or is minimised; no one is playing

    float axis(const std::string& name) const {
        auto it = axes.find(name);
        return it == axes.end() ? 0.f : it->second;
    }
    bool key(const std::string& name) const { return keysDown.count(name) != 0; }
    bool keyPressed(const std::string& name) const { return keysPressed.count(name) != 0; }
};

}  // namespace parkade
