#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <set>

#include "platform/render/DetailTexture.h"
#include "platform/render/Frustum.h"
#include "platform/render/Meshes.h"
#include "platform/render/QualityChoice.h"

namespace parkade::render {
namespace {

TEST(QualityChoiceTest, SoftwareRenderersStartLow) {
    const std::pair<const char*, GraphicsQualityLevel> cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", GraphicsQualityLevel::Low},
        {"softpipe", GraphicsQualityLevel::Low},
        {"Google SwiftShader", GraphicsQualityLevel::Low},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", GraphicsQualityLevel::High},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)", GraphicsQualityLevel::High},
        {"", GraphicsQualityLevel::High},
    };
    for (const auto& [name, expected] : cases) EXPECT_EQ(defaultQualityFor(name), expected) << name;
    EXPECT_EQ(shadowMapSize(GraphicsQualityLevel::Low), 0);
    EXPECT_LT(shadowMapSize(GraphicsQualityLevel::Medium),
              shadowMapSize(GraphicsQualityLevel::High));
    EXPECT_LT(renderScale(GraphicsQualityLevel::Low), renderScale(GraphicsQualityLevel::High));
}

TEST(FrustumTest, KeepsWhatTheCameraCanSeeAndDropsTheRest) {
    const glm::mat4 viewProj = glm::perspective(glm::radians(60.f), 16.f / 9.f, 0.1f, 100.f) *
                               glm::lookAt(Vec3(0, 2, 0), Vec3(0, 2, 10), Vec3(0, 1, 0));
    const Frustum f(viewProj);
    EXPECT_TRUE(f.mayContain({0, 2, 10}, 0.5f));    // ahead
    EXPECT_FALSE(f.mayContain({0, 2, -10}, 0.5f));  // behind
    EXPECT_FALSE(f.mayContain({0, 2, 150}, 0.5f));  // past the far plane
    EXPECT_FALSE(f.mayContain({40, 2, 10}, 0.5f));  // far to the side
    EXPECT_TRUE(f.mayContain({0, 2, -1}, 2.f));     // behind, but big enough to reach in
    EXPECT_TRUE(f.mayContain({0, 2, 101}, 3.f));    // straddles the far plane
}

TEST(MeshesTest, EveryKindIsClosedEnoughToDrawAndFitsItsUnitBox) {
    for (MeshKind kind : allMeshKinds()) {
        const auto v = buildMesh(kind);
        ASSERT_FALSE(v.empty());
        EXPECT_EQ(v.size() % 3, 0u);
        // Wound anticlockwise towards its normals: the renderer culls the other side.
        int inward = 0;
        for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
            const Vec3 g =
                glm::cross(v[i + 1].position - v[i].position, v[i + 2].position - v[i].position);
            inward += glm::dot(g, v[i].normal + v[i + 1].normal + v[i + 2].normal) < 0;
        }
        EXPECT_EQ(inward, 0) << "mesh kind " << static_cast<int>(kind);
        for (const Vertex& p : v) {
            EXPECT_NEAR(glm::length(p.normal), 1.f, 1e-3f);
            // Car bodies rise above the chassis box by their cabin; nothing else leaves it.
            EXPECT_LE(std::abs(p.position.x), 0.56f);
            EXPECT_LE(std::abs(p.position.z), 0.56f);
            EXPECT_GE(p.position.y, -0.56f);
            EXPECT_LE(p.position.y, 0.9f);
        }
    }
}

TEST(MeshesTest, CarBodiesHavePaintGlassAndSwitchedLamps) {
    for (MeshKind kind :
         {MeshKind::CarBody, MeshKind::CarSaloon, MeshKind::CarPickup, MeshKind::CarSports}) {
        bool paint = false, fixed = false, tail = false, reverse = false;
        for (const Vertex& p : buildMesh(kind)) {
            paint |= p.tintGlow.x == 1.f;
            fixed |= p.tintGlow.x == 0.f;
            tail |= p.tintGlow.y == kTailLamp;
            reverse |= p.tintGlow.y == kReverseLamp;
        }
        EXPECT_TRUE(paint && fixed && tail && reverse) << static_cast<int>(kind);
    }
    // Four silhouettes, not one shape four times.
    std::set<std::size_t> sizes;
    for (MeshKind kind :
         {MeshKind::CarBody, MeshKind::CarSaloon, MeshKind::CarPickup, MeshKind::CarSports})
        sizes.insert(buildMesh(kind).size());
    EXPECT_GE(sizes.size(), 2u);
}

// The garage's camera stands inside the room: a floor, wall or ceiling facing out would be
// culled and show the sky instead.
TEST(MeshesTest, ShowroomFacesIntoTheRoom) {
    const auto v = buildMesh(MeshKind::Showroom);
    int onFloor = 0, onWalls = 0, onCeiling = 0;
    for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
        for (int axis = 0; axis < 3; ++axis) {
            const float c = v[i].position[axis];
            const bool flat = std::abs(v[i + 1].position[axis] - c) < 1e-5f &&
                              std::abs(v[i + 2].position[axis] - c) < 1e-5f;
            if (!flat || std::abs(c) < 0.4999f) continue;
            EXPECT_LT(v[i].normal[axis] * c, 0.f) << "axis " << axis << " at " << c;
            (axis != 1 ? onWalls : c < 0 ? onFloor : onCeiling) += 1;
        }
    }
    EXPECT_GT(onFloor, 0);
    EXPECT_GT(onWalls, 0);
    EXPECT_GT(onCeiling, 0);
}

TEST(DetailTextureTest, TilesAndVaries) {
    constexpr int n = 64;
    const auto px = detailTexturePixels(n);
    ASSERT_EQ(px.size(), static_cast<std::size_t>(n * n * 4));
    for (int channel = 0; channel < 3; ++channel) {
        std::set<int> values;
        for (int i = 0; i < n * n; ++i)
            values.insert(px[static_cast<std::size_t>(i) * 4 + channel]);
        EXPECT_GT(values.size(), 20u) << "channel " << channel << " is nearly flat";
        // Opposite edges differ no more than neighbours do: the pattern repeats without a seam.
        double seam = 0, inside = 0;
        for (int y = 0; y < n; ++y) {
            auto at = [&](int x) {
                return px[(static_cast<std::size_t>(y) * n + x) * 4 + channel];
            };
            seam += std::abs(at(n - 1) - at(0));
            inside += std::abs(at(n / 2) - at(n / 2 + 1));
        }
        EXPECT_LT(seam, inside * 2.5 + n) << "channel " << channel;
    }
}

}  // namespace
}  // namespace parkade::render
