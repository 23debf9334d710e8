#pragma once
#include <glm/vec4.hpp>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace parkade {

class SceneObject;

// The win celebration: bursts of glowing sparks over the target, one after another, falling and
// fading. Runs while its object (the controller's "fires") is active; the sparks are children
// made once with a Renderer each, reused burst after burst. Unscaled time, so it plays on while
// the game is frozen behind the win panel.
class WinFireworks : public Behaviour {
public:
    const char* className() const override { return "WinFireworks"; }

    std::vector<SceneObject*> sparks;
    Vec3 centre{0.f};  // the target: bursts spread round it
    int sparksPerBurst = 24;
    float burstEvery = 0.4f;  // seconds

    void onStart() override;
    void onFrame() override;

private:
    struct Spark {
        Vec3 velocity{0.f};
        float age = 0, life = 0;  // life 0: resting, not drawn
    };
    void burst();
    float random(float lo, float hi);

    std::vector<Spark> state_;
    std::size_t next_ = 0;
    float untilBurst_ = 0;
    unsigned seed_ = 12345u;
};

}  // namespace parkade
