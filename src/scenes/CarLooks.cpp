/*
 * Builds the visible side of a car from its physics tuning, hanging a body, four wheels and a
 * shadow under the given object so they move with it. All sizes and offsets are derived from the
 * tuning, measured from the car's origin at the centre of the chassis box.
 */
#include "scenes/CarLooks.h"

#include "art/MeshKind.h"
#include "platform/core/Engine.h"

namespace parkade {

namespace {

const glm::vec4 kTyre{0.08f, 0.08f, 0.09f, 1.f};
const glm::vec4 kShadow{0.f, 0.f, 0.f, 0.38f};

}  // namespace

MeshKind carBodyMesh(int carIndex) {
    switch (carIndex) {
        case 1:
            return MeshKind::CarSaloon;
        case 2:
            return MeshKind::CarPickup;
        case 3:
            return MeshKind::CarSports;
        // Index 0 and any index outside 1 to 3 get this body.
        default:
            return MeshKind::CarBody;
    }
}

CarParts addCarLooks(Engine& e, SceneObject& car, int carIndex, const physics::VehicleTuning& t,
                     const glm::vec4& paint) {
    CarParts parts;
    SceneObject& body = e.createObject(car.name() + "Body", &car);
    auto& r = body.add<Renderer>();
    r.mesh = carBodyMesh(carIndex);
    r.size = t.chassisHalfExtents * 2.0f;
    r.colour = paint;
    parts.body = &body;

    // Where the wheels sit with the car at rest: the box's underside is groundClearance up.
    const float y = -t.chassisHalfExtents.y - t.groundClearance + t.wheelRadius;
    const char* names[] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
    for (int i = 0; i < 4; ++i) {
        SceneObject& w = e.createObject(car.name() + names[i], &car);
        // Odd indices go to +x and the first two to +z, which gives the order FL, FR, RL, RR that
        // CarParts::wheels promises.
        w.localPosition = {(i % 2 ? 0.5f : -0.5f) * t.track, y,
                           (i < 2 ? 0.5f : -0.5f) * t.wheelBase};
        // The wheel mesh is upright (axis y); its axle is the car's x.
        w.localRotation = glm::angleAxis(glm::radians(90.0f), Vec3(0, 0, 1));
        auto& wr = w.add<Renderer>();
        wr.mesh = MeshKind::Wheel;
        // Sized in the mesh's own axes, before the rotation: y is the tyre's width and ends up
        // along the axle.
        wr.size = {2 * t.wheelRadius, t.wheelWidth, 2 * t.wheelRadius};
        wr.colour = kTyre;
        parts.wheels.push_back(&w);
    }

    SceneObject& shadow = e.createObject(car.name() + "Shadow", &car);
    // y less the radius is the bottom of the wheels. With half height 0.5, clearance 0.2 and
    // radius 0.3, y is -0.4, the ground -0.7 and the shadow -0.68, just above it.
    shadow.localPosition = {0, y - t.wheelRadius + 0.02f, 0};
    auto& sr = shadow.add<Renderer>();
    sr.mesh = MeshKind::ShadowBlob;
    sr.size = {t.chassisHalfExtents.x * 2.4f, 1.f, t.chassisHalfExtents.z * 2.2f};
    sr.colour = kShadow;
    return parts;
}

}  // namespace parkade
