#pragma once
#include <cstddef>
#include <optional>
#include <vector>

#include "game/LevelData.h"

namespace parkade {

class Engine;
class SceneObject;

// Per-level lists of the level scene, in level order.
struct LevelSceneLists {
    std::vector<SceneObject*> layouts;  // under "Levels", all inactive: CarPosition picks one
    std::vector<SceneObject*> starts;   // LevelCarPositions
    std::vector<SceneObject*> lose1;    // CarLose1Positions
    std::vector<SceneObject*> lose2;    // CarLose2Positions
};

// Height of the car marks, metres: the car's origin is its body's centre, which rests between
// 0.5 and 0.9 m above the ground depending on the car; it settles from here.
inline constexpr float kCarMarkHeight = 0.75f;

// The 151 layouts and the three mark lists. Only the `current` layout is filled at once; the
// others fill when first switched on, so `levels` must outlive the scene.
LevelSceneLists buildLevelLayouts(Engine& engine, const std::vector<LevelDef>& levels,
                                  std::optional<std::size_t> current);

}  // namespace parkade
