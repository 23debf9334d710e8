#pragma once
#include "platform/core/Behaviour.h"

namespace parkade {

class Registry;

// The camera input gate: keeps `child` switched off while a driving control, the steering wheel,
// the zoom slider or a panel holds the screen.
class CameraHandler : public Behaviour {
public:
    const char* className() const override { return "CameraHandler"; }
    ~CameraHandler() override;

    // The gate of the level scene that started last; null when no gate is loaded.
    static inline CameraHandler* instance = nullptr;

    bool IsPressing = false;
    bool IsStreeing = false;
    SceneObject* child = nullptr;

    void onStart() override;
    void onFrame() override;
    void onDestruction() override;

    // Writers go through these: with no gate loaded (before the level's gate started, or in
    // another scene) the write has nothing to act on and is dropped.
    static void setPressing(bool value);
    static void setSteering(bool value);
    static bool pressing() { return instance && instance->IsPressing; }
    static bool steering() { return instance && instance->IsStreeing; }

    static void describe(Registry& registry);
};

}  // namespace parkade
