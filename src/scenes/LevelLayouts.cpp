/*
 * Turns level data into scene objects: one layout per level under a common root, and lists of
 * marks for the start and the two restart places. The current level's layout is filled at once and
 * the others through a callback, both by fillLayout, which hands each part of the level to its own
 * builder. Those builders share a few helpers that place an object, give it a collision shape and
 * give it a look, so what is drawn can differ from what is hit. Heights are measured from the
 * ground's top at y = 0.
 */
#include "scenes/LevelLayouts.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "art/MeshKind.h"
#include "game/BoxTriger.h"
#include "game/ObstacleMover.h"
#include "game/TargetBayGlow.h"
#include "game/drumok.h"
#include "gamestate/Tags.h"
#include "platform/core/Engine.h"
#include "platform/core/Renderer.h"
#include "platform/physicsscene/RigidBody.h"
#include "scenes/LaneArrows.h"
#include "scenes/LevelPalette.h"
#include "scenes/RoofEdges.h"

namespace parkade {

namespace {

constexpr float kPadLift = 0.01f;     // m: the asphalt over the ground's top
constexpr float kPaintLift = 0.016f;  // m: painted lines and arrows over the ground's top
constexpr float kFlatPaint = 0.05f;   // m: markings thinner than this are paint

const char* nameOf(ObstacleKind kind) {
    switch (kind) {
        case ObstacleKind::Barrier:
            return "Barrier";
        case ObstacleKind::Cone:
            return "Cone";
        case ObstacleKind::Wall:
            return "Wall";
        case ObstacleKind::ParkedCar:
            return "ParkedCar";
        case ObstacleKind::Pillar:
            return "Pillar";
        case ObstacleKind::Marking:
            return "Marking";
        case ObstacleKind::Kerb:
            return "Kerb";
        case ObstacleKind::Bollard:
            return "Bollard";
    }
    // Reached only by a value outside the enumerators. The switch has no default, so a compiler
    // can warn when a new kind lacks a name.
    return "Obstacle";
}

// Position and yaw are relative to the parent, so parts of a layout follow it.
SceneObject& placed(Engine& e, std::string name, SceneObject& parent, const Vec3& at, float yaw) {
    SceneObject& o = e.createObject(std::move(name), &parent);
    o.localPosition = at;
    o.localRotation = quatFromEuler({0, yaw, 0});
    return o;
}

// Sizes in the level data are full extents, while physics shapes take half extents.
physics::Shape boxShape(const Vec3& size) {
    physics::Shape s;
    s.kind = physics::Shape::Kind::Box;
    s.halfExtents = size * 0.5f;
    return s;
}

// Round in plan, with size.x as the diameter; size.z is not used.
physics::Shape cylinderShape(const Vec3& size) {
    physics::Shape s;
    s.kind = physics::Shape::Kind::Cylinder;
    s.halfExtents = {size.x * 0.5f, size.y * 0.5f, size.x * 0.5f};
    return s;
}

// A ring round the base and the tip: the drawn cone's shape, near enough.
physics::Shape coneShape(const Vec3& size) {
    // Nine points in all, centred on the object's origin like the box and cylinder: eight on the
    // base ring at -size.y / 2 and the tip at +size.y / 2. The ring starts on +z and steps by 45
    // degrees, so point 2 lies on +x.
    physics::Shape s;
    s.kind = physics::Shape::Kind::Convex;
    constexpr int kSides = 8;
    for (int i = 0; i < kSides; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / kSides;
        s.points.push_back(
            {std::sin(a) * size.x * 0.5f, -size.y * 0.5f, std::cos(a) * size.z * 0.5f});
    }
    s.points.push_back({0, size.y * 0.5f, 0});
    return s;
}

// Returns the body so that a caller can change more of it, as mover does with its motion.
RigidBody& body(SceneObject& o, physics::Shape shape, bool trigger = false) {
    auto& rb = o.add<RigidBody>();
    rb.shape = std::move(shape);
    rb.trigger = trigger;
    return rb;
}

Renderer& look(SceneObject& o, const Look& l, const Vec3& size) {
    auto& r = o.add<Renderer>();
    r.mesh = l.mesh;
    r.size = size;
    r.colour = l.colour;
    r.surface = l.surface;
    return r;
}

void obstacle(Engine& e, SceneObject& layout, const LevelObstacle& o, std::size_t index) {
    // The number is the place in the level's whole obstacle list, not a count per kind: a cone
    // that comes third is Cone3 even if it is the first cone.
    SceneObject& obj =
        placed(e, nameOf(o.kind) + std::to_string(index + 1), layout, o.position, o.yaw);
    obj.tag = o.tag;
    switch (o.shape) {
        case ObstacleShape::Box:
            body(obj, boxShape(o.size));
            break;
        case ObstacleShape::Cylinder:
            body(obj, cylinderShape(o.size));
            break;
        case ObstacleShape::Cone:
            body(obj, coneShape(o.size));
            break;
    }
    const Look l = obstacleLook(o.kind, o.shape, index);
    // Only the drawn part is moved, by way of a child object; the collision body stays on obj at
    // the level's position.
    if (o.kind == ObstacleKind::Marking && o.size.y < kFlatPaint) {
        // Paint lies on the asphalt, which is drawn a little above the ground's top.
        SceneObject& paint = e.createObject("Paint", &obj);
        // Cancels the obstacle's own height, so all flat paint ends at the same level: an obstacle
        // at y = 0.01 gets a child at 0.006, which adds up to 0.016. Yaw turns about the vertical
        // and leaves this height alone.
        paint.localPosition = {0, kPaintLift - o.position.y, 0};
        look(paint, l, o.size);
    } else {
        look(obj, l, o.size);
    }
}

// An invisible box with a tag. With trigger set it reports contact without blocking; otherwise it
// is solid. Callers add the look themselves.
SceneObject& volume(Engine& e, const std::string& name, SceneObject& layout, const LevelVolume& v,
                    std::string_view tag, bool trigger) {
    SceneObject& o = placed(e, name, layout, v.centre, v.yaw);
    o.tag = tag;
    body(o, boxShape(v.size), trigger);
    return o;
}

// The no-go strip along a rooftop's edge, then a parapet with a railing on the border. Looks
// only: the strip's lose zone ends the attempt before the car could reach the railing.
void roofEdge(Engine& e, SceneObject& layout, const LevelDef& l, const LevelVolume& v, Vec3 out) {
    const bool alongZ = out.x != 0;  // an x side runs along z
    const float sideLength = alongZ ? l.groundLength : l.groundWidth;
    const float border = alongZ ? l.groundWidth * 0.5f : l.groundLength * 0.5f;
    // The longer side of the zone is taken as its run and the shorter as its width, whichever axis
    // each is on.
    const float stripLength = std::max(v.size.x, v.size.z);
    const float width = std::min(v.size.x, v.size.z);
    const Vec3 along = alongZ ? Vec3(0, 0, 1) : Vec3(1, 0, 0);
    const Vec3 stripCentre(v.centre.x, 0, v.centre.z);
    // Whole tiles as near to square as the length allows: a strip 41 long and 2 wide gives
    // lround(20.5) = 21 tiles of about 1.95. At least one is laid, so the division below is by 1
    // or more.
    const int tiles = std::max(1, static_cast<int>(std::lround(stripLength / width)));
    const float tile = stripLength / static_cast<float>(tiles);
    for (int i = 0; i < tiles; ++i) {
        // Centre of tile i, measured from the middle of the strip; the half tile keeps the first
        // and last inside its ends.
        const float t = -stripLength * 0.5f + tile * (static_cast<float>(i) + 0.5f);
        SceneObject& o = placed(e, "RoofHatch", layout,
                                stripCentre + along * t + Vec3(0, 0.5f + kPaintLift, 0), 0);
        look(o, {MeshKind::RoofHatch, palette::kRoofEdge}, {tile, 1, tile});
    }
    // Parapet and railing run the whole side and a little past, closing the corners.
    constexpr float kParapet = 0.3f, kParapetHeight = 0.5f, kRailHeight = 1.1f, kSegment = 3.f;
    const float runLength = sideLength + 2 * kParapet;
    // The parapet's inner face lies on the border and its thickness outside it. This counts on out
    // being one unit long.
    const Vec3 runCentre = out * (border + kParapet * 0.5f);
    const float yaw = alongZ ? 90.f : 0.f;
    SceneObject& parapet =
        placed(e, "Parapet", layout, runCentre + Vec3(0, kParapetHeight * 0.5f, 0), yaw);
    look(parapet, {MeshKind::Wall, palette::kConcrete}, {runLength, kParapetHeight, kParapet});
    // Same rounding as the tiles: a 40 m side makes a run of 40.6 m, so 14 railing pieces of 2.9 m
    // fill it without a gap.
    const int segments = std::max(1, static_cast<int>(std::lround(runLength / kSegment)));
    const float segment = runLength / static_cast<float>(segments);
    for (int i = 0; i < segments; ++i) {
        const float t = -runLength * 0.5f + segment * (static_cast<float>(i) + 0.5f);
        SceneObject& rail =
            placed(e, "Railing", layout,
                   runCentre + along * t + Vec3(0, kParapetHeight + kRailHeight * 0.5f, 0), yaw);
        look(rail, {MeshKind::Railing, palette::kRailing}, {segment, kRailHeight, 0.1f});
    }
}

// One zone is either a roof edge or water, told apart by where it lies. Both carry the same tag
// and trigger body, so the difference is in name and looks.
void loseZone(Engine& e, SceneObject& layout, const LevelDef& l, std::size_t index) {
    const LevelVolume& v = l.loseZones[index];
    if (const auto out = roofEdgeSide(l, v)) {
        volume(e, "RoofEdge" + std::to_string(index + 1), layout, v, tags::LoseCollider, true);
        roofEdge(e, layout, l, v, *out);
        return;
    }
    SceneObject& zone =
        volume(e, "Water" + std::to_string(index + 1), layout, v, tags::LoseCollider, true);
    // The volume stands on the ground so the car's body enters it; the water is its floor.
    SceneObject& surface = e.createObject("Surface", &zone);
    // The surface's parent is centred in the volume, so half the height down is its floor; the
    // extra 0.015 lifts the water just clear of it.
    surface.localPosition = {0, -v.size.y * 0.5f + 0.015f, 0};
    look(surface, {MeshKind::Plane, palette::kWater, Surface::Water}, {v.size.x, 1, v.size.z});
}

void drumZone(Engine& e, SceneObject& layout, const LevelDrumZone& d) {
    volume(e, "DrumZone", layout, d.trigger, tags::DrumCollider, true);
    // The switcher sits on the layout itself, not on the zone or on a drum, and is given both
    // drums once they exist.
    auto& switcher = layout.add<drumok>();
    SceneObject* drums[2];
    for (int i = 0; i < 2; ++i) {
        const Vec3 size{kDrumDiameter, kDrumHeight, kDrumDiameter};
        SceneObject& drum = placed(e, "Drum" + std::to_string(i + 1), layout, d.drums[i], 0);
        body(drum, cylinderShape(size));
        look(drum, {MeshKind::Drum, palette::kDrum}, size);
        drum.setActive(false);  // hidden until the car enters the zone
        drums[i] = &drum;
    }
    switcher.drum1 = drums[0];
    switcher.drum2 = drums[1];
}

void mover(Engine& e, SceneObject& layout, const LevelMover& m, std::size_t index) {
    const bool car = m.kind == MoverKind::Car;
    SceneObject& gate = placed(e, (car ? "CrossingCar" : "Gate") + std::to_string(index + 1),
                               layout, m.from, m.yaw);
    // Kinematic, because ObstacleMover drives the gate between two points and forces must not push
    // it off that path.
    body(gate, boxShape(m.size)).motion = physics::Motion::Kinematic;
    look(gate, car ? crossingCarLook(index) : Look{MeshKind::StripedGate, palette::kGate}, m.size);
    // The gate was placed at m.from, the same point given to the mover as one end of its path.
    auto& move = gate.add<ObstacleMover>();
    move.from = m.from;
    move.to = m.to;
    move.period = m.period;
}

void checkpoint(Engine& e, SceneObject& layout, const LevelVolume& v, int which) {
    const std::string n = std::to_string(which);
    // Both checkpoints run the same BoxTriger behaviour; the tag is what tells the first from the
    // second.
    volume(e, "Checkpoint" + n, layout, v, which == 1 ? tags::Trigger1 : tags::Trigger2, true)
        .add<BoxTriger>();
}

// The painted bay in front of the target block, on the side the car comes from (the target's
// -z); its outline glows and turns green while the car is in it.
void bay(Engine& e, SceneObject& target, const LevelVolume& t) {
    constexpr float kBayLength = 5.8f;
    SceneObject& b = e.createObject("TargetBay", &target);
    // The bay mesh's floor is its box's underside: set it on the ground.
    b.localPosition = {0, 0.5f - t.size.y * 0.5f, -t.size.z * 0.5f - kBayLength * 0.5f};
    // As wide as the target block. With a block 1 m deep, the bay's centre is 0.5 + 2.9 = 3.4 m in
    // front of the block's, so the two meet edge to edge.
    const Vec3 size{t.size.x, 1.f, kBayLength};
    look(b, {MeshKind::ParkingBay, palette::kBayWaiting}, size);
    auto& glow = b.add<TargetBayGlow>();
    // The glow gets the same size as the drawn bay; change both together, or the area it works
    // with no longer matches the paint.
    glow.size = size;
    glow.waiting = palette::kBayWaiting;
    glow.inside = palette::kBayInside;
}

// Runs once a layout is wanted, either during the build or from the callback in layoutOf, so it
// relies on nothing but the level data and the layout object.
void fillLayout(Engine& e, SceneObject& layout, const LevelDef& l) {
    SceneObject& pad = e.createObject("Pad", &layout);
    pad.localPosition = {0, kPadLift, 0};
    look(pad, {MeshKind::Plane, palette::kAsphalt, Surface::Asphalt},
         {l.groundWidth, 1, l.groundLength});

    // A solid body, unlike the checkpoints and lose zones, which are triggers the car can drive
    // into.
    SceneObject& target = volume(e, "Target", layout, l.target, tags::WinCollider, false);
    look(target, {MeshKind::Box, palette::kTargetBlock}, l.target.size).glow = 0.35f;
    bay(e, target, l.target);
    checkpoint(e, layout, l.checkpoint1, 1);
    checkpoint(e, layout, l.checkpoint2, 2);
    for (std::size_t i = 0; i < l.obstacles.size(); ++i) obstacle(e, layout, l.obstacles[i], i);
    for (const LevelMark& a : laneArrows(l)) {
        // The mesh's paint is its box's floor.
        SceneObject& arrow = placed(e, "LaneArrow", layout, {a.x, 0.5f + kPaintLift, a.z}, a.yaw);
        look(arrow, {MeshKind::Arrow, palette::kPaintWhite}, {0.9f, 1.f, 2.4f});
    }
    for (std::size_t i = 0; i < l.loseZones.size(); ++i) loseZone(e, layout, l, i);
    for (const LevelDrumZone& d : l.drumZones) drumZone(e, layout, d);
    for (std::size_t i = 0; i < l.movers.size(); ++i) mover(e, layout, l.movers[i], i);
}

// The current level's layout is filled with the scene; the others only if one is ever switched
// on, so a level loads without building 150 layouts nobody drives.
SceneObject& layoutOf(Engine& e, SceneObject& root, const LevelDef& l, std::size_t index,
                      bool current) {
    SceneObject& layout = e.createObject("Level" + std::to_string(index + 1), &root);
    // The current layout starts switched off too; being filled does not turn it on.
    layout.setActive(false);
    // The callback keeps a pointer to the LevelDef and a reference to the engine, not copies. The
    // levels vector must therefore outlive the layouts and must not be resized or moved from while
    // one is still unfilled.
    if (current)
        fillLayout(e, layout, l);
    else
        layout.fillWhenActivated([&e, def = &l](SceneObject& o) { fillLayout(e, o, *def); });
    return layout;
}

// Marks are bare objects with a position and yaw, all at kCarMarkHeight since a LevelMark gives
// only x and z.
SceneObject& mark(Engine& e, const std::string& name, SceneObject& list, const LevelMark& m) {
    return placed(e, name, list, {m.x, kCarMarkHeight, m.z}, m.yaw);
}

}  // namespace

// The four lists run in parallel: entry i of each belongs to levels[i], while object names count
// from 1. With no current level the comparison with i is false throughout, and every layout is
// left to its callback.
LevelSceneLists buildLevelLayouts(Engine& e, const std::vector<LevelDef>& levels,
                                  std::optional<std::size_t> current) {
    LevelSceneLists lists;
    SceneObject& root = e.createObject("Levels");
    SceneObject& starts = e.createObject("LevelCarPositions");
    SceneObject& lose1 = e.createObject("CarLose1Positions");
    SceneObject& lose2 = e.createObject("CarLose2Positions");
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const LevelDef& l = levels[i];
        const std::string n = std::to_string(i + 1);
        lists.layouts.push_back(&layoutOf(e, root, l, i, current == i));
        lists.starts.push_back(&mark(e, "StartMark" + n, starts, l.start));
        lists.lose1.push_back(&mark(e, "Restart1Mark" + n, lose1, l.restart1));
        lists.lose2.push_back(&mark(e, "Restart2Mark" + n, lose2, l.restart2));
    }
    return lists;
}

}  // namespace parkade
