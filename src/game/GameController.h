#pragma once
#include <vector>

#include "game/SavedIndex.h"
#include "gamestate/GameFlags.h"
#include "platform/core/Behaviour.h"
#include "platform/core/SceneObject.h"

namespace parkade {

class AllAdsFunctions;

// The level scene's controller: prepares the level, turns the game flags into what the player
// sees every frame (precedence chance, pause, lose, win, play), starts the win and lose
// sequences and serves the level's buttons.
class GameController : public Behaviour, public GameControllerFlags {
public:
    const char* className() const override { return "GameController"; }

    SceneObject* Pause = nullptr;
    SceneObject* Win = nullptr;  // only ever hidden here
    SceneObject* Lose = nullptr;
    SceneObject* ChansePanel = nullptr;
    SceneObject* Controls = nullptr;  // the settings panel
    SceneObject* VibrationOn = nullptr;
    SceneObject* VibrationOff = nullptr;
    SceneObject* viewAdvertisement = nullptr;
    SceneObject* fires = nullptr;
    SceneObject* camera1 = nullptr;  // carries the playing Camera and AudioListener
    SceneObject* cam2 = nullptr;
    SceneObject* loadinnext = nullptr;
    SceneObject* poorpannel1 = nullptr;
    SceneObject* poorpannel2 = nullptr;
    SceneObject* WinMusic = nullptr;
    // The on-screen driving controls, put away while the win is celebrated.
    SceneObject* drivingControls = nullptr;
    SceneObject* lvlnumber = nullptr;    // carries a ui::Label
    std::vector<SceneObject*> Car;       // by car index; RigidBody + VehicleController each
    std::vector<SceneObject*> Car_body;  // by car index; the Renderer that takes the body colour

    void onStart() override;
    void onFrame() override;

    void PauseBtn();
    void ResumeBtn();
    void RetrtBtn();
    void HomeBtn();
    void homewin();
    void NextBtn();
    void SettingBtn();
    void SettingClose();
    void vibrationOnbtn();
    void vibrationOffbtn();
    void ChangeColor(int value);
    void SkipChance();
    void watchVideoContinue();
    void skipLevel();
    void cancelpoorP();

    // The ad manager, or null when none runs (a level started on its own).
    AllAdsFunctions* ads() const;

private:
    void chanceState();
    void pauseState();
    void loseState();
    void winState();
    void playState();
    void hideAllBanners();
    void holdCar(bool kinematic);
    SceneObject* selectedCarObject();

    bool winadd = false;
    bool loseadd = false;
    bool leaving_ = false;  // "LevelNbr" names no level: the menu is on its way
    CarIndexNote carNote_;
};

}  // namespace parkade
