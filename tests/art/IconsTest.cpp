#include <gtest/gtest.h>

#include "art/Icons.h"

namespace parkade::art {
namespace {

// The painter reads a shape's points without checking: each kind must carry what it draws.
std::size_t pointsNeeded(ui::IconShape::Kind kind) {
    using Kind = ui::IconShape::Kind;
    switch (kind) {
        case Kind::FilledRect:
        case Kind::Rect:
        case Kind::Line:
            return 2;
        case Kind::FilledTriangle:
            return 3;
        case Kind::Polyline:
            return 2;  // at least
        case Kind::Circle:
        case Kind::Arc:
            return 0;
    }
    return 0;
}

TEST(IconsTest, EveryIconIsDrawableAndStaysInsideItsSquare) {
    const ui::IconSet set = gameIcons();
    ASSERT_EQ(set.size(), static_cast<std::size_t>(Icon::Pedal) + 1);
    EXPECT_TRUE(set[IconId(Icon::None).index].shapes.empty());
    for (std::size_t i = 1; i < set.size(); ++i) {
        const ui::IconArt& icon = set[i];
        EXPECT_FALSE(icon.shapes.empty()) << "icon " << i;
        EXPECT_EQ(icon.shapes.size(), iconArt(static_cast<Icon>(i)).shapes.size()) << "icon " << i;
        for (const ui::IconShape& s : icon.shapes) {
            if (s.kind == ui::IconShape::Kind::Polyline) {
                EXPECT_GE(s.points.size(), pointsNeeded(s.kind)) << "icon " << i;
            } else {
                EXPECT_EQ(s.points.size(), pointsNeeded(s.kind)) << "icon " << i;
            }
            if (s.kind == ui::IconShape::Kind::Circle || s.kind == ui::IconShape::Kind::Arc) {
                EXPECT_GT(s.segments, 0) << "icon " << i;
            }
            // Half a unit each way, give or take a stroke's half width.
            for (glm::vec2 p : s.points) {
                const glm::vec2 at = s.origin + p * s.scale;
                EXPECT_LE(std::abs(at.x), 0.5f + s.thickness) << "icon " << i;
                EXPECT_LE(std::abs(at.y), 0.5f + s.thickness) << "icon " << i;
            }
            EXPECT_LE(std::abs(s.origin.x) + s.radius * s.scale, 0.5f) << "icon " << i;
            EXPECT_LE(std::abs(s.origin.y) + s.radius * s.scale, 0.5f) << "icon " << i;
        }
        // Only the pedal puts its name under the picture.
        EXPECT_EQ(icon.aboveText, static_cast<Icon>(i) == Icon::Pedal) << "icon " << i;
    }
}

}  // namespace
}  // namespace parkade::art
