#include <gtest/gtest.h>

#include <set>

#include "art/Meshes.h"

namespace parkade::art {
namespace {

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
        for (const MeshVertex& p : v) {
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
        for (const MeshVertex& p : buildMesh(kind)) {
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

// The renderer is told per mesh what the kinds used to tell it: paint on the ground casts no
// shadow, the blob stands in for one only without a shadow map, and each sits at its kind's id.
TEST(MeshesTest, TheSetHandedToTheRendererSaysHowEachMeshIsDrawn) {
    const MeshSet set = sceneMeshes();
    ASSERT_EQ(set.size(), allMeshKinds().size());
    for (MeshKind kind : allMeshKinds())
        EXPECT_EQ(set[MeshId(kind).index].vertices.size(), buildMesh(kind).size())
            << static_cast<int>(kind);
    struct Case {
        MeshKind kind;
        bool casts, blended, onlyWithoutShadowMap;
    };
    const Case cases[] = {
        {MeshKind::Box, true, false, false},        {MeshKind::CarSaloon, true, false, false},
        {MeshKind::Plane, false, false, false},     {MeshKind::Arrow, false, false, false},
        {MeshKind::RoofHatch, false, false, false}, {MeshKind::Showroom, false, false, false},
        {MeshKind::ParkingBay, false, true, false}, {MeshKind::ShadowBlob, false, true, true},
    };
    for (const Case& c : cases) {
        const MeshData& m = set[MeshId(c.kind).index];
        EXPECT_EQ(m.castsShadow, c.casts) << static_cast<int>(c.kind);
        EXPECT_EQ(m.blended, c.blended) << static_cast<int>(c.kind);
        EXPECT_EQ(m.onlyWithoutShadowMap, c.onlyWithoutShadowMap) << static_cast<int>(c.kind);
    }
}

}  // namespace
}  // namespace parkade::art
