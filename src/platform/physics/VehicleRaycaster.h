/*
 * Gives Bullet's raycast vehicle its wheel rays through castRay, and keeps the world and the car's
 * own chassis by reference, so both have to outlive it.
 */
#pragma once
// Internal: where a car's wheel rays meet the ground.
#include <BulletDynamics/Vehicle/btVehicleRaycaster.h>

class btCollisionWorld;
class btCollisionObject;

namespace parkade::physics {

class VehicleRaycaster : public btVehicleRaycaster {
public:
    VehicleRaycaster(const btCollisionWorld& world, const btCollisionObject& chassis)
        : world_(world), chassis_(chassis) {}

    void* castRay(const btVector3& from, const btVector3& to,
                  btVehicleRaycasterResult& result) override;

private:
    const btCollisionWorld& world_;
    const btCollisionObject& chassis_;
};

}  // namespace parkade::physics
