#pragma once
#include <vector>

#include "gamestate/GameFlags.h"
#include "platform/core/Behaviour.h"

namespace parkade {

class AllAdsFunctions;

// The garage: browse the four cars, buy cars 1 to 3 with cash, earn cash for a video, pick the
// car to drive. The per-frame step keeps the buttons and the balance in line with the store.
class CarSelection : public Behaviour, public CarSelectionFlags {
public:
    const char* className() const override { return "CarSelection"; }

    // Fixed, whatever the length of `car`.
    static constexpr int kLastCar = 3;
    // What each car costs, by car index; car 0 is free.
    static int cost(int carIndex);

    SceneObject* newCarRewardPanel = nullptr;
    std::vector<SceneObject*> car;  // element i shows car index i
    SceneObject* lock1 = nullptr;
    SceneObject* lock2 = nullptr;
    SceneObject* lock3 = nullptr;
    SceneObject* buy1 = nullptr;
    SceneObject* buy2 = nullptr;
    SceneObject* buy3 = nullptr;
    SceneObject* selectbtn = nullptr;
    SceneObject* Left = nullptr;
    SceneObject* Right = nullptr;
    SceneObject* loading = nullptr;
    SceneObject* notenough_money = nullptr;
    SceneObject* poorpanel = nullptr;
    SceneObject* cash = nullptr;  // holds the Label that shows the balance
    // The car on display; the scene may give another starting value. Not saved.
    int count = 0;

    void onStart() override;
    void onFrame() override;

    void leftButton();
    void RightButton();
    void carselection();
    void purchase(int price);
    void SelectCarButton();
    void RewardCash();
    void RewardCashOrgf();
    void cancelnotenoughRewardf();
    void cancelnotenough();
    void backbtn();

private:
    AllAdsFunctions* ads() const;
    void showBalance();
    void updateArrows();
    void clampCount();
    void showCarZeroState();
    void showCarState();
    void setBuyButtons(bool b1, bool b2, bool b3);
};

}  // namespace parkade
