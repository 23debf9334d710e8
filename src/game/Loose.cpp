#include "game/Loose.h"

#include "ads/AllAdsFunctions.h"
#include "analytics/gameAnalytics.h"
#include "game/CameraHandler.h"
#include "game/GameController.h"
#include "gamestate/SavedKeys.h"
#include "platform/core/Engine.h"
#include "platform/store/SavedState.h"

namespace parkade {

Sequence Loose(GameController& controller) {
    co_await WaitSeconds{1.2f};
    if (AllAdsFunctions* ads = controller.ads()) {
        ads->showbaraBanner();
        ads->showRectangle();
    }
    controller.log().info("Loose");
    GameController::IsPause = false;
    GameController::IsWin = false;
    setShown(controller.Lose, true);
    setShown(controller.Win, false);
    setShown(controller.Pause, false);
    setShown(controller.Controls, false);
    setShown(controller.ChansePanel, false);
    setShown(controller.viewAdvertisement, false);
    // A pause during the wait cleared IsLose; without it the play state would hide the panel
    // again on the next frame and leave the player frozen with no way out.
    GameController::IsLose = true;
    controller.engine().setTimeScale(kFrozenScale);
    CameraHandler::setPressing(true);
    controller.store().setInt(keys::HasChance, 0);
    if (gameAnalytics::instance) gameAnalytics::instance->levelloose();
}

}  // namespace parkade
