#pragma once
#include "gamestate/SceneIndex.h"

namespace parkade {

class Engine;
class Registry;

// Every behaviour's operations, object fields and flags, by name.
void registerGameClasses(Registry& registry);
// Scene builders by build index and name.
void addGameScenes(Engine& engine);
// Reads the level file the level scene will build from; throws LevelDataError when it cannot
// be used, so the game refuses to start instead of failing at the first level.
void checkLevelFile(Engine& engine);
// Reads the file selector demo's start path; throws ConfigError when it is not a string, so a
// bad value stops the start with its key instead of aborting when the demo is built.
void checkFileSelectorDemoConfig(Engine& engine);

}  // namespace parkade
