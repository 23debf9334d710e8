/*
 * Turns the input's away state into a press of the level's pause button and a sound flag copied
 * each frame.
 */
#include "app/AwayPause.h"

#include "gamestate/GameFlags.h"
#include "gamestate/SceneIndex.h"
#include "platform/core/Engine.h"
#include "platform/ui/Widget.h"

namespace parkade {

void AwayPause::readInput() {
    const bool away = engine_.input().away;
    // Only the change to away presses the button, so a level resumed while still away is not
    // paused again on the next frame.
    if (away && !wasAway_) pauseLevel(engine_);
    wasAway_ = away;
    engine_.platform().sound.away = away;
}

void AwayPause::pauseLevel(Engine& engine) {
    using Flags = GameControllerFlags;
    if (engine.sceneIndex() != kLevelScene || Flags::IsPause || Flags::IsWin || Flags::IsLose ||
        Flags::GiveChance)
        return;
    SceneObject* pause = engine.findObject("PauseButton");
    if (!pause || !pause->activeInHierarchy()) return;
    if (auto* button = pause->get<ui::Button>(); button && button->interactable)
        ui::invokeCalls(engine, button->onClick);
}

}  // namespace parkade
