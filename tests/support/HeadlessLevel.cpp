/*
 * Runs the real application headless for tests that play a level: the constructor starts it and
 * ends in restart(), which loads the scene and collects the collision objects that over() then
 * polls along with the global flags.
 */
#include "support/HeadlessLevel.h"

#include "app/Application.h"
#include "game/CarCollision.h"
#include "game/LevelBot.h"
#include "gamestate/GameFlags.h"
#include "gamestate/SceneIndex.h"

namespace parkade::test {

HeadlessLevel::HeadlessLevel(int level, int car, bool bot) : dir_("parkade-level"), bot_(bot) {
    CommandLine options;
    options.headless = true;
    options.level = level;
    options.car = car;
    options.dataDir = dir_.path().string();
    app_ = std::make_unique<Application>(options);
    app_->start();
    restart();
}

HeadlessLevel::~HeadlessLevel() {
    // The switch is static and outlives this object, so left on it would carry into the next level
    // a test opens.
    LevelBot::drive = false;
    app_.reset();
}

Engine& HeadlessLevel::engine() {
    return app_->engine();
}

void HeadlessLevel::frame() {
    app_->runFrame(kFrame);
}

void HeadlessLevel::restart() {
    // Clearing the flags clears the bot's switch too, so it is set again after.
    engine().registry().resetFlags();
    LevelBot::drive = bot_;
    engine().loadScene(kLevelScene);
    frame();
    // Collected after frame(), once the requested load has run, so the pointers belong to the new
    // scene.
    collisions_ = engine().findAllByClass<CarCollision>();
}

bool HeadlessLevel::over() const {
    using G = GameControllerFlags;
    if (G::IsWin || G::IsLose || G::GiveChance || app_->engine().pendingScene()) return true;
    for (const CarCollision* c : collisions_)
        if (c->IsCollisionOccure) return true;
    return false;
}

}  // namespace parkade::test
