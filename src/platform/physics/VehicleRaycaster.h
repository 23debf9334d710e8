/*
 * Answers Bullet's wheel rays with the nearest solid other than the car's own chassis, trying the
 * short-ray shortcut before the full world walk; it holds references only, so world, chassis and
 * shortcut must outlive it.
 */
#pragma once
// Internal: where a car's wheel rays meet the ground.
#include <BulletDynamics/Vehicle/btVehicleRaycaster.h>

class btCollisionWorld;
class btCollisionObject;

namespace parkade::physics {

class ShortRay;

class VehicleRaycaster : public btVehicleRaycaster {
public:
    VehicleRaycaster(const btCollisionWorld& world, const btCollisionObject& chassis,
                     ShortRay& shortRay)
        : world_(world), chassis_(chassis), shortRay_(shortRay) {}

    void* castRay(const btVector3& from, const btVector3& to,
                  btVehicleRaycasterResult& result) override;

private:
    const btCollisionWorld& world_;
    const btCollisionObject& chassis_;
    ShortRay& shortRay_;
};

}  // namespace parkade::physics
