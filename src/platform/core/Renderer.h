#pragma once
#include <glm/vec4.hpp>

#include "platform/core/ArtId.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace parkade {

// How a surface is shaded beyond its colour.
enum class Surface { Paint, Asphalt, Grass, Water };

// Render quality, lowest first; remembered in the saved state under kGraphicsQualityKey. With
// the key absent the window picks one from the GL renderer (software: Low) and stores it.
enum class GraphicsQualityLevel { Low = 0, Medium = 1, High = 2 };
inline constexpr const char* kGraphicsQualityKey = "GraphicsQuality";

// Makes its object visible: one of the game's meshes (see MeshData.h) at `size` (world units,
// centred on the object) in the material's main colour (RGBA, 0..1).
class Renderer : public Behaviour {
public:
    const char* className() const override { return "Renderer"; }
    MeshId mesh;
    Vec3 size{1.f};
    glm::vec4 colour{1.f};
    float glow = 0.f;  // 0..1: lights, the target's rim; adds the colour unlit
    Surface surface = Surface::Paint;
    float brakeLight = 0.f;    // 0..1: tail lamps of car meshes brighten
    float reverseLight = 0.f;  // 0..1: reversing lamps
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
