/*
 * Plays a level one attempt at a time: construction and restart() share the same path into the
 * scene, after which the caller steps with frame() and polls over().
 */
#include "support/HeadlessLevel.h"

#include "app/Application.h"
#include "game/CarCollision.h"
#include "game/LevelBot.h"
#include "gamestate/GameFlags.h"
#include "gamestate/SceneIndex.h"

namespace parkade::test {

namespace {

CommandLine inLevel(int level, int car) {
    CommandLine options;
    options.level = level;
    options.car = car;
    return options;
}

}  // namespace

HeadlessLevel::HeadlessLevel(int level, int car, bool bot)
    : bot_(bot), game_("parkade-level", inLevel(level, car)) {
    restart();
}

HeadlessLevel::~HeadlessLevel() {
    // The switch is static and would otherwise stay on for the next level in this process.
    LevelBot::drive = false;
}

void HeadlessLevel::frame() {
    game_.frames(1);
}

void HeadlessLevel::restart() {
    // Clearing the flags clears the bot's switch too, so it is set again after.
    engine().registry().resetFlags();
    LevelBot::drive = bot_;
    engine().loadScene(kLevelScene);
    // loadScene only queues the load; a frame has to run before the new scene's collisions can be
    // collected.
    frame();
    collisions_ = engine().findAllByClass<CarCollision>();
}

bool HeadlessLevel::over() const {
    using G = GameControllerFlags;
    if (G::IsWin || G::IsLose || G::GiveChance || game_.engine().pendingScene()) return true;
    for (const CarCollision* c : collisions_)
        if (c->IsCollisionOccure) return true;
    return false;
}

}  // namespace parkade::test
