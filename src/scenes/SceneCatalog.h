#pragma once

namespace parkade {

class Engine;
class Registry;

// Build indices of the game's scenes.
enum SceneIndex : int {
    kStartupScene = 0,
    kMenuScene = 1,
    kLevelScene = 2,
    kGarageScene = 3,
    kFileSelectorDemoScene = 4,
};

// Every behaviour's operations, object fields and flags, by name.
void registerGameClasses(Registry& registry);
// Scene builders by build index and name.
void addGameScenes(Engine& engine);

}  // namespace parkade
