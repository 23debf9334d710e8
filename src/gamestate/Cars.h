#pragma once
#include <array>
#include <glm/vec4.hpp>

namespace parkade {

// The player's cars: 0 small hatch, 1 saloon, 2 pickup, 3 sports.
inline constexpr int kCarCount = 4;
// Their names where a file speaks of one car ("hatch"), by index.
inline constexpr std::array<const char*, kCarCount> kCarKeys{"hatch", "saloon", "pickup", "sports"};

// Each car's paint before the player picks a body colour (RGBA, 0..1), in the level and the
// garage alike.
inline constexpr std::array<glm::vec4, kCarCount> kFactoryPaint{
    glm::vec4{0.80f, 0.12f, 0.10f, 1.f}, glm::vec4{0.70f, 0.74f, 0.80f, 1.f},
    glm::vec4{0.93f, 0.93f, 0.91f, 1.f}, glm::vec4{0.98f, 0.78f, 0.05f, 1.f}};

// The body colours the settings panel offers, by ChangeColor's argument less one (RGBA, 0..1).
inline constexpr std::array<glm::vec4, 5> kBodyColours{
    glm::vec4{35, 107, 150, 255} / 255.f, glm::vec4{5, 158, 42, 255} / 255.f,
    glm::vec4{237, 23, 0, 255} / 255.f, glm::vec4{214, 120, 0, 255} / 255.f,
    glm::vec4{5, 73, 2, 255} / 255.f};

}  // namespace parkade
