#include "menus/CarSelection.h"

#include <string>

#include "ads/AllAdsFunctions.h"
#include "gamestate/CashSum.h"
#include "gamestate/SavedKeys.h"
#include "gamestate/SceneIndex.h"
#include "platform/core/Engine.h"
#include "platform/store/SavedState.h"
#include "platform/ui/Widget.h"

namespace parkade {

namespace {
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
    setShown(loading, false);
    SavedState& s = store();
    if (s.getInt(keys::startreward) == 0) {
        s.setInt(keys::startreward, 1);
        s.setInt(keys::reward, kStartingCash);  // sets, never adds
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
        setShown(poorpanel, true);
    }
    updateArrows();
    clampCount();
    showCarState();
}

void CarSelection::showBalance() {
    if (!cash) return;
    if (auto* label = cash->get<ui::Label>())
        label->text = std::to_string(store().getInt(keys::reward));
}

void CarSelection::updateArrows() {
    // At either end only the arrow pointing past it goes; the other keeps its state.
    if (count == kLastCar) {
        setShown(Right, false);
    } else if (count == 0) {
        setShown(Left, false);
    } else {
        setShown(Left, true);
        setShown(Right, true);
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
    setShown(buy1, b1);
    setShown(buy2, b2);
    setShown(buy3, b3);
}

void CarSelection::showCarZeroState() {
    setShown(lock1, false);
    setShown(lock2, false);
    setShown(lock3, false);
    setBuyButtons(false, false, false);
    setShown(selectbtn, true);
}

void CarSelection::showCarState() {
    // Six tests, each reading its key again; a stored value other than 0 or 1 matches none and
    // leaves the buttons as they are. Locks of cars not on display are not touched.
    SavedState& s = store();
    SceneObject* locks[] = {nullptr, lock1, lock2, lock3};
    for (int i = 1; i <= kLastCar; ++i)
        if (s.getInt(ownershipKey(i)) == 1 && count == i) {
            setShown(locks[i], false);
            setBuyButtons(false, false, false);
            setShown(selectbtn, true);
        }
    for (int i = 1; i <= kLastCar; ++i)
        if (s.getInt(ownershipKey(i)) == 0 && count == i) {
            setShown(locks[i], true);
            setBuyButtons(i == 1, i == 2, i == 3);
            setShown(selectbtn, false);
        }
}

void CarSelection::carselection() {
    for (std::size_t i = 0; i < car.size(); ++i) setShown(car[i], static_cast<int>(i) == count);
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
    if (s.getInt(keys::reward) < price) {
        setShown(notenough_money, true);
        return;
    }
    s.setInt(keys::reward, cashSum(s.getInt(keys::reward), -cost(count)));
    s.setInt(key, 1);
}

void CarSelection::SelectCarButton() {
    if (auto* a = ads()) {
        a->showRectangle();
        a->hideNative();
        a->ShowInterstitail();
    }
    setShown(loading, true);
    store().setInt(keys::SelectedCar, count);
    engine().loadScene(kLevelScene);
}

void CarSelection::RewardCash() {
    setShown(newCarRewardPanel, true);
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
    setShown(newCarRewardPanel, false);
}

void CarSelection::cancelnotenough() {
    // The no-video notice may sit on top of the not-enough-money one; it closes first.
    if (poorpanel && poorpanel->activeInHierarchy())
        setShown(poorpanel, false);
    else
        setShown(notenough_money, false);
}

void CarSelection::backbtn() {
    if (auto* a = ads()) a->hideNative();
    engine().loadScene(kMenuScene);
}

}  // namespace parkade
