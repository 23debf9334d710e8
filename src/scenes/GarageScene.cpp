#include <array>
#include <string>
#include <vector>

#include "analytics/gameAnalytics.h"
#include "art/Icon.h"
#include "art/MeshKind.h"
#include "camera/SmoothCameraOrbit.h"
#include "camera/test.h"
#include "game/CarTuning.h"
#include "gamestate/Cars.h"
#include "menus/BuyConfirm.h"
#include "menus/CarSelection.h"
#include "menus/CashNotice.h"
#include "platform/core/Engine.h"
#include "platform/core/Renderer.h"
#include "platform/ui/Widget.h"
#include "scenes/CarLooks.h"
#include "scenes/SceneBuilders.h"
#include "scenes/UiBuild.h"

namespace parkade {

namespace {

using ui::Anchor;

const glm::vec4 kDim{0.f, 0.f, 0.f, 0.55f};
const glm::vec4 kDialog{0.94f, 0.94f, 0.96f, 1.f};
const glm::vec4 kLock{0.12f, 0.12f, 0.15f, 0.92f};
const glm::vec4 kGain{0.10f, 0.50f, 0.24f, 0.95f};
const glm::vec4 kStatsPlate{0.10f, 0.12f, 0.16f, 0.88f};
const glm::vec4 kBarTrack{0.30f, 0.32f, 0.36f, 1.f};
const glm::vec4 kBarFill{0.96f, 0.62f, 0.12f, 1.f};
const glm::vec4 kBackground{0.56f, 0.74f, 0.90f, 1.f};
const glm::vec4 kPlate{0.96f, 0.96f, 0.98f, 0.85f};

const std::array<const char*, kCarCount> kCarNames{"HATCH", "SALOON", "PICKUP", "SPORTS"};

using uibuild::widget;

ui::Label& label(Engine& e, const std::string& name, SceneObject* parent, Anchor anchor,
                 glm::vec2 offset, const std::string& text, float fontSize) {
    // A light plate sized to the text, so dark text reads over the 3D showroom too.
    const float width = fontSize * 0.65f * static_cast<float>(text.size()) + fontSize;
    return uibuild::label(e, name, parent, anchor, offset, text, fontSize, width, kPlate);
}

using uibuild::button;

// A full-screen dimmer that keeps presses off the garage, with a dialog box in the middle.
SceneObject& dialog(Engine& e, const std::string& name, const std::string& text,
                    SceneObject*& box) {
    SceneObject& dim = uibuild::fullScreen<ui::Panel>(e, name, nullptr, kDim).object();
    box = &widget<ui::Panel>(e, name + "Box", &dim, Anchor::Center, {0.f, 0.f}, {640.f, 320.f},
                             kDialog)
               .object();
    label(e, name + "Text", box, Anchor::Top, {0.f, -90.f}, text, 34.f);
    dim.setActive(false);
    return dim;
}

// The car's figures next to each other's: each bar is the car's value over the best of the four.
void statBars(Engine& e, SceneObject& display, int car) {
    auto figures = [](int i) {
        const physics::VehicleTuning t = carTuning(i);
        return std::array<float, 4>{t.topSpeedKmh, t.engineForce / t.mass, t.grip, t.mass};
    };
    std::array<float, 4> best{};
    for (int i = 0; i < kCarCount; ++i)
        for (std::size_t k = 0; k < best.size(); ++k) best[k] = std::max(best[k], figures(i)[k]);
    const std::array<const char*, 4> names{"TOP SPEED", "ACCELERATION", "GRIP", "WEIGHT"};
    auto& plate = widget<ui::Image>(e, "CarStats" + std::to_string(car), &display, Anchor::TopRight,
                                    {-210.f, -237.f}, {400.f, 126.f}, kStatsPlate);
    const std::array<float, 4> mine = figures(car);
    for (std::size_t k = 0; k < names.size(); ++k) {
        const float y = -21.f - 28.f * static_cast<float>(k);
        const std::string id = std::to_string(car) + "_" + std::to_string(k);
        uibuild::label(e, "CarStatName" + id, &plate.object(), Anchor::TopLeft, {120.f, y},
                       names[k], uibuild::kTextMin, 220.f);
        auto& track = widget<ui::Image>(e, "CarStatBar" + id, &plate.object(), Anchor::TopRight,
                                        {-75.f, y}, {130.f, 12.f}, kBarTrack);
        const float share = best[k] > 0.f ? mine[k] / best[k] : 0.f;
        widget<ui::Image>(e, "CarStatFill" + id, &track.object(), Anchor::Left, {65.f * share, 0.f},
                          {130.f * share, 12.f}, kBarFill);
    }
}

void buildShowroom(Engine& e, CarSelection& garage) {
    auto& camera = e.createObject("GarageCamera");
    camera.add<Camera>().fieldOfView = 45.f;
    camera.setPosition({0.f, 2.4f, -7.5f});
    camera.lookAt({0.f, 0.6f, 0.f});
    // Drag to walk round the car on display; left alone, the camera drifts round it slowly.
    auto& centre = e.createObject("GarageCarCentre");
    centre.localPosition = {0.f, 0.6f, 0.f};
    auto& orbit = camera.add<SmoothCameraOrbit>();
    orbit.target = &centre;
    orbit.distance = 7.7f;
    orbit.minDistance = 5.f;
    orbit.maxDistance = 12.f;
    orbit.yMinLimit = 3;
    orbit.yMaxLimit = 40;
    orbit.autoRotate = 3.f;

    // The showroom sun swings round the car during a visit, so its shadow walks across the floor.
    auto& sunrise = e.createObject("Sunrise");
    sunrise.localPosition = {-12.f, 8.f, -2.f};
    auto& sunset = e.createObject("Sunset");
    sunset.localPosition = {12.f, 8.f, -2.f};
    auto& sun = e.createObject("Sun");
    sun.add<SunLight>().towards = centre.localPosition;
    auto& sweep = sun.add<test>();
    sweep.sunrise = &sunrise;
    sweep.sunset = &sunset;
    sweep.journeyTime = 30.f;
    // The room: wider than the orbit's reach and taller than its highest view.
    auto& room = e.createObject("GarageRoom");
    room.localPosition = {0.f, 5.f, 0.f};
    auto& walls = room.add<Renderer>();
    walls.mesh = MeshKind::Showroom;
    walls.size = {40.f, 10.f, 40.f};
    // A turntable under the car on display, ringed with a glowing rim in the buttons' orange.
    auto disc = [&e](const char* name, float diameter, float height, glm::vec4 colour) {
        SceneObject& o = e.createObject(name);
        o.localPosition = {0.f, height * 0.5f - 0.005f, 0.f};
        auto& r = o.add<Renderer>();
        r.mesh = MeshKind::Cylinder;
        r.size = {diameter, height, diameter};
        r.colour = colour;
        return &r;
    };
    disc("GarageTurntableRim", 7.25f, 0.02f, kBarFill)->glow = 0.7f;
    disc("GarageTurntable", 7.0f, 0.035f, {0.62f, 0.64f, 0.68f, 1.f});

    for (int i = 0; i < kCarCount; ++i) {
        // Sized from the car's tuning, so the garage shows the car the level will drive.
        const physics::VehicleTuning t = carTuning(i);
        SceneObject& display = e.createObject("GarageCar" + std::to_string(i));
        const float wheelY = -t.chassisHalfExtents.y - t.groundClearance + t.wheelRadius;
        display.localPosition = {0.f, t.wheelRadius - wheelY, 0.f};
        display.setEulerAngles({0.f, 145.f, 0.f});  // nose towards the camera
        addCarLooks(e, display, i, t, kFactoryPaint[static_cast<std::size_t>(i)]);
        // Shown with its car: a label under a display is on only while the display is.
        label(e, "CarName" + std::to_string(i), &display, Anchor::Top, {0.f, -150.f},
              kCarNames[static_cast<std::size_t>(i)], 40.f);
        statBars(e, display, i);
        display.setActive(i == 0);
        garage.car.push_back(&display);
    }
}

void buildControls(Engine& e, CarSelection& garage) {
    label(e, "GarageTitle", nullptr, Anchor::Top, {0.f, -50.f}, "GARAGE", 48.f);
    // The left-hand corners belong to the banners.
    auto& back = button(e, "BackButton", nullptr, Anchor::BottomRight, {-110.f, 60.f},
                        {180.f, uibuild::kTouchMin}, "BACK", {{"CarSelection.backbtn", {}}});
    back.icon = Icon::ArrowLeft;
    back.cancel = true;
    auto& cash = label(e, "cash", nullptr, Anchor::TopRight, {-160.f, -45.f}, "", 40.f);
    cash.size = {280.f, 56.f};
    cash.icon = Icon::Cash;
    garage.cash = &cash.object();
    button(e, "CashOfferButton", nullptr, Anchor::TopRight, {-160.f, -125.f},
           {280.f, uibuild::kTouchMin}, "FREE CASH", {{"CarSelection.RewardCash", {}}})
        .icon = Icon::Video;

    // The arrows flank the select and buy button, so a keyboard's left and right browse from it.
    auto& left = button(e, "LeftButton", nullptr, Anchor::Bottom, {-260.f, 90.f},
                        {110.f, uibuild::kTouchMin}, "", {{"CarSelection.leftButton", {}}});
    left.icon = Icon::ArrowLeft;
    garage.Left = &left.object();
    auto& right = button(e, "RightButton", nullptr, Anchor::Bottom, {260.f, 90.f},
                         {110.f, uibuild::kTouchMin}, "", {{"CarSelection.RightButton", {}}});
    right.icon = Icon::ArrowRight;
    garage.Right = &right.object();

    SceneObject** locks[] = {&garage.lock1, &garage.lock2, &garage.lock3};
    SceneObject** buys[] = {&garage.buy1, &garage.buy2, &garage.buy3};
    for (int i = 1; i <= CarSelection::kLastCar; ++i) {
        const std::string n = std::to_string(i);
        // The price passed here is what the balance is tested against.
        const int price = CarSelection::cost(i);
        // A plate under the car's name, clear of the car itself.
        auto& lock = widget<ui::Image>(e, "lock" + n, nullptr, Anchor::Top, {0.f, -218.f},
                                       {360.f, 60.f}, kLock);
        auto& lockText =
            uibuild::label(e, "LockText" + n, &lock.object(), Anchor::Center, {0.f, 0.f},
                           "LOCKED  " + std::to_string(price), 30.f, 340.f);
        lockText.icon = Icon::Lock;
        lock.object().setActive(false);
        *locks[i - 1] = &lock.object();
        // Cash is spent only once the question after it is answered yes.
        auto& buy = button(e, "BuyButton" + n, nullptr, Anchor::Bottom, {0.f, 90.f},
                           {320.f, uibuild::kTouchMin}, "BUY " + std::to_string(price),
                           {{"BuyConfirm.ask", price}});
        buy.icon = Icon::Cash;
        buy.focusFirst = true;
        buy.object().setActive(false);
        *buys[i - 1] = &buy.object();
    }
    auto& select =
        button(e, "SelectButton", nullptr, Anchor::Bottom, {0.f, 90.f}, {320.f, uibuild::kTouchMin},
               "SELECT", {{"CarSelection.SelectCarButton", {}}});
    select.icon = Icon::Check;
    select.focusFirst = true;
    garage.selectbtn = &select.object();
}

// Later panels lie on top of earlier ones: a no-video notice opens over the cash offer, the cash
// notice over both, and the loading screen covers everything.
void buildPanels(Engine& e, CarSelection& garage) {
    SceneObject* box = nullptr;
    auto& confirm = e.createObject("BuyConfirm").add<BuyConfirm>();
    confirm.panel = &dialog(e, "BuyConfirmPanel", "Buy this car?", box);
    confirm.question = e.findObject("BuyConfirmPanelText");
    confirm.question->get<ui::Label>()->size.x = 560.f;  // room for the longest price
    auto& yes = button(e, "BuyYesButton", box, Anchor::Bottom, {-130.f, 75.f},
                       {220.f, uibuild::kTouchMin}, "BUY", {{"BuyConfirm.yes", {}}});
    yes.icon = Icon::Cash;
    yes.focusFirst = true;
    auto& no = button(e, "BuyNoButton", box, Anchor::Bottom, {130.f, 75.f},
                      {220.f, uibuild::kTouchMin}, "CANCEL", {{"BuyConfirm.no", {}}});
    no.icon = Icon::Close;
    no.cancel = true;
    garage.newCarRewardPanel = &dialog(e, "newCarRewardPanel", "Watch a video for 5000 cash", box);
    button(
        e, "CashVideoButton", box, Anchor::Bottom, {0.f, 70.f}, {260.f, uibuild::kTouchMin},
        "WATCH",
        {{"CarSelection.RewardCashOrgf", {}}, {"gameAnalytics.allbtns", std::string("rewardc")}});
    auto& close = button(e, "CashOfferCloseButton", box, Anchor::TopRight, {-50.f, -50.f},
                         {uibuild::kTouchMin, uibuild::kTouchMin}, "",
                         {{"CarSelection.cancelnotenoughRewardf", {}}});
    close.icon = Icon::Close;
    close.cancel = true;

    garage.notenough_money = &dialog(e, "notenough_money", "Not enough cash", box);
    button(e, "MessageCloseButton", box, Anchor::Bottom, {0.f, 75.f}, {220.f, uibuild::kTouchMin},
           "OK", {{"CarSelection.cancelnotenough", {}}})
        .cancel = true;

    garage.poorpanel = &dialog(e, "poorpanel", "No video right now, try again later", box);
    button(e, "PoorCloseButton", box, Anchor::Bottom, {0.f, 75.f}, {220.f, uibuild::kTouchMin},
           "OK", {{"CarSelection.cancelnotenough", {}}})
        .cancel = true;

    // "+5000" left of the balance when a video pays. The video is watched from the cash offer, so
    // the notice lies on top of the dialogs, where their dimming does not reach it.
    auto& notice = uibuild::label(e, "CashNoticeText", nullptr, Anchor::TopRight, {-420.f, -45.f},
                                  "", 36.f, 180.f, kGain);
    e.createObject("CashNotice").add<CashNotice>().notice = &notice.object();

    SceneObject& loading =
        uibuild::fullScreen<ui::Panel>(e, "loading", nullptr, kBackground).object();
    label(e, "LoadingText", &loading, Anchor::Center, {0.f, 0.f}, "LOADING...", 56.f);
    loading.setActive(false);
    garage.loading = &loading;
}

}  // namespace

void buildGarageScene(Engine& engine) {
    auto& garage = engine.createObject("CarSelection").add<CarSelection>();
    engine.createObject("gameAnalytics").add<gameAnalytics>();
    buildShowroom(engine, garage);
    buildControls(engine, garage);
    buildPanels(engine, garage);
}

}  // namespace parkade
