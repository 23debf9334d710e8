#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace parkade {

class Registry;

// The light sweep: moves its object once along an arc from `sunrise` to `sunset` over
// `journeyTime` seconds of game time, like a sun crossing the sky.
class test : public Behaviour {
public:
    const char* className() const override { return "test"; }

    SceneObject* sunrise = nullptr;
    SceneObject* sunset = nullptr;
    float journeyTime = 1;  // seconds of game time
    float startTime = 0;

    void onStart() override;
    void onFrame() override;

    // The spherical blend of two vectors: direction turned from a towards b by the fraction f of
    // the angle between them, length blended linearly.
    static Vec3 slerp(const Vec3& a, const Vec3& b, float f);
    static void describe(Registry& registry);
};

}  // namespace parkade
