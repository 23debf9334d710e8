#pragma once
#include <string>
#include <vector>

#include "game/SavedIndex.h"
#include "platform/core/Behaviour.h"

namespace parkade {

class Registry;

// The chase views of the level camera, cycled by the VIEW button, the V key or a gamepad's Y:
// the follow camera (the default), a top-down view over the car and a reversing view that looks
// back over its tail, which can also come on by itself while the car backs up (a saved setting).
// Only what is drawn changes: the camera object keeps the follow camera's pose, so the follow
// camera's rules run on in every view; the zoom's field of view holds in each.
class ChaseViews : public Behaviour {
public:
    const char* className() const override { return "ChaseViews"; }

    enum class View { Follow, TopDown, Reversing };

    std::vector<SceneObject*> Car;      // the player cars, by car index
    SceneObject* viewButton = nullptr;  // ui::Button reading "VIEW: FOLLOW", "VIEW: TOP", ...
    SceneObject* autoToggle = nullptr;  // ui::Button: "REAR VIEW: AUTO" or "... OFF"
    // A saved integer: 1 lets the reversing view come on while reversing; absent or 0 does not.
    std::string settingKey;
    float topHeight = 16.f;      // metres above the car
    float reverseHeight = 2.4f;  // metres above the car, looking back over its tail

    void onStart() override;
    // After the follow camera's own late step, which it leaves in place.
    void onLateFrame() override;
    void Next();  // the VIEW button
    void ToggleAuto();

    // The view drawn now, and the one the player picked.
    View shown() const { return shown_; }
    View picked() const { return picked_; }
    static const char* name(View view);  // "follow", "top", "reverse"

    static void describe(Registry& registry);

private:
    bool autoOn() const;
    void showLabels();

    View picked_ = View::Follow;
    View shown_ = View::Follow;
    bool backingUp_ = false;
    CarIndexNote carNote_;
};

}  // namespace parkade
