#pragma once
#include "gamestate/SceneIndex.h"

namespace parkade {

class Engine;
class Registry;

// Every behaviour's operations, object fields and flags, by name.
void registerGameClasses(Registry& registry);
// Scene builders by build index and name.
void addGameScenes(Engine& engine);

}  // namespace parkade
