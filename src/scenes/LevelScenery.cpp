#include "scenes/LevelScenery.h"

#include <string>

#include "art/MeshKind.h"
#include "platform/core/Engine.h"
#include "platform/core/Renderer.h"
#include "scenes/LevelPalette.h"
#include "scenes/RoofEdges.h"

namespace parkade {

namespace {

constexpr float kPavement = 4.0f;     // m of pavement round the asphalt
constexpr float kTreeRow = 7.0f;      // m from the asphalt's edge to the trees
constexpr float kBuildingRow = 13.f;  // m from the asphalt's edge to the buildings' fronts
const glm::vec4 kPavementColour{0.78f, 0.77f, 0.74f, 1.f};
const glm::vec4 kFacades[] = {{0.96f, 0.88f, 0.74f, 1.f}, {0.98f, 0.76f, 0.62f, 1.f},
                              {0.70f, 0.82f, 0.92f, 1.f}, {0.76f, 0.90f, 0.80f, 1.f},
                              {0.84f, 0.78f, 0.92f, 1.f}, {0.92f, 0.92f, 0.88f, 1.f}};
const glm::vec4 kLeaves[] = {
    {0.30f, 0.62f, 0.28f, 1.f}, {0.24f, 0.54f, 0.30f, 1.f}, {0.42f, 0.70f, 0.26f, 1.f}};

// Small, repeatable: the town of a level never changes between visits.
class Dice {
public:
    explicit Dice(unsigned seed) : state_(seed * 2654435761u + 1u) {}
    float between(float lo, float hi) {
        state_ = state_ * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(state_ >> 8) / 16777216.f;
    }
    std::size_t pick(std::size_t n) {
        return static_cast<std::size_t>(between(0.f, static_cast<float>(n) - 0.001f));
    }

private:
    unsigned state_;
};

void prop(Engine& e, SceneObject& parent, const std::string& name, MeshKind mesh, Vec3 at,
          Vec3 size, glm::vec4 colour, float yaw = 0, Surface surface = Surface::Paint) {
    SceneObject& o = e.createObject(name, &parent);
    o.localPosition = at;
    o.localRotation = quatFromEuler({0, yaw, 0});
    auto& r = o.add<Renderer>();
    r.mesh = mesh;
    r.size = size;
    r.colour = colour;
    r.surface = surface;
}

// One side of the lot: `along` runs the side's length, `out` points away from the asphalt.
struct Side {
    Vec3 edgeMiddle;
    Vec3 along;
    Vec3 out;
    float length;
    float yaw;  // turns a building's front (-z) to face the lot
};

void side(Engine& e, SceneObject& town, const Side& s, Dice& dice, int index) {
    const std::string n = std::to_string(index);
    const float reach = s.length * 0.5f + kBuildingRow + 12.f;
    // Pavement, with a kerb where the asphalt ends.
    const Vec3 pavementSize =
        s.along * (s.length + 2 * kPavement) + s.out * kPavement + Vec3(0, 1, 0);
    prop(e, town, "Pavement" + n, MeshKind::Plane,
         s.edgeMiddle + s.out * (kPavement * 0.5f) + Vec3(0, 0.012f, 0), glm::abs(pavementSize),
         kPavementColour);
    constexpr float kKerbWidth = 0.3f, kKerbHeight = 0.14f;
    prop(e, town, "Kerb" + n, MeshKind::Box,
         s.edgeMiddle + s.out * (kKerbWidth * 0.5f) + Vec3(0, kKerbHeight * 0.5f, 0),
         glm::abs(s.along * (s.length + 2 * kKerbWidth) + s.out * kKerbWidth +
                  Vec3(0, kKerbHeight, 0)),
         palette::kKerb);
    for (float t = -s.length * 0.5f + 4.f; t < s.length * 0.5f; t += 16.f)
        prop(e, town, "Lamp" + n, MeshKind::LampPost,
             s.edgeMiddle + s.along * t + s.out * 1.2f + Vec3(0, 3.2f, 0), {1.6f, 6.4f, 1.6f},
             glm::vec4(1.f), s.yaw + 180.f);
    for (float t = -reach; t < reach; t += dice.between(6.f, 9.f)) {
        const float h = dice.between(4.5f, 7.5f);
        prop(e, town, "Tree" + n, MeshKind::Tree,
             s.edgeMiddle + s.along * t + s.out * (kTreeRow + dice.between(-1.f, 1.5f)) +
                 Vec3(0, h * 0.5f, 0),
             {h * 0.55f, h, h * 0.55f}, kLeaves[dice.pick(std::size(kLeaves))]);
    }
    for (float t = -reach; t < reach;) {
        const float width = dice.between(9.f, 16.f), depth = dice.between(9.f, 14.f);
        const float height = dice.between(7.f, 26.f);
        prop(e, town, "Building" + n, MeshKind::Building,
             s.edgeMiddle + s.along * (t + width * 0.5f) +
                 s.out * (kBuildingRow + depth * 0.5f + dice.between(0.f, 3.f)) +
                 Vec3(0, height * 0.5f, 0),
             {width, height, depth}, kFacades[dice.pick(std::size(kFacades))], s.yaw);
        t += width + dice.between(1.f, 4.f);
    }
}

}  // namespace

void buildScenery(Engine& e, const LevelDef& l, unsigned seed) {
    SceneObject& town = e.createObject("Scenery");
    Dice dice(seed);
    const float hx = l.groundWidth * 0.5f, hz = l.groundLength * 0.5f;
    if (isRooftop(l)) {
        // The lot is the top deck of a car park: the street and the town lie below it.
        town.localPosition = {0, -kRooftopHeight, 0};
        prop(e, town, "CarParkDeck", MeshKind::CarParkDeck, {0, kRooftopHeight * 0.5f, 0},
             {l.groundWidth + 0.6f, kRooftopHeight, l.groundLength + 0.6f}, palette::kDeck);
    }
    // Buildings along x-running sides are turned so their long faces line the street.
    const Side sides[] = {{{0, 0, hz}, {1, 0, 0}, {0, 0, 1}, l.groundWidth, 180.f},
                          {{0, 0, -hz}, {1, 0, 0}, {0, 0, -1}, l.groundWidth, 0.f},
                          {{hx, 0, 0}, {0, 0, 1}, {1, 0, 0}, l.groundLength, 90.f},
                          {{-hx, 0, 0}, {0, 0, 1}, {-1, 0, 0}, l.groundLength, -90.f}};
    int index = 0;
    for (const Side& s : sides) side(e, town, s, dice, ++index);
}

}  // namespace parkade
