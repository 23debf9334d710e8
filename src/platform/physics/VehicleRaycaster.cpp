#include "platform/physics/VehicleRaycaster.h"

#include "platform/physics/ShortRay.h"
#include "platform/physics/SolidRayCallback.h"
#include "platform/physics/World.h"

namespace parkade::physics {

void* VehicleRaycaster::castRay(const btVector3& from, const btVector3& to,
                                btVehicleRaycasterResult& result) {
    SolidRayCallback ray(from, to, &chassis_);
    if (World::plainQueries || !shortRay_.cast(from, to, ray)) world_.rayTest(from, to, ray);
    if (!ray.hasHit()) return nullptr;
    result.m_hitPointInWorld = ray.m_hitPointWorld;
    result.m_hitNormalInWorld = ray.m_hitNormalWorld.normalized();
    result.m_distFraction = ray.m_closestHitFraction;
    // Bullet only tests the pointer for null; the wheels always push against its fixed body.
    return const_cast<btCollisionObject*>(ray.m_collisionObject);
}

}  // namespace parkade::physics
