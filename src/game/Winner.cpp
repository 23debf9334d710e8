#include "game/Winner.h"

#include "ads/AllAdsFunctions.h"
#include "game/GameController.h"
#include "platform/core/Engine.h"
#include "platform/store/SavedState.h"

namespace parkade {

namespace {
constexpr int kPrize = 4000;  // cash per won level
// A win moves straight on only below this "LevelNbr"; from there the menu's level select takes
// over, so the last two levels are reached by choosing them.
constexpr int kLastDirectLevel = 149;
}  // namespace

Sequence Winner(GameController& controller) {
    co_await WaitSeconds{4.0f};
    controller.log().info("After4");
    // Every value is read at its step, never earlier: the store may change during the waits.
    SavedState& store = controller.store();
    store.setInt("reward", store.getInt("reward") + kPrize);
    if (store.getInt("LevelNbr") >= store.getInt("UnlockLevel"))
        store.setInt("UnlockLevel", store.getInt("UnlockLevel") + 1);
    store.setInt("LevelNbr", store.getInt("LevelNbr") + 1);
    if (AllAdsFunctions* ads = controller.ads()) ads->ShowIntersetialVistaGP();
    co_await WaitSeconds{1.0f};
    controller.log().info("After1");
    controller.engine().loadScene(store.getInt("LevelNbr") < kLastDirectLevel ? kLevelBuildIndex
                                                                              : kMenuBuildIndex);
}

}  // namespace parkade
