#pragma once
#include "platform/core/ArtId.h"

namespace parkade {

// The shapes the game draws, built in code (Meshes.cpp). Kinds the renderer was not handed are
// drawn as boxes.
enum class MeshKind {
    Box,
    Cylinder,
    Cone,
    Plane,
    Drum,
    CarBody,  // the hatch
    Wheel,
    ParkingBay,  // a painted bay outline on the ground with a low glowing rim
    CarSaloon,
    CarPickup,
    CarSports,
    Barrier,      // striped red and white
    StripedGate,  // black and yellow warning stripes
    Railing,      // posts and a top rail along x
    Building,
    Tree,
    LampPost,
    Sphere,
    ShadowBlob,   // a soft dark disc, drawn only when the renderer has no shadow map
    ParkedCar,    // body and wheels filling the whole box
    Wall,         // concrete with a cap and a plinth
    Arrow,        // a painted arrow on the ground pointing +z
    RoofHatch,    // a tile of diagonal bands on white paint: the no-go strip at a roof's edge
    CarParkDeck,  // the storeys under a rooftop lot: concrete floors over dark open bays
    Showroom,     // the garage's room seen from inside: tiled floor, walls, lit ceiling
};

template <>
struct ArtEnum<MeshKind> {
    using Tag = MeshTag;
};

}  // namespace parkade
