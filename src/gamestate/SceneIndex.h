#pragma once

namespace parkade {

// Build indices of the game's scenes.
enum SceneIndex : int {
    kStartupScene = 0,
    kMenuScene = 1,
    kLevelScene = 2,
    kGarageScene = 3,
    kFileSelectorDemoScene = 4,
};

}  // namespace parkade
