#pragma once
#include <cstddef>
#include <glm/vec4.hpp>
#include <vector>

#include "art/MeshKind.h"
#include "game/LevelData.h"
#include "platform/core/Renderer.h"

namespace parkade {

// How one kind of level object is drawn.
struct Look {
    MeshKind mesh = MeshKind::Box;
    glm::vec4 colour{1.f};
    Surface surface = Surface::Paint;
};

// The look of an obstacle from the level file: its kind picks mesh and colour; a kind this
// build does not know is drawn by its shape in the neutral concrete colour.
Look obstacleLook(ObstacleKind kind, ObstacleShape shape, std::size_t index);
// A car driving across a junction: a car's body in one of the parked cars' colours.
Look crossingCarLook(std::size_t index);

// Colours of the lot that are not obstacles of the file.
namespace palette {
inline constexpr glm::vec4 kAsphalt{0.36f, 0.38f, 0.42f, 1.f};
inline constexpr glm::vec4 kGrass{0.42f, 0.66f, 0.30f, 1.f};
inline constexpr glm::vec4 kPaintWhite{0.96f, 0.96f, 0.94f, 1.f};
inline constexpr glm::vec4 kBayWaiting{1.0f, 0.92f, 0.55f, 1.f};  // the target before the car is in
inline constexpr glm::vec4 kBayInside{0.25f, 1.0f, 0.45f, 1.f};
inline constexpr glm::vec4 kTargetBlock{0.30f, 0.85f, 0.45f, 1.f};
inline constexpr glm::vec4 kWater{0.10f, 0.70f, 0.78f, 0.86f};
inline constexpr glm::vec4 kDrum{0.40f, 0.18f, 0.55f, 1.f};
inline constexpr glm::vec4 kGate{0.70f, 0.95f, 0.15f, 1.f};
inline constexpr glm::vec4 kBollard{0.38f, 0.28f, 0.92f, 1.f};
inline constexpr glm::vec4 kRailing{0.28f, 0.30f, 0.33f, 1.f};
inline constexpr glm::vec4 kKerb{0.62f, 0.55f, 0.45f, 1.f};
inline constexpr glm::vec4 kConcrete{0.80f, 0.70f, 0.54f, 1.f};
inline constexpr glm::vec4 kRoofEdge{0.56f, 0.22f, 0.74f, 1.f};  // the hatch of the no-go strip
inline constexpr glm::vec4 kDeck{0.74f, 0.73f, 0.70f, 1.f};      // the car park's floors
}  // namespace palette

// One colour a player can meet on the lot, named for messages.
struct PaletteEntry {
    const char* name;
    glm::vec4 colour;
    bool ground;  // under the car rather than in its way: a lower bar
};
// Every main colour an obstacle, a hazard or the ground can have.
std::vector<PaletteEntry> lotPalette();

// Perceived difference of two colours (CIE 1976 delta E in L*a*b*, sRGB in).
float colourDifference(const glm::vec4& a, const glm::vec4& b);

// The rule the palette keeps: the player's car stands out from everything on the lot.
inline constexpr float kMinObstacleDifference = 25.f;
inline constexpr float kMinGroundDifference = 20.f;

}  // namespace parkade
