#pragma once
#include <glm/vec4.hpp>

#include "platform/core/Behaviour.h"

namespace parkade {

class SceneObject;

// On every player car: turns the car's contacts and trigger entries into game flags. The parking
// target wins; anything else but free scenery is a hit that flashes the object, stops the car and
// then offers the second chance or loses the level; a lose zone does the same without flashing.
class CarCollision : public Behaviour {
public:
    const char* className() const override { return "CarCollision"; }

    // Set at the first hit and never cleared: only that hit starts the hit sequence.
    bool IsCollisionOccure = false;

    void onContactBegin(const Contact& contact) override;
    void onTriggerEnter(SceneObject& other) override;

private:
    Sequence CarHitCroutine();
    Sequence loosehit();
    void chanceDecision();
    // Colours whatever was hit most recently, so a second hit takes over the flashing.
    void paintHitObject(const glm::vec4& colour);

    SceneObject* hitObject = nullptr;
};

}  // namespace parkade
