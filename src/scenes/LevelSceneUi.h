#pragma once
#include <vector>

namespace parkade {

class Engine;
class SceneObject;

// The level scene's screen: the always-on controls and the panels the level controller switches.
// Panels start hidden; the controller decides what shows.
struct LevelSceneUi {
    SceneObject* Pause = nullptr;
    SceneObject* Win = nullptr;
    SceneObject* Lose = nullptr;
    SceneObject* ChansePanel = nullptr;
    SceneObject* Controls = nullptr;
    SceneObject* VibrationOn = nullptr;
    SceneObject* VibrationOff = nullptr;
    SceneObject* viewAdvertisement = nullptr;
    SceneObject* loadinnext = nullptr;
    SceneObject* poorpannel1 = nullptr;
    SceneObject* poorpannel2 = nullptr;
    SceneObject* lvlnumber = nullptr;
    SceneObject* accelerator = nullptr;
    SceneObject* reverse = nullptr;
    SceneObject* wheel = nullptr;
    SceneObject* zoomSlider = nullptr;
    SceneObject* parClock = nullptr;  // the clock against par, and the win panel's score
    SceneObject* winBanner = nullptr;
    SceneObject* winTime = nullptr;
    SceneObject* winStars = nullptr;
    SceneObject* winFit = nullptr;     // how square the car stands
    SceneObject* winMissed = nullptr;  // which star was missed
    SceneObject* hud = nullptr;
    std::vector<SceneObject*> frontBars, rearBars;  // parking sensors: green, amber, red
    SceneObject* sensorsToggle = nullptr;
    SceneObject* viewButton = nullptr;         // cycles the chase views
    SceneObject* reverseViewToggle = nullptr;  // the reversing view by itself or not           //
                                               // the driving controls and the level's buttons
};

LevelSceneUi buildLevelUi(Engine& engine);

}  // namespace parkade
