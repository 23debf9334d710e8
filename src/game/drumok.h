#pragma once
#include "gamestate/GameFlags.h"
#include "platform/core/Behaviour.h"

namespace parkade {

class SceneObject;

// On a level layout with hidden drums: shows them once the car enters a drum zone.
class drumok : public Behaviour, public drumokFlags {
public:
    const char* className() const override { return "drumok"; }

    SceneObject* drum1 = nullptr;
    SceneObject* drum2 = nullptr;

    void onStart() override;
    void onFrame() override;
};

}  // namespace parkade
