// The painted arrows of a lane and the rooftop edges, read from layouts written here and from
// the committed level file.
#include <gtest/gtest.h>

#include <cmath>

#include "scenes/LaneArrows.h"
#include "scenes/RoofEdges.h"

namespace parkade {
namespace {

LevelDef lot(float width, float length) {
    LevelDef l;
    l.groundWidth = width;
    l.groundLength = length;
    return l;
}

TEST(LaneArrowsTest, SpacedAlongForwardLegsPointingTheWay) {
    LevelDef l = lot(40, 80);
    // 30 m north, then 20 m east.
    l.route = {{0, 0, false}, {0, 30, false}, {20, 30, false}};
    const auto arrows = laneArrows(l);
    ASSERT_FALSE(arrows.empty());
    // First one clear of the start, none in the last metres before the bay.
    EXPECT_NEAR(arrows.front().z, kArrowClearStart, 1e-4f);
    for (const LevelMark& a : arrows) {
        const bool north = a.x == 0.f;
        EXPECT_NEAR(a.yaw, north ? 0.f : 90.f, 1e-3f) << a.x << ", " << a.z;
        if (!north) {
            EXPECT_LE(a.x, 20.f - kArrowClearEnd + 1e-3f);
        }
    }
    for (std::size_t i = 1; i < arrows.size(); ++i) {
        const float gap = std::abs(arrows[i].x - arrows[i - 1].x) +
                          std::abs(arrows[i].z - arrows[i - 1].z);  // Manhattan along the legs
        EXPECT_NEAR(gap, kArrowSpacing, 1e-3f);
    }
}

TEST(LaneArrowsTest, NoneOnLegsDrivenBackwardsOrOnShortRoutes) {
    LevelDef l = lot(40, 80);
    // Forward 30 m past the bay, then back 12 m into it.
    l.route = {{0, 0, false}, {0, 30, false}, {0, 18, true}};
    for (const LevelMark& a : laneArrows(l)) {
        EXPECT_NEAR(a.yaw, 0.f, 1e-3f);
        EXPECT_LE(a.z, 30.f);
    }
    l.route = {{0, 0, false}, {0, 8, false}};
    EXPECT_TRUE(laneArrows(l).empty());
    l.route.clear();
    EXPECT_TRUE(laneArrows(l).empty());
}

TEST(RoofEdgesTest, OnlyZonesAlongAWholeSideOfTheBorderAreEdges) {
    const LevelDef l = lot(40, 60);
    struct Case {
        const char* what;
        LevelVolume zone;
        bool edge;
        Vec3 out;
    };
    const Case cases[] = {
        {"east side", {{18.5f, 0.5f, 0}, {3, 1, 60}, 0}, true, {1, 0, 0}},
        {"west side", {{-18.5f, 0.5f, 0}, {3, 1, 60}, 0}, true, {-1, 0, 0}},
        {"north, between the corners", {{0, 0.5f, 28.5f}, {34, 1, 3}, 0}, true, {0, 0, 1}},
        {"south, turned a quarter", {{0, 0.5f, -28.5f}, {3, 1, 34}, 90}, true, {0, 0, -1}},
        {"water in the middle", {{0, 0.5f, 0}, {4, 1, 14}, 0}, false, {}},
        {"water on the border, short", {{18.5f, 0.5f, 10}, {3, 1, 14}, 0}, false, {}},
        {"long but not on the border", {{15, 0.5f, 0}, {3, 1, 60}, 0}, false, {}},
        {"on the border but slanted", {{18.5f, 0.5f, 0}, {3, 1, 60}, 45}, false, {}},
    };
    for (const Case& c : cases) {
        const auto out = roofEdgeSide(l, c.zone);
        ASSERT_EQ(out.has_value(), c.edge) << c.what;
        if (c.edge) {
            EXPECT_EQ(*out, c.out) << c.what;
        }
    }
    LevelDef roof = l;
    roof.loseZones = {cases[4].zone};
    EXPECT_FALSE(isRooftop(roof));
    roof.loseZones.push_back(cases[0].zone);
    EXPECT_TRUE(isRooftop(roof));
}

// The generator rings a rooftop with four edges, so a level has four or none; water the
// generator puts beside a lane never counts as an edge.
TEST(RoofEdgesTest, EveryCommittedRooftopHasFourEdgesAndArrowsOnItsLot) {
    const auto levels = loadLevels(PARKADE_LEVELS_FILE);
    int rooftops = 0;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const LevelDef& l = levels[i];
        int edges = 0;
        for (const LevelVolume& z : l.loseZones) edges += roofEdgeSide(l, z).has_value();
        EXPECT_TRUE(edges == 0 || edges == 4) << "level " << i + 1 << ": " << edges << " edges";
        rooftops += edges == 4;
        const auto arrows = laneArrows(l);
        EXPECT_FALSE(arrows.empty()) << "level " << i + 1;
        for (const LevelMark& a : arrows) EXPECT_TRUE(l.contains(a.x, a.z)) << "level " << i + 1;
    }
    EXPECT_GT(rooftops, 0);
}

}  // namespace
}  // namespace parkade
