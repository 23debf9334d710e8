#pragma once
#include "game/LevelData.h"

namespace parkade {

class Engine;

// The town round the lot of `level`: a pavement with lamp posts round the asphalt, a row of
// trees, then blocks of buildings on every side, so no camera sees the end of the world. Only
// looks (no bodies), made for the one level the scene plays; the same level gives the same town.
// A rooftop lot stands on a car park, with the town a storey-stack below.
void buildScenery(Engine& engine, const LevelDef& level, unsigned seed);

}  // namespace parkade
