#include "menus/CarSelection.h"

#include <string>

#include "ads/AllAdsFunctions.h"
#include "menus/Activate.h"
#include "platform/core/Engine.h"
#include "platform/store/SavedState.h"
#include "platform/ui/Widget.h"

namespace parkade {

namespace {
constexpr int kMenuScene = 1;
constexpr int kLevelScene = 2;
constexpr int kStartingCash = 5000;

// Ownership key of cars 1 to 3; car 0 has none.
const char* ownershipKey(int carIndex) {
    switch (carIndex) {
        case 1:
            return "car1";
        case 2:
            return "car2";
        case 3:
            return "car3";
        default:
            return nullptr;
    }
}
}  // namespace

int CarSelection::cost(int carIndex) {
    switch (carIndex) {
        case 1:
            return 30000;
        case 2:
            return 60000;
        case 3:
            return 100000;
        default:
            return 0;
    }
}

AllAdsFunctions* CarSelection::ads() const {
    return AllAdsFunctions::Instance(engine());
}

void CarSelection::onStart() {
    GiveCash = false;
    poor = false;
    engine().setTimeScale(1.0f);
    carselection();
    setActive(loading, false);
    SavedState& s = store();
    if (s.getInt("startreward") == 0) {
        s.setInt("startreward", 1);
        s.setInt("reward", kStartingCash);  // sets, never adds
    }
    if (auto* a = ads()) {
        a->hideRectangle();
        a->showNative();
    }
}

void CarSelection::onFrame() {
    showBalance();
    if (poor) {
        poor = false;
        setActive(poorpanel, true);
    }
    updateArrows();
    clampCount();
    showCarState();
}

void CarSelection::showBalance() {
    if (!cash) return;
    if (auto* label = cash->get<ui::Label>())
        label->text = std::to_string(store().getInt("reward"));
}

void CarSelection::updateArrows() {
    // At either end only the arrow pointing past it goes; the other keeps its state.
    if (count == kLastCar) {
        setActive(Right, false);
    } else if (count == 0) {
        setActive(Left, false);
    } else {
        setActive(Left, true);
        setActive(Right, true);
    }
}

void CarSelection::clampCount() {
    // Pulls `count` back without refreshing the display: an arrow pressed past an end shows no
    // car until the next arrow press.
    if (count < 0) {
        count = 0;
        showCarZeroState();
    } else if (count > kLastCar) {
        count = kLastCar;
    } else if (count == 0) {
        showCarZeroState();
    }
}

void CarSelection::setBuyButtons(bool b1, bool b2, bool b3) {
    setActive(buy1, b1);
    setActive(buy2, b2);
    setActive(buy3, b3);
}

void CarSelection::showCarZeroState() {
    setActive(lock1, false);
    setActive(lock2, false);
    setActive(lock3, false);
    setBuyButtons(false, false, false);
    setActive(selectbtn, true);
}

void CarSelection::showCarState() {
    // Six tests, each reading its key again; a stored value other than 0 or 1 matches none and
    // leaves the buttons as they are. Locks of cars not on display are not touched.
    SavedState& s = store();
    SceneObject* locks[] = {nullptr, lock1, lock2, lock3};
    for (int i = 1; i <= kLastCar; ++i)
        if (s.getInt(ownershipKey(i)) == 1 && count == i) {
            setActive(locks[i], false);
            setBuyButtons(false, false, false);
            setActive(selectbtn, true);
        }
    for (int i = 1; i <= kLastCar; ++i)
        if (s.getInt(ownershipKey(i)) == 0 && count == i) {
            setActive(locks[i], true);
            setBuyButtons(i == 1, i == 2, i == 3);
            setActive(selectbtn, false);
        }
}

void CarSelection::carselection() {
    for (std::size_t i = 0; i < car.size(); ++i) setActive(car[i], static_cast<int>(i) == count);
    log().info(std::to_string(count));
}

void CarSelection::leftButton() {
    --count;
    carselection();
}

void CarSelection::RightButton() {
    ++count;
    carselection();
}

void CarSelection::purchase(int price) {
    const char* key = ownershipKey(count);
    if (!key) return;
    SavedState& s = store();
    // Affordability uses what the button passes; the amount taken is always the car's own cost.
    if (s.getInt("reward") < price) {
        setActive(notenough_money, true);
        return;
    }
    s.setInt("reward", s.getInt("reward") - cost(count));
    s.setInt(key, 1);
}

void CarSelection::SelectCarButton() {
    if (auto* a = ads()) {
        a->showRectangle();
        a->hideNative();
        a->ShowInterstitail();
    }
    setActive(loading, true);
    store().setInt("SelectedCar", count);
    engine().loadScene(kLevelScene);
}

void CarSelection::RewardCash() {
    setActive(newCarRewardPanel, true);
    if (auto* a = ads()) {
        a->hideNative();
        a->showNative1();
    }
}

void CarSelection::RewardCashOrgf() {
    // The request flag goes up before the video is asked for: a video that is not available
    // settles it at once.
    GiveCash = true;
    if (auto* a = ads()) a->ShowRewardedVistaADS();
}

void CarSelection::cancelnotenoughRewardf() {
    if (auto* a = ads()) {
        a->showNative();
        a->hideNative1();
    }
    setActive(newCarRewardPanel, false);
}

void CarSelection::cancelnotenough() {
    // The no-video notice may sit on top of the not-enough-money one; it closes first.
    if (poorpanel && poorpanel->activeInHierarchy())
        setActive(poorpanel, false);
    else
        setActive(notenough_money, false);
}

void CarSelection::backbtn() {
    if (auto* a = ads()) a->hideNative();
    engine().loadScene(kMenuScene);
}

}  // namespace parkade
