#pragma once
#include <glm/vec4.hpp>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace parkade {

class SceneObject;

// The painted target bay's outline: one colour while it waits, another while the centre of an
// active player car is inside the bay's rectangle. A cue only; winning is the target's own rule.
// On the bay's object, whose Renderer it paints.
class TargetBayGlow : public Behaviour {
public:
    const char* className() const override { return "TargetBayGlow"; }

    std::vector<SceneObject*> cars;  // empty: the scene's player cars, found at the start
    Vec3 size{1.f};                  // the bay, centred on its object
    glm::vec4 waiting{1.f};
    glm::vec4 inside{0.f, 1.f, 0.f, 1.f};

    void onStart() override;
    void onLateFrame() override;
    bool carInside() const;
};

}  // namespace parkade
