/*
 * Chooses the mesh and colour of level obstacles and measures how far apart two colours look. An
 * obstacle's kind decides its look, with its shape as the fallback, and crossing cars draw on the
 * same colour table as parked ones. lotPalette gathers these colours with the shared ones from the
 * header, so that a car's paint can be held against each entry through colourDifference and the
 * header's two minimums. Nothing here keeps state between calls.
 */
#include "scenes/LevelPalette.h"

#include <cmath>

#include "art/MeshKind.h"

namespace parkade {

namespace {

// Same values as palette::kRoofEdge, so changing one alone makes barriers and the roof-edge hatch
// differ.
const glm::vec4 kBarrier{0.56f, 0.22f, 0.74f, 1.f};
const glm::vec4 kCone{1.0f, 0.32f, 0.62f, 1.f};
using palette::kConcrete;
using palette::kKerb;
const glm::vec4 kParked[] = {{0.10f, 0.56f, 0.58f, 1.f},
                             {0.46f, 0.30f, 0.66f, 1.f},
                             {0.46f, 0.30f, 0.20f, 1.f},
                             {0.92f, 0.58f, 0.74f, 1.f},
                             {0.15f, 0.17f, 0.38f, 1.f}};

// Undoes the sRGB curve, goes to XYZ scaled so that white is about 1 on each axis, then to L*a*b*;
// alpha is ignored. White has y = 1, so L = 116 - 16 = 100, and black comes out at 0.
Vec3 toLab(const glm::vec4& c) {
    auto linear = [](float u) {
        return u <= 0.04045f ? u / 12.92f : std::pow((u + 0.055f) / 1.055f, 2.4f);
    };
    const float r = linear(c.r), g = linear(c.g), b = linear(c.b);
    const float x = (0.4124f * r + 0.3576f * g + 0.1805f * b) / 0.95047f;
    const float y = 0.2126f * r + 0.7152f * g + 0.0722f * b;
    const float z = (0.0193f * r + 0.1192f * g + 0.9505f * b) / 1.08883f;
    // The straight piece replaces the cube root near black, where the root is too steep; both give
    // about 0.207 at the threshold.
    auto f = [](float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.f / 116.f; };
    return {116.f * f(y) - 16.f, 500.f * (f(x) - f(y)), 200.f * (f(y) - f(z))};
}

}  // namespace

// The index matters for parked cars alone and wraps: car 7 takes colour 7 % 5 = 2.
Look obstacleLook(ObstacleKind kind, ObstacleShape shape, std::size_t index) {
    switch (kind) {
        case ObstacleKind::Barrier:
            return {shape == ObstacleShape::Box ? MeshKind::Barrier : MeshKind::Cylinder, kBarrier};
        case ObstacleKind::Cone:
            return {MeshKind::Cone, kCone};
        case ObstacleKind::Wall:
            return {MeshKind::Wall, kConcrete};
        case ObstacleKind::ParkedCar:
            return {MeshKind::ParkedCar, kParked[index % std::size(kParked)]};
        case ObstacleKind::Pillar:
            return {MeshKind::Cylinder, kConcrete};
        case ObstacleKind::Marking:
            return {MeshKind::Box, palette::kPaintWhite};
        case ObstacleKind::Kerb:
            return {MeshKind::Box, kKerb};
        case ObstacleKind::Bollard:
            return {MeshKind::Cylinder, palette::kBollard};
    }
    switch (shape) {
        case ObstacleShape::Cylinder:
            return {MeshKind::Cylinder, kConcrete};
        case ObstacleShape::Cone:
            return {MeshKind::Cone, kCone};
        case ObstacleShape::Box:
            break;
    }
    return {MeshKind::Box, kConcrete};
}

// The shift of 2 in a table of five means an index cannot get its parked colour: 0 takes entry 2,
// and 4 takes 6 % 5 = 1.
Look crossingCarLook(std::size_t index) {
    // Not the colour of the parked car it passes first: traffic reads as something else.
    return {MeshKind::ParkedCar, kParked[(index + 2) % std::size(kParked)]};
}

std::vector<PaletteEntry> lotPalette() {
    std::vector<PaletteEntry> out{
        {"barrier", kBarrier, false},          {"cone", kCone, false},
        {"wall and pillar", kConcrete, false}, {"kerb", kKerb, false},
        {"water", palette::kWater, false},     {"drum", palette::kDrum, false},
        {"gate", palette::kGate, false},       {"bollard", palette::kBollard, false},
        {"railing", palette::kRailing, false}, {"roof edge", palette::kRoofEdge, false},
        {"asphalt", palette::kAsphalt, true},  {"grass", palette::kGrass, true}};
    // Parked colours come from the table, so a new one is listed by itself; other new colours need
    // an entry above.
    for (const glm::vec4& c : kParked) out.push_back({"parked car", c, false});
    return out;
}

float colourDifference(const glm::vec4& a, const glm::vec4& b) {
    return glm::length(toLab(a) - toLab(b));
}

}  // namespace parkade
