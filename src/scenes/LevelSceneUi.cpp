/*
 * Builds the whole 2D interface of a level: the driving controls, the win banner, the settings
 * with their sound and keys pages, and the pause, lose, win and video dialogs. Widgets do not hold
 * game logic; each button carries calls named as text, such as "GameController.PauseBtn", that go
 * to the component of that name. Objects that other components must show, hide or read are
 * returned in LevelSceneUi, which the scene builder copies into them. The sound and keys pages
 * instead wire their own components here. Creation order is also stacking order, so the controls
 * come first and the dialogs after.
 */
#include "scenes/LevelSceneUi.h"

#include <string>
#include <vector>

#include "art/Icon.h"
#include "game/GraphicsQuality.h"
#include "game/KeyBindings.h"
#include "game/SoundSettings.h"
#include "gamestate/Cars.h"
#include "platform/core/Engine.h"
#include "platform/ui/CountingLabel.h"
#include "platform/ui/Widget.h"
#include "scenes/UiBuild.h"

namespace parkade {

namespace {

using ui::Anchor;

// Black at 0.6 alpha, so the level still shows faintly behind an open dialog.
const glm::vec4 kDim{0.f, 0.f, 0.f, 0.6f};
const glm::vec4 kDialog{0.14f, 0.19f, 0.30f, 0.96f};
const glm::vec4 kBanner{0.97f, 0.90f, 0.62f, 0.94f};
const glm::vec4 kPedal{0.16f, 0.18f, 0.22f, 0.92f};
const glm::vec4 kBrake{0.72f, 0.12f, 0.10f, 0.95f};
const glm::vec4 kHudPlate{0.10f, 0.12f, 0.16f, 0.88f};
const glm::vec2 kWide{300.f, uibuild::kTouchMin};

using uibuild::widget;

// Labels made here start with one shared wide box; a caller with less room narrows it through
// size.x on the returned reference.
ui::Label& label(Engine& e, const std::string& name, SceneObject& parent, Anchor anchor,
                 glm::vec2 offset, const std::string& text, float fontSize) {
    return uibuild::label(e, name, &parent, anchor, offset, text, fontSize, 560.f);
}

ui::Button& button(Engine& e, const std::string& name, SceneObject& parent, Anchor anchor,
                   glm::vec2 offset, glm::vec2 size, const std::string& text,
                   std::vector<ui::Call> onClick, glm::vec4 colour = uibuild::kButtonColour) {
    return uibuild::button(e, name, &parent, anchor, offset, size, text, std::move(onClick),
                           colour);
}

// A call without an argument. The name is plain text that the compiler does not check, so renaming
// a method means changing its strings here too, odd spellings included. Being a name, it can also
// refer to a component created after the interface, as the scene does with GameController.
ui::Call call(const char* op) {
    return {op, {}};
}

// A hidden full-screen panel that dims the level, with a dialog box in the middle for its parts.
SceneObject& dialogPanel(Engine& e, const std::string& name, const std::string& title,
                         glm::vec2 box, SceneObject*& dialog) {
    // The screen has no parent, so a dialog does not depend on the HUD being switched on. The
    // returned object is this dimming screen, the one to switch on and off; `dialog` receives the
    // box inside it, where the caller puts the buttons. Everything hangs below the screen, so one
    // setActive shows or hides the lot.
    auto& screen = uibuild::fullScreen<ui::Panel>(e, name, nullptr, kDim);
    dialog = &widget<ui::Panel>(e, name + "Dialog", &screen.object(), Anchor::Center, {0.f, 0.f},
                                box, kDialog)
                  .object();
    label(e, name + "Title", *dialog, Anchor::Top, {0.f, -60.f}, title, 44.f);
    screen.object().setActive(false);
    return screen.object();
}

// The text is empty because the icon says it all, and the size is the smallest touch target on
// both sides. The returned reference lets the caller set further flags, as the pause button does
// with `cancel`.
ui::Button& iconButton(Engine& e, const std::string& name, SceneObject& parent, Anchor anchor,
                       glm::vec2 offset, Icon icon, const char* op) {
    auto& b = button(e, name, parent, anchor, offset, {uibuild::kTouchMin, uibuild::kTouchMin}, "",
                     {call(op)});
    b.icon = icon;
    b.picture = "round.png";  // round to the eye and to the finger
    return b;
}

// The parking sensors' distance bars, under the level plate: a row for each bumper, lit from
// the left as the gap closes, green, then amber, then red.
void sensorBars(Engine& e, LevelSceneUi& ui, SceneObject& hud) {
    auto& plate = widget<ui::Image>(e, "SensorPlate", &hud, Anchor::TopLeft, {145.f, -236.f},
                                    {270.f, 72.f}, kHudPlate);
    const glm::vec4 colours[] = {
        {0.25f, 0.85f, 0.35f, 1.f}, {1.f, 0.72f, 0.12f, 1.f}, {0.95f, 0.2f, 0.15f, 1.f}};
    const char* names[] = {"Green", "Amber", "Red"};
    // Front row first, above the rear one. Bars are added green, amber, red, so index 0 in
    // frontBars and rearBars is the green bar and index 2 the red one; ParkingSensors receives the
    // lists in that order.
    for (int row = 0; row < 2; ++row) {
        const bool front = row == 0;
        const float y = front ? 16.f : -16.f;
        label(e, front ? "SensorFrontCaption" : "SensorRearCaption", plate.object(), Anchor::Center,
              {-80.f, y}, front ? "FRONT" : "REAR", uibuild::kTextMin)
            .size.x = 100.f;
        for (int i = 0; i < 3; ++i) {
            // Bars are 40 wide on a step of 46, which leaves gaps of 6: their x offsets are 12, 58
            // and 104.
            const glm::vec2 at{12.f + 46.f * static_cast<float>(i), y};
            // A dark slot under each bar, so an unlit one still reads as a bar.
            widget<ui::Image>(
                e, std::string(front ? "SensorFrontSlot" : "SensorRearSlot") + names[i],
                &plate.object(), Anchor::Center, at, {40.f, 16.f}, {0.3f, 0.32f, 0.36f, 1.f});
            // Same place and size as its slot but created after it, so a lit bar covers the slot.
            auto& bar =
                widget<ui::Image>(e, std::string(front ? "SensorFront" : "SensorRear") + names[i],
                                  &plate.object(), Anchor::Center, at, {40.f, 16.f}, colours[i]);
            // Starts unlit; lighting a bar means switching its object on, while the slot below
            // stays visible.
            bar.object().setActive(false);
            (front ? ui.frontBars : ui.rearBars).push_back(&bar.object());
        }
    }
}

// Everything made here hangs under the one "Hud" object, which GameController gets as its
// drivingControls, so the controls can be switched as a group. The dialogs and the win banner are
// kept outside it.
void hud(Engine& e, LevelSceneUi& ui) {
    SceneObject& hud = e.createObject("Hud");
    ui.hud = &hud;
    // Level and clock sit at the top left under the buttons, on a plate of their own (the 3D view
    // behind can be any colour): the top centre is where the road ahead, and so the bay, shows.
    auto& plate = widget<ui::Image>(e, "LevelPlate", &hud, Anchor::TopLeft, {140.f, -150.f},
                                    {250.f, 96.f}, kHudPlate);
    label(e, "LevelCaption", plate.object(), Anchor::Top, {-45.f, -24.f}, "LEVEL", 28.f).size.x =
        130.f;
    // The scene passes this object to GameController, and the clock label below to ParClock. The
    // clock label starts empty, so the plate shows just the level until a text is set.
    auto& number = label(e, "lvlnumber", plate.object(), Anchor::Top, {65.f, -24.f}, "1", 34.f);
    number.size.x = 90.f;
    ui.lvlnumber = &number.object();
    auto& clock = label(e, "ParClockLabel", plate.object(), Anchor::Bottom, {0.f, 24.f}, "", 26.f);
    clock.size.x = 240.f;
    ui.parClock = &clock.object();
    sensorBars(e, ui, hud);
    iconButton(e, "PauseButton", hud, Anchor::TopLeft, {55.f, -50.f}, Icon::Pause,
               "GameController.PauseBtn")
        .cancel = true;
    iconButton(e, "SettingsButton", hud, Anchor::TopLeft, {155.f, -50.f}, Icon::Settings,
               "GameController.SettingBtn");
    // Not an icon button, because its caption names the current view; ChaseViews gets the object
    // along with the settings' rear view toggle.
    ui.viewButton = &button(e, "ViewButton", hud, Anchor::TopLeft, {320.f, -50.f},
                            {230.f, uibuild::kTouchMin}, "VIEW: FOLLOW", {call("ChaseViews.Next")})
                         .object();

    // Zoom: the slider along the right edge; using it holds the camera gate for 1.5 s more.
    auto& zoom = widget<ui::Slider>(e, "ZoomSlider", &hud, Anchor::TopRight, {-150.f, -60.f},
                                    {240.f, uibuild::kTouchMin}, kPedal);
    // The start position is set here, while the camera's zoom is handled by CameraZoom, which gets
    // this slider's object and is called on each change and on release.
    zoom.value = 45.f;
    zoom.onChange = {call("CameraZoom.ValueChangeCheck")};
    zoom.onUp = {call("CameraZoom.pointerIsUp")};
    ui.zoomSlider = &zoom.object();

    // Driving: wheel on the left, pedals on the right.
    auto& wheel = widget<ui::SteeringWheel>(e, "SteeringWheel", &hud, Anchor::BottomLeft,
                                            {190.f, 170.f}, {300.f, 300.f}, kPedal);
    wheel.picture = "round.png";  // the corners of its square do not grab the wheel
    ui.wheel = &wheel.object();
    // Reverse, gas and the wheel have no calls of their own: their objects go to DrivingControls
    // through `ui`. An empty click list here is therefore intended.
    auto& reverse = button(e, "ReversePedal", hud, Anchor::BottomRight, {-520.f, 95.f},
                           {140.f, 140.f}, "REV", {}, kPedal);
    reverse.icon = Icon::Pedal;
    reverse.picture = "pedal.png";
    reverse.pedal = true;
    ui.reverse = &reverse.object();
    // The brake takes the other route: it tells CarBreakHandler directly when it is pressed and
    // released, so it has no field in `ui`. The two calls belong together; without the one on
    // release the handler would not hear that the pedal was let go.
    auto& brake = button(e, "BrakeButton", hud, Anchor::BottomRight, {-350.f, 105.f},
                         {150.f, 160.f}, "BRAKE", {}, kBrake);
    brake.icon = Icon::Pedal;
    brake.picture = "pedal.png";
    brake.pedal = true;
    brake.onDown = {call("CarBreakHandler.pointerisdown")};
    brake.onUp = {call("CarBreakHandler.pointerisUp")};
    auto& gas = button(e, "AcceleratorPedal", hud, Anchor::BottomRight, {-130.f, 140.f},
                       {160.f, 230.f}, "GAS", {}, kPedal);
    gas.icon = Icon::Pedal;
    gas.picture = "pedal.png";
    // With a mouse alone: press a pedal and drag on to the wheel to steer with it held.
    gas.pedal = true;
    ui.accelerator = &gas.object();
}

// Fills the settings dialog. Buttons whose look depends on a saved choice are handed out through
// `ui`, so that the component owning the choice can update them; the others need no more than
// their calls.
void settings(Engine& e, LevelSceneUi& ui) {
    SceneObject* box = nullptr;
    ui.Controls = &dialogPanel(e, "Controls", "SETTINGS", {720.f, 700.f}, box);
    // Two buttons share one spot, one for each state. Neither is hidden here: GameController
    // receives both and decides which one shows, so they must keep the same position and size.
    ui.VibrationOn = &button(e, "VibrationOnButton", *box, Anchor::Top, {-170.f, -150.f}, kWide,
                             "VIBRATION: ON", {call("GameController.vibrationOnbtn")})
                          .object();
    ui.VibrationOff = &button(e, "VibrationOffButton", *box, Anchor::Top, {-170.f, -150.f}, kWide,
                              "VIBRATION: OFF", {call("GameController.vibrationOffbtn")})
                           .object();
    ui.sensorsToggle = &button(e, "SensorsButton", *box, Anchor::Top, {170.f, -150.f}, kWide,
                               "SENSORS: ON", {call("ParkingSensors.Toggle")})
                            .object();
    // GraphicsQuality sits on the very button that calls it, so it can reach its own caption and
    // needs no field in `ui`.
    button(e, "QualityButton", *box, Anchor::Center, {0.f, 95.f}, {560.f, uibuild::kTouchMin},
           "QUALITY: LOW", {call("GraphicsQuality.Cycle")})
        .object()
        .add<GraphicsQuality>();
    label(e, "ColorCaption", *box, Anchor::Center, {0.f, 20.f}, "CAR COLOUR", 28.f);
    // The argument counts from 1 but the colour table from 0: ColorButton1 stands at x = -240,
    // sends 1 and shows kBodyColours[0], and ColorButton5 stands at x = 240, sends 5 and shows
    // entry 4. Keep both sides in step, or a button paints the car in a colour other than its own.
    for (int i = 0; i < 5; ++i)
        button(e, "ColorButton" + std::to_string(i + 1), *box, Anchor::Center,
               {-240.f + 120.f * static_cast<float>(i), -50.f},
               {uibuild::kTouchMin, uibuild::kTouchMin}, "",
               {{"GameController.ChangeColor", i + 1}}, kBodyColours[static_cast<std::size_t>(i)]);
    // This button and KEYS open pages that lie over the settings, which works because buildLevelUi
    // creates those pages later.
    button(e, "SoundButton", *box, Anchor::Center, {-240.f, -155.f}, {200.f, uibuild::kTouchMin},
           "SOUND", {call("SoundSettings.Open")});
    button(e, "KeysButton", *box, Anchor::Center, {-30.f, -155.f}, {200.f, uibuild::kTouchMin},
           "KEYS", {call("KeyBindings.Open")});
    ui.reverseViewToggle =
        &button(e, "ReverseViewButton", *box, Anchor::Center, {205.f, -155.f},
                {250.f, uibuild::kTouchMin}, "REAR VIEW: OFF", {call("ChaseViews.ToggleAuto")})
             .object();
    auto& close =
        button(e, "SettingsCloseButton", *box, Anchor::Bottom, {0.f, 60.f},
               {200.f, uibuild::kTouchMin}, "CLOSE", {call("GameController.SettingClose")});
    close.icon = Icon::Close;
    close.cancel = true;
}

// The sound page over the settings: three volumes and the sound switch.
void soundPage(Engine& e) {
    SceneObject* box = nullptr;
    SceneObject& page = dialogPanel(e, "SoundPanel", "SOUND", {720.f, 540.f}, box);
    // The component lives on an object of its own rather than on the page, which starts hidden, so
    // it is active from the start of the level and can open the page itself.
    auto& sound = e.createObject("SoundSettings").add<SoundSettings>();
    sound.panel = &page;
    // Addresses of the component's fields, matched by position with the names and captions below.
    // The three arrays must keep the same order, or a slider ends up under the wrong caption.
    SceneObject** sliders[] = {&sound.MasterSlider, &sound.EngineSlider, &sound.EffectsSlider};
    const char* names[] = {"Master", "Engine", "Effects"};
    const char* captions[] = {"MASTER", "ENGINE", "EFFECTS"};
    for (int i = 0; i < 3; ++i) {
        // Rows at y = 130, 55 and -20, which leaves room for the switch at -105.
        const float y = 130.f - 75.f * static_cast<float>(i);
        label(e, std::string(names[i]) + "VolumeCaption", *box, Anchor::Center, {-190.f, y},
              captions[i], 28.f)
            .size.x = 200.f;
        auto& slider = widget<ui::Slider>(e, std::string(names[i]) + "VolumeSlider", box,
                                          Anchor::Center, {110.f, y}, {340.f, 44.f}, kPedal);
        slider.value = 1.f;
        *sliders[i] = &slider.object();
    }
    // The caption tells the present state, not what a press does: "SOUND: ON" mutes and "SOUND:
    // OFF" unmutes. As with vibration, the two share one spot and SoundSettings gets both to
    // choose between.
    sound.SoundOnButton = &button(e, "SoundOnButton", *box, Anchor::Center, {0.f, -105.f}, kWide,
                                  "SOUND: ON", {call("SoundSettings.Mute")})
                               .object();
    sound.SoundOffButton = &button(e, "SoundOffButton", *box, Anchor::Center, {0.f, -105.f}, kWide,
                                   "SOUND: OFF", {call("SoundSettings.Unmute")})
                                .object();
    auto& back = button(e, "SoundBackButton", *box, Anchor::Bottom, {0.f, 60.f}, {200.f, 64.f},
                        "BACK", {call("SoundSettings.Close")});
    back.cancel = true;
}

// The score over the win celebration, at the top where the level's road was; it takes no
// pointer, so the win camera's swipe still works through it.
void winBanner(Engine& e, LevelSceneUi& ui) {
    constexpr float kWidth = 600.f;
    auto& banner = widget<ui::Image>(e, "WinBanner", nullptr, Anchor::Top, {0.f, -170.f},
                                     {kWidth, 300.f}, kBanner);
    label(e, "WinBannerTitle", banner.object(), Anchor::Top, {0.f, -36.f}, "PARKED!", 48.f).size.x =
        kWidth - 40.f;
    // The result lines are created empty; the scene gives them and the banner to ParClock. Stars
    // hang from the top edge, while time, fit and missed are stacked from the bottom at 100, 64
    // and 28, a step of 36.
    ui.winStars =
        &label(e, "WinStars", banner.object(), Anchor::Top, {0.f, -90.f}, "", 44.f).object();
    ui.winTime =
        &label(e, "WinTime", banner.object(), Anchor::Bottom, {0.f, 100.f}, "", 26.f).object();
    ui.winFit =
        &label(e, "WinFit", banner.object(), Anchor::Bottom, {0.f, 64.f}, "", 24.f).object();
    ui.winMissed =
        &label(e, "WinMissed", banner.object(), Anchor::Bottom, {0.f, 28.f}, "", 24.f).object();
    // Runs after all four pointers are set, since it reads each of them. The width leaves 20 on
    // either side of the banner: 600 - 40 = 560.
    for (SceneObject* o : {ui.winStars, ui.winTime, ui.winFit, ui.winMissed})
        o->get<ui::Label>()->size.x = kWidth - 40.f;
    // The prize counts up while the win is celebrated; it is paid when the wait ends.
    auto& prize = widget<ui::CountingLabel>(e, "WinPrize", &banner.object(), Anchor::Top,
                                            {0.f, -146.f}, {180.f, 50.f}, glm::vec4(0.f));
    // The label just displays the amount: 4000 over 3 seconds is about 1333 a second. If the prize
    // for a win changes, this number has to change with it, as nothing here reads the amount paid.
    prize.fontSize = 34.f;
    prize.icon = Icon::Cash;
    prize.prefix = "+";
    prize.target = 4000;  // what a won level pays
    prize.seconds = 3.f;
    // Hidden last, once its parts are in place, and shown later through ui.winBanner.
    banner.object().setActive(false);
    ui.winBanner = &banner.object();
}

void screens(Engine& e, LevelSceneUi& ui) {
    // One pointer serves all the dialogs: each dialogPanel call overwrites it with the new box.
    // The buttons of a dialog must therefore be added before the next dialogPanel call, or they
    // land in the wrong one.
    SceneObject* box = nullptr;
    ui.Pause = &dialogPanel(e, "Pause", "PAUSED", {560.f, 480.f}, box);
    // Three full buttons sit 105 apart, at 40, -65 and -170; the lose dialog uses the same rows
    // and the same retry and home calls.
    auto& resume = button(e, "ResumeButton", *box, Anchor::Center, {0.f, 40.f}, kWide, "RESUME",
                          {call("GameController.ResumeBtn")});
    resume.icon = Icon::ArrowRight;
    resume.cancel = true;
    button(e, "PauseRetryButton", *box, Anchor::Center, {0.f, -65.f}, kWide, "RETRY",
           {call("GameController.RetrtBtn")})
        .icon = Icon::Retry;
    button(e, "PauseHomeButton", *box, Anchor::Center, {0.f, -170.f}, kWide, "HOME",
           {call("GameController.HomeBtn")})
        .icon = Icon::Home;

    ui.Lose = &dialogPanel(e, "Lose", "CRASHED", {560.f, 480.f}, box);
    button(e, "RetryButton", *box, Anchor::Center, {0.f, 40.f}, kWide, "RETRY",
           {call("GameController.RetrtBtn")})
        .icon = Icon::Retry;
    // The picture says a video pays for the skip; the words only say what it does.
    button(e, "SkipLevelButton", *box, Anchor::Center, {0.f, -65.f}, kWide, "SKIP LEVEL",
           {call("GameController.skipLevel"), {"gameAnalytics.allbtns", std::string("rewards")}})
        .icon = Icon::Video;
    button(e, "HomeButton", *box, Anchor::Center, {0.f, -170.f}, kWide, "HOME",
           {call("GameController.HomeBtn")})
        .icon = Icon::Home;

    ui.Win = &dialogPanel(e, "Win", "PARKED!", {560.f, 400.f}, box);
    button(e, "NextButton", *box, Anchor::Center, {0.f, 10.f}, kWide, "NEXT",
           {call("GameController.NextBtn")})
        .icon = Icon::ArrowRight;
    // Leaving after a win uses homewin, not the HomeBtn of the pause and lose dialogs, so a change
    // to one does not reach the other.
    button(e, "WinHomeButton", *box, Anchor::Center, {0.f, -95.f}, kWide, "LEVELS",
           {call("GameController.homewin")});

    ui.ChansePanel = &dialogPanel(e, "ChansePanel", "SECOND CHANCE?", {620.f, 420.f}, box);
    button(e, "WatchVideoButton", *box, Anchor::Center, {0.f, 15.f}, {340.f, uibuild::kTouchMin},
           "WATCH VIDEO",
           {call("GameController.watchVideoContinue"),
            {"gameAnalytics.allbtns", std::string("rewardr")}})
        .icon = Icon::Video;
    button(e, "SkipChanceButton", *box, Anchor::Center, {0.f, -95.f}, kWide, "NO THANKS",
           {call("GameController.SkipChance")});

    // Two dialogs alike in all but their names, each with its own field in `ui`. Both OK buttons
    // send the same call, so cancelpoorP is not told which of the two was open.
    ui.poorpannel1 = &dialogPanel(e, "poorpannel1", "NO VIDEO RIGHT NOW", {620.f, 300.f}, box);
    button(e, "CancelPoorButton1", *box, Anchor::Bottom, {0.f, 70.f}, {200.f, uibuild::kTouchMin},
           "OK", {call("GameController.cancelpoorP")})
        .cancel = true;
    ui.poorpannel2 = &dialogPanel(e, "poorpannel2", "NO VIDEO RIGHT NOW", {620.f, 300.f}, box);
    button(e, "CancelPoorButton2", *box, Anchor::Bottom, {0.f, 70.f}, {200.f, uibuild::kTouchMin},
           "OK", {call("GameController.cancelpoorP")})
        .cancel = true;

    // This dialog and the next have a title but no buttons: the player cannot close them from
    // here, so whoever shows one through `ui` also has to hide it or leave the scene.
    ui.viewAdvertisement =
        &dialogPanel(e, "viewAdvertisement", "ADVERTISEMENT", {520.f, 200.f}, box);
    ui.loadinnext = &dialogPanel(e, "loadinnext", "LOADING...", {520.f, 200.f}, box);
}

// The keys page over the settings: a button per driving action showing its key.
void keysPage(Engine& e) {
    SceneObject* box = nullptr;
    SceneObject& page = dialogPanel(e, "KeysPanel", "KEYS", {720.f, 620.f}, box);
    auto& keys = e.createObject("KeyBindings").add<KeyBindings>();
    keys.panel = &page;
    // Matched by position with the action numbers of KeyBindings, so the order must follow it and
    // there must be a name for each of kActions.
    const char* names[] = {"Forward", "Reverse", "Left", "Right", "Brake"};
    // Rows go down by 70 from 175, so five actions end at -105 and RESET takes the next step at
    // -175. A sixth action would land on RESET and needs a new layout. The number sent by a button
    // counts from 0 and is also its place in keys.buttons, whose captions start empty.
    for (int i = 0; i < KeyBindings::kActions; ++i)
        keys.buttons[static_cast<std::size_t>(i)] =
            &button(e, std::string("Key") + names[i] + "Button", *box, Anchor::Center,
                    {0.f, 175.f - 70.f * static_cast<float>(i)}, {440.f, 56.f}, "",
                    {{"KeyBindings.Choose", i}})
                 .object();
    button(e, "KeysResetButton", *box, Anchor::Center, {0.f, -175.f}, {240.f, 56.f}, "RESET",
           {call("KeyBindings.ResetKeys")});
    auto& back = button(e, "KeysBackButton", *box, Anchor::Bottom, {0.f, 60.f}, {200.f, 64.f},
                        "BACK", {call("KeyBindings.Close")});
    back.cancel = true;
}

}  // namespace

// Call once for each build of the scene. The result holds plain pointers to objects created
// through the engine, so it owns nothing and must not be used after the scene is gone.
LevelSceneUi buildLevelUi(Engine& e) {
    LevelSceneUi ui;
    hud(e, ui);
    // Created after the controls, so each panel lies over them and takes the pointer.
    winBanner(e, ui);
    // The sound and keys pages must follow the settings they open from. The screens come last and
    // so lie over the settings as well.
    settings(e, ui);
    soundPage(e);
    keysPage(e);
    screens(e, ui);
    return ui;
}

}  // namespace parkade
