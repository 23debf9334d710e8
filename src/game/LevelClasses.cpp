/*
 * Gives a Registry the names by which this folder's behaviours can be reached: each call pairs a
 * class name and a member name with a C++ member pointer. Methods go in as operations, data
 * members as fields. registerLevelClasses is the way in; it passes the registry through three
 * local helpers for the larger classes, then names the members of the smaller ones itself, and
 * last lets ChaseViews add its own. Nothing is kept here between calls, and no behaviour object is
 * needed, since member pointers belong to the class and not to an instance.
 */
#include "game/LevelClasses.h"

#include "game/BoxTriger.h"
#include "game/CarBreakHandler.h"
#include "game/CarCollision.h"
#include "game/CarPosition.h"
#include "game/ChaseViews.h"
#include "game/GameController.h"
#include "game/GraphicsQuality.h"
#include "game/KeyBindings.h"
#include "game/ParClock.h"
#include "game/SmoothFollow.h"
#include "game/SoundSettings.h"
#include "game/drumok.h"
#include "platform/core/Registry.h"

namespace parkade {

namespace {

// The compiler checks the member pointer but not the string beside it, so a misspelt string still
// builds and simply registers another name. Each string repeats its member's spelling exactly, odd
// ones included; renaming a member therefore means changing both halves of the pair.
void describeGameController(Registry& r) {
    using G = GameController;
    // One shared pointer for the class name keeps the operations and the fields below under the
    // same name.
    const char* c = "GameController";
    r.operation(c, "PauseBtn", &G::PauseBtn);
    r.operation(c, "ResumeBtn", &G::ResumeBtn);
    r.operation(c, "RetrtBtn", &G::RetrtBtn);
    r.operation(c, "HomeBtn", &G::HomeBtn);
    r.operation(c, "homewin", &G::homewin);
    r.operation(c, "NextBtn", &G::NextBtn);
    r.operation(c, "SettingBtn", &G::SettingBtn);
    r.operation(c, "SettingClose", &G::SettingClose);
    r.operation(c, "vibrationOnbtn", &G::vibrationOnbtn);
    r.operation(c, "vibrationOffbtn", &G::vibrationOffbtn);
    r.operation(c, "ChangeColor", &G::ChangeColor);
    r.operation(c, "SkipChance", &G::SkipChance);
    r.operation(c, "watchVideoContinue", &G::watchVideoContinue);
    r.operation(c, "skipLevel", &G::skipLevel);
    r.operation(c, "cancelpoorP", &G::cancelpoorP);

    // From here on the members are data, so the calls change from operation to field; a method
    // passed here would not be the same kind of member pointer.
    r.field(c, "Pause", &G::Pause);
    r.field(c, "Win", &G::Win);
    r.field(c, "Lose", &G::Lose);
    r.field(c, "ChansePanel", &G::ChansePanel);
    r.field(c, "Controls", &G::Controls);
    r.field(c, "VibrationOn", &G::VibrationOn);
    r.field(c, "VibrationOff", &G::VibrationOff);
    r.field(c, "viewAdvertisement", &G::viewAdvertisement);
    r.field(c, "fires", &G::fires);
    r.field(c, "camera1", &G::camera1);
    r.field(c, "cam2", &G::cam2);
    r.field(c, "loadinnext", &G::loadinnext);
    r.field(c, "poorpannel1", &G::poorpannel1);
    r.field(c, "poorpannel2", &G::poorpannel2);
    r.field(c, "WinMusic", &G::WinMusic);
    r.field(c, "lvlnumber", &G::lvlnumber);
    r.field(c, "drivingControls", &G::drivingControls);
    r.field(c, "Car", &G::Car);
    r.field(c, "Car_body", &G::Car_body);
}

void describeCarPosition(Registry& r) {
    using P = CarPosition;
    const char* c = "CarPosition";
    r.operation(c, "ResetCarPosition", &P::ResetCarPosition);
    r.field(c, "levels", &P::levels);
    r.field(c, "LevelCarPositions", &P::LevelCarPositions);
    r.field(c, "CarLose1Positions", &P::CarLose1Positions);
    r.field(c, "CarLose2Positions", &P::CarLose2Positions);
    r.field(c, "Car", &P::Car);
}

// The press and the release are separate operations and belong together: whatever uses one by name
// will normally need the other as well.
void describeCarBreakHandler(Registry& r) {
    using B = CarBreakHandler;
    const char* c = "CarBreakHandler";
    r.operation(c, "pointerisdown", &B::pointerisdown);
    r.operation(c, "pointerisUp", &B::pointerisUp);
    r.field(c, "cars", &B::cars);
}

}  // namespace

// The game flags themselves (GameController.IsWin, CarPosition.stopcar, drumok.ok, ...) are
// registered with registerGameFlags; CarCollision and BoxTriger offer no operations or fields.
void registerLevelClasses(Registry& r) {
    describeGameController(r);
    describeCarPosition(r);
    describeCarBreakHandler(r);
    // These classes have few entries, so they are named in place. The class name is written out on
    // each line and has to be spelt alike on all lines of one class.
    r.field("drumok", "drum1", &drumok::drum1);
    r.field("drumok", "drum2", &drumok::drum2);
    r.field("SmoothFollow", "target", &SmoothFollow::target);
    r.field("ParClock", "clockLabel", &ParClock::clockLabel);
    r.field("ParClock", "banner", &ParClock::banner);
    r.field("ParClock", "resultLabel", &ParClock::resultLabel);
    r.field("ParClock", "starsLabel", &ParClock::starsLabel);
    r.field("ParClock", "fitLabel", &ParClock::fitLabel);
    r.field("ParClock", "missedLabel", &ParClock::missedLabel);
    r.field("ParClock", "bay", &ParClock::bay);
    r.field("ParClock", "Car", &ParClock::Car);
    r.operation("GraphicsQuality", "Cycle", &GraphicsQuality::Cycle);
    // Choose takes the action's number as an argument, unlike ResetKeys, Open and Close, so
    // whoever calls it by name has to supply one in the order of KeyBindings::Action, such as 0
    // for Forward.
    r.operation("KeyBindings", "Choose", &KeyBindings::Choose);
    r.operation("KeyBindings", "ResetKeys", &KeyBindings::ResetKeys);
    r.operation("KeyBindings", "Open", &KeyBindings::Open);
    r.operation("KeyBindings", "Close", &KeyBindings::Close);
    // Only the panel is offered as a field here; the array of action buttons is not registered.
    r.field("KeyBindings", "panel", &KeyBindings::panel);
    r.operation("SoundSettings", "Mute", &SoundSettings::Mute);
    r.operation("SoundSettings", "Unmute", &SoundSettings::Unmute);
    r.operation("SoundSettings", "Open", &SoundSettings::Open);
    r.operation("SoundSettings", "Close", &SoundSettings::Close);
    r.field("SoundSettings", "panel", &SoundSettings::panel);
    r.field("SoundSettings", "MasterSlider", &SoundSettings::MasterSlider);
    r.field("SoundSettings", "EngineSlider", &SoundSettings::EngineSlider);
    r.field("SoundSettings", "EffectsSlider", &SoundSettings::EffectsSlider);
    r.field("SoundSettings", "SoundOnButton", &SoundSettings::SoundOnButton);
    r.field("SoundSettings", "SoundOffButton", &SoundSettings::SoundOffButton);
    // ChaseViews lists its own members, so a change to them is made there and not here.
    ChaseViews::describe(r);
}

}  // namespace parkade
