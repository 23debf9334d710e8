#include "game/Winner.h"

#include "ads/AllAdsFunctions.h"
#include "game/GameController.h"
#include "gamestate/CashSum.h"
#include "gamestate/LevelCount.h"
#include "gamestate/SavedKeys.h"
#include "gamestate/SceneIndex.h"
#include "platform/core/Engine.h"
#include "platform/store/SavedState.h"

namespace parkade {

namespace {
constexpr int kPrize = 4000;  // cash per won level
}  // namespace

Sequence Winner(GameController& controller) {
    co_await WaitSeconds{4.0f};
    controller.log().info("After4");
    // Every value is read at its step, never earlier: the store may change during the waits.
    SavedState& store = controller.store();
    store.setInt(keys::reward, cashSum(store.getInt(keys::reward), kPrize));
    if (store.getInt(keys::LevelNbr) >= store.getInt(keys::UnlockLevel))
        store.setInt(keys::UnlockLevel, store.getInt(keys::UnlockLevel) + 1);
    store.setInt(keys::LevelNbr, store.getInt(keys::LevelNbr) + 1);
    // The ad manager keeps a network's failure to itself, so the win still moves on.
    if (AllAdsFunctions* ads = controller.ads()) ads->ShowIntersetialVistaGP();
    co_await WaitSeconds{1.0f};
    controller.log().info("After1");
    controller.engine().loadScene(store.getInt(keys::LevelNbr) < kLastDirectLevel ? kLevelScene
                                                                                  : kMenuScene);
}

}  // namespace parkade
