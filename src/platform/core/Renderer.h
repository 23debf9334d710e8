#pragma once
#include <glm/vec4.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace parkade {

// The shapes the game draws; meshes are built in code by the window backend.
enum class MeshKind { Box, Cylinder, Cone, Plane, Drum, CarBody, Wheel, ParkingBay };

// Makes its object visible: a mesh of `size` (world units, centred on the object) in the
// material's main colour (RGBA, 0..1).
class Renderer : public Behaviour {
public:
    const char* className() const override { return "Renderer"; }
    MeshKind mesh = MeshKind::Box;
    Vec3 size{1.f};
    glm::vec4 colour{1.f};
};

// A scene camera. `enabled` is the camera's own switch, apart from its object's.
class Camera : public Behaviour {
public:
    const char* className() const override { return "Camera"; }
    bool enabled = true;
    float fieldOfView = 60.f;  // vertical, degrees
    bool orthographic = false;
    float orthographicSize = 5.f;  // half height, world units
};

// The sun: light travels from this object's position towards `towards`. Scenes without one are
// lit from a fixed sun high in the south-west.
class SunLight : public Behaviour {
public:
    const char* className() const override { return "SunLight"; }
    Vec3 towards{0.f};
};

class AudioListener : public Behaviour {
public:
    const char* className() const override { return "AudioListener"; }
    bool enabled = true;
};

}  // namespace parkade
