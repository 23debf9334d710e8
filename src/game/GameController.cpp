/*
 * Runs a level by polling flags that this class, CarCollision and others raise. onStart resets
 * them, then each onFrame serves the one-shot panel requests and runs a single state step, chosen
 * by precedence. Most buttons only change a flag, the time scale or a saved value, and leave the
 * panels to the next state step. The win and lose steps start their closing sequence once per
 * level, while chance, pause and play re-apply their settings on every frame.
 */
#include "game/GameController.h"

#include <array>
#include <glm/vec4.hpp>
#include <string>

#include "ads/AllAdsFunctions.h"
#include "analytics/gameAnalytics.h"
#include "game/CameraHandler.h"
#include "game/Loose.h"
#include "game/Winner.h"
#include "gamestate/Cars.h"
#include "gamestate/SavedKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/Renderer.h"
#include "platform/physicsscene/RigidBody.h"
#include "platform/physicsscene/VehicleController.h"
#include "platform/store/SavedState.h"
#include "platform/ui/Widget.h"

namespace parkade {

namespace {

// Body colours 1 to 5, in 8-bit channels as the artists picked them.
glm::vec4 bodyColour(int value) {
    // `value` must be 1 to 5: 3 picks entry 2, while 0 would wrap round to a huge index.
    // ChangeColor checks the range before it calls.
    return kBodyColours[static_cast<std::size_t>(value - 1)];
}

}  // namespace

AllAdsFunctions* GameController::ads() const {
    return AllAdsFunctions::Instance(engine());
}

SceneObject* GameController::selectedCarObject() {
    return selectedCar(Car, store(), log(), carNote_);
}

void GameController::holdCar(bool kinematic) {
    if (SceneObject* car = selectedCarObject())
        if (auto* body = car->get<RigidBody>()) body->setKinematic(kinematic);
}

void GameController::hideAllBanners() {
    if (AllAdsFunctions* a = ads()) {
        a->hideBanner();
        a->hidebaraBanner();
        a->hideNative();
        a->hideRectangle();
    }
}

void GameController::onStart() {
    if (!levelIndex(store(), kLevelCount)) {
        log().error("LevelNbr " + std::to_string(store().getInt(keys::LevelNbr)) +
                    " is not a level; showing the menu");
        // Frames may still run until the menu has replaced this scene; this keeps onFrame from
        // driving a level that was never set up.
        leaving_ = true;
        HomeBtn();
        return;
    }
    // Levels are saved counting from 0 and shown counting from 1: a saved 4 reads "5".
    if (lvlnumber)
        if (auto* label = lvlnumber->get<ui::Label>())
            label->text = std::to_string(store().getInt(keys::LevelNbr) + 1);
    if (gameAnalytics::instance) gameAnalytics::instance->levelstart();
    if (!store().hasKey(keys::CarColor)) store().setInt(keys::CarColor, 0);
    ChangeColor(store().getInt(keys::CarColor));
    // These flags are static and outlive a scene, so a win or pause left from the last level would
    // otherwise act on the first frame.
    IsPause = IsWin = IsLose = GiveChance = viewad = false;
    setShown(loadinnext, false);
    loseadd = winadd = true;
    skip = resume = poor1 = poor2 = false;
    setShown(Controls, false);
    engine().setTimeScale(1);
    const bool vibrationOff = store().getInt(keys::Vibration) != 0;
    setShown(VibrationOn, !vibrationOff);
    setShown(VibrationOff, vibrationOff);
    hideAllBanners();
}

void GameController::onFrame() {
    if (leaving_) return;
    // Each request is cleared as it is read, so a panel the player closes stays closed. They come
    // before the state choice and so work in every state.
    if (poor1) {
        poor1 = false;
        setShown(poorpannel1, true);
    }
    if (poor2) {
        poor2 = false;
        setShown(poorpannel2, true);
    }
    if (viewad) {
        viewad = false;
        setShown(viewAdvertisement, true);
    }
    if (GiveChance)
        chanceState();
    else if (IsPause)
        pauseState();
    else if (IsLose)
        loseState();
    else if (IsWin)
        winState();
    else
        playState();
}

void GameController::chanceState() {
    setShown(ChansePanel, true);
    // A win or loss flagged while the offer is up is dropped, so it cannot take effect once
    // GiveChance is cleared.
    IsWin = IsLose = false;
    setShown(Pause, false);
    setShown(Win, false);
    setShown(Lose, false);
    setShown(Controls, false);
    if (SceneObject* car = selectedCarObject())
        if (auto* vehicle = car->get<VehicleController>()) vehicle->setDriverControl(false);
    // Re-applied every frame: the brake pedal rewrites the same switch on each of its frames.
    holdCar(true);
    CameraHandler::setPressing(true);
}

void GameController::pauseState() {
    IsWin = IsLose = false;
    setShown(Pause, true);
    setShown(Win, false);
    setShown(Lose, false);
    setShown(ChansePanel, false);
    setShown(Controls, false);
    engine().setTimeScale(kFrozenScale);
    CameraHandler::setPressing(true);
}

void GameController::loseState() {
    // Nothing in this step clears IsLose, so it is entered again on later frames; `loseadd` lets
    // the ad and the sequence through once.
    if (!loseadd) return;
    loseadd = false;
    if (AllAdsFunctions* a = ads()) a->ShowIntersetialVistaGPloose();
    startSequence(Loose(*this));
}

void GameController::winState() {
    setShown(fires, true);
    setShown(cam2, true);
    if (camera1) {
        if (auto* camera = camera1->get<Camera>()) camera->enabled = false;
        if (auto* listener = camera1->get<AudioListener>()) listener->enabled = false;
    }
    setShown(WinMusic, true);
    setShown(drivingControls, false);
    // What stands above may repeat on every frame without changing the result; the analytics event
    // and the sequence must happen once.
    if (!winadd) return;
    winadd = false;
    if (gameAnalytics::instance) gameAnalytics::instance->levelwin();
    startSequence(Winner(*this));
}

// This is what closes the panels: a button need only clear its flag, and the next play frame hides
// them.
void GameController::playState() {
    setShown(Pause, false);
    setShown(Win, false);
    setShown(Lose, false);
    setShown(ChansePanel, false);
}

// Holds the car and freezes time at once; pauseState shows the panel on its next frame and keeps
// the freeze applied.
void GameController::PauseBtn() {
    holdCar(true);
    if (AllAdsFunctions* a = ads()) {
        a->showbaraBanner();
        a->showRectangle();
        a->showVistaPrimeInterstitialf();
    }
    engine().setTimeScale(kFrozenScale);
    IsPause = true;
}

// Clearing IsPause has to go with restoring the time scale, or pauseState would freeze the level
// again on the next frame.
void GameController::ResumeBtn() {
    hideAllBanners();
    holdCar(false);
    CameraHandler::setPressing(false);
    engine().setTimeScale(1);
    IsPause = IsWin = IsLose = false;
}

void GameController::RetrtBtn() {
    engine().loadScene(engine().sceneIndex());
    engine().setTimeScale(1);
    CameraHandler::setPressing(false);
    // Static as well, so they survive the reload: left set, a checkpoint from the abandoned try
    // would still count as crossed.
    CarPositionFlags::IsChanceGiven = CarPositionFlags::Ispoint1trger = false;
    CarPositionFlags::Ispoint2trger = false;
}

void GameController::HomeBtn() {
    engine().setTimeScale(1);
    hideAllBanners();
    engine().loadScene(kMenuScene);
}

void GameController::homewin() {
    engine().setTimeScale(1);
    hideAllBanners();
    store().setInt(keys::IsNextLevel, 1);
    engine().loadScene(kMenuScene);
}

void GameController::NextBtn() {
    engine().setTimeScale(1);
    hideAllBanners();
    // No upper bound is applied here; onStart is where a number that names no level gets turned
    // away.
    store().setInt(keys::LevelNbr, store().getInt(keys::LevelNbr) + 1);
    engine().loadScene(kMenuScene);
}

// IsPause stays unset, so playState keeps running; it touches neither `Controls` nor the time
// scale, and both hold until SettingClose. The chance and pause steps would hide the panel again.
void GameController::SettingBtn() {
    holdCar(true);
    setShown(Controls, true);
    CameraHandler::setPressing(true);
    engine().setTimeScale(kFrozenScale);
}

void GameController::SettingClose() {
    holdCar(false);
    setShown(Controls, false);
    CameraHandler::setPressing(false);
    engine().setTimeScale(1);
}

// Switches vibration off, despite the name: it stores 1, and CarCollision shakes the device only
// on 0.
void GameController::vibrationOnbtn() {
    setShown(VibrationOff, true);
    setShown(VibrationOn, false);
    store().setInt(keys::Vibration, 1);
}

void GameController::vibrationOffbtn() {
    setShown(VibrationOn, true);
    setShown(VibrationOff, false);
    store().setInt(keys::Vibration, 0);
}

// The value is saved even when it paints nothing: 0 leaves the car in the colour it already has.
void GameController::ChangeColor(int value) {
    store().setInt(keys::CarColor, value);
    if (value < 1 || value > static_cast<int>(kBodyColours.size())) return;
    if (SceneObject* body = selectedCar(Car_body, store(), log(), carNote_))
        if (auto* renderer = body->get<Renderer>()) renderer->colour = bodyColour(value);
}

// Raises IsLose and clears GiveChance together, so the next frame goes straight from the offer to
// loseState.
void GameController::SkipChance() {
    setShown(ChansePanel, false);
    IsLose = true;
    GiveChance = IsWin = IsPause = false;
}

void GameController::watchVideoContinue() {
    // Raised before the ad is requested, so it is already set whenever the ad's outcome arrives;
    // skipLevel does the same with `skip`.
    resume = true;
    if (AllAdsFunctions* a = ads()) a->ShowRewardedVistaADS();
}

void GameController::skipLevel() {
    skip = true;
    if (AllAdsFunctions* a = ads()) a->ShowRewardedVistaADS();
}

// Closes one panel per press, the first before the second, so with both open it takes two presses.
void GameController::cancelpoorP() {
    if (poorpannel1 && poorpannel1->activeSelf())
        poorpannel1->setActive(false);
    else
        setShown(poorpannel2, false);
}

}  // namespace parkade
