/*
 * Hands the engine what it needs to make the game's scenes: one function passes a single registry
 * through the game's classes so that each adds its own entries, the other ties each scene's build
 * index and name to its builder.
 */
#include "scenes/SceneCatalog.h"

#include "ads/AdsClasses.h"
#include "camera/CameraClasses.h"
#include "fileselector/FileSelectorClasses.h"
#include "game/CameraHandler.h"
#include "game/LevelBot.h"
#include "game/LevelClasses.h"
#include "gamestate/GameFlags.h"
#include "menus/MenuClasses.h"
#include "platform/core/Engine.h"
#include "platform/physicsscene/DrivingControls.h"
#include "platform/physicsscene/ParkingSensors.h"
#include "scenes/SceneBuilders.h"

namespace parkade {

void registerGameClasses(Registry& r) {
    registerGameFlags(r);
    CameraHandler::describe(r);
    DrivingControls::describe(r);
    ParkingSensors::describe(r);
    registerLevelClasses(r);
    LevelBot::describe(r);
    registerAdsClasses(r);
    registerMenuClasses(r);
    registerCameraClasses(r);
    registerFileSelectorClasses(r);
}

// Builders are passed as functions and not called, so adding a scene creates no objects.
void addGameScenes(Engine& e) {
    e.addScene(kStartupScene, "Startup", buildStartupScene);
    e.addScene(kMenuScene, "Menu", buildMenuScene);
    e.addScene(kLevelScene, "Level", buildLevelScene);
    e.addScene(kGarageScene, "Garage", buildGarageScene);
    e.addScene(kFileSelectorDemoScene, "FileSelectorDemo", buildFileSelectorDemoScene);
}

}  // namespace parkade
