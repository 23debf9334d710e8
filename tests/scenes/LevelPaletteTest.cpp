/*
 * Measures each colour of the lot palette against each paint the player's car can have, so that
 * the car stays easy to see. That only means something if the obstacles really draw in listed
 * colours, so a second test compares what obstacleLook returns with the same list. The last test
 * pins the scale of colourDifference, on which the minimum differences depend.
 */
#include <gtest/gtest.h>

#include <vector>

#include "gamestate/Cars.h"
#include "scenes/LevelPalette.h"

namespace parkade {
namespace {

std::vector<glm::vec4> playerPaints() {
    std::vector<glm::vec4> out(kFactoryPaint.begin(), kFactoryPaint.end());
    out.insert(out.end(), kBodyColours.begin(), kBodyColours.end());
    return out;
}

TEST(LevelPaletteTest, ThePlayersCarStandsOutFromEverythingOnTheLot) {
    for (const PaletteEntry& entry : lotPalette())
        for (const glm::vec4& paint : playerPaints()) {
            // Ground and obstacles have separate minimums, so an entry's ground flag decides how
            // close to a paint it may come.
            const float bar = entry.ground ? kMinGroundDifference : kMinObstacleDifference;
            EXPECT_GE(colourDifference(entry.colour, paint), bar)
                << entry.name << " (" << entry.colour.r << ", " << entry.colour.g << ", "
                << entry.colour.b << ") is too close to the paint (" << paint.r << ", " << paint.g
                << ", " << paint.b << ")";
        }
}

TEST(LevelPaletteTest, EveryObstacleKindDrawsInAPaletteColour) {
    std::vector<glm::vec4> palette;
    for (const PaletteEntry& e : lotPalette()) palette.push_back(e.colour);
    palette.push_back(palette::kPaintWhite);  // markings are paint on the ground
    for (ObstacleKind kind :
         {ObstacleKind::Barrier, ObstacleKind::Cone, ObstacleKind::Wall, ObstacleKind::ParkedCar,
          ObstacleKind::Pillar, ObstacleKind::Marking, ObstacleKind::Kerb, ObstacleKind::Bollard,
          static_cast<ObstacleKind>(99)})
        for (std::size_t index = 0; index < 6; ++index) {
            // The cast 99 above matches none of the named kinds, so the look of an unknown kind is
            // held to the palette too. The match is exact: a slightly altered shade fails.
            const glm::vec4 c = obstacleLook(kind, ObstacleShape::Box, index).colour;
            bool found = false;
            for (const glm::vec4& p : palette) found |= p == c;
            EXPECT_TRUE(found) << "kind " << static_cast<int>(kind) << " index " << index;
        }
}

TEST(LevelPaletteTest, DifferenceIsZeroForTheSameColourAndLargeForOpposites) {
    EXPECT_FLOAT_EQ(colourDifference({0.3f, 0.5f, 0.7f, 1}, {0.3f, 0.5f, 0.7f, 1}), 0.f);
    // Black to white gives about 100, but that is no ceiling: red to green must come out higher.
    EXPECT_NEAR(colourDifference({0, 0, 0, 1}, {1, 1, 1, 1}), 100.f, 0.5f);
    EXPECT_GT(colourDifference({1, 0, 0, 1}, {0, 1, 0, 1}), 100.f);
}

}  // namespace
}  // namespace parkade
