// A long seeded run of the whole game headless: the bot through levels, random presses on
// whatever is on screen, random ad outcomes, fill and failures, pauses, retries and scene loads,
// with the game's invariants checked after every frame. A failure names its seed and frame;
// PARKADE_SOAK_SEED repeats a run, PARKADE_SOAK_SECONDS sets its length in game seconds.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <sstream>
#include <string>

#include "app/Application.h"
#include "game/CarCollision.h"
#include "game/LevelBot.h"
#include "gamestate/SavedKeys.h"
#include "gamestate/SceneIndex.h"
#include "platform/core/GameTime.h"
#include "platform/services/PrimeNetwork.h"
#include "platform/services/VistaNetwork.h"
#include "platform/ui/Widget.h"
#include "support/TempDir.h"

#ifndef PARKADE_SOAK_SECONDS
// A build can set another length here, and the PARKADE_SOAK_SECONDS environment variable overrides
// both. At 60 frames a second, 7200 s is 432000 frames.
#define PARKADE_SOAK_SECONDS 7200
#endif

namespace parkade::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// An unset or empty variable gives the fallback. strtoul returns 0 for text that doesn't start
// with a number, so such a value means seed 0 or a run of no length.
unsigned envOr(const char* name, unsigned fallback) {
    const char* v = std::getenv(name);
    return v && *v ? static_cast<unsigned>(std::strtoul(v, nullptr, 10)) : fallback;
}

// Every random choice comes from the one generator, so the order and number of draws belong to
// what a seed repeats. Adding, removing or reordering a draw makes old seeds play a different run.
class Soak {
public:
    explicit Soak(unsigned seed) : seed_(seed), random_(seed) { startGame(); }
    // The flag is static and outlives this object, so it is cleared here to keep the bot from
    // driving in later tests of the same process.
    ~Soak() { LevelBot::drive = false; }

    // Runs until `seconds` of game time have passed; returns the first broken invariant, or "".
    std::string run(double seconds) {
        // offset_ holds the game time of the applications already closed and realTime that of the
        // current one. After a quit at 500 s, the new application's clock counts on from an offset
        // of 500.
        while (broken_.empty() && offset_ + app_->engine().time().realTime < seconds) {
            // The countdown starts at 0, so the first pass acts. A draw of 10 lets ten passes go
            // by without an action, and the eleventh pass after this one acts again.
            if (countdown_-- <= 0) {
                act();
                countdown_ = std::uniform_int_distribution<int>(10, 240)(random_);
            }
            frame();
        }
        return broken_;
    }
    int restarts() const { return restarts_; }
    int presses() const { return presses_; }
    int levelsEntered() const { return levelsEntered_; }
    long frames() const { return frames_; }
    long levelFrames() const { return levelFrames_; }
    int unlocked() const { return app_->store().getInt(keys::UnlockLevel); }

private:
    void startGame() {
        CommandLine options;
        options.headless = true;
        options.dataDir = dir_.path().string();
        // The clock must be read before the reset destroys it. The old application is destroyed
        // before the new one is built, so the two never have the same data directory open
        // together, and reusing that directory is what carries the save over.
        const double carried = app_ ? app_->engine().time().realTime : 0;
        app_.reset();
        app_ = std::make_unique<Application>(options);
        app_->start();
        offset_ += carried;
    }

    void frame() {
        // The step runs even after a failure, but only the first failure is kept. This matters
        // because pressSomething runs a frame inside act and run then steps another, whose message
        // must not replace the earlier one.
        if (std::string broken = step(); broken_.empty()) broken_ = broken;
    }

    std::string step() {
        Engine& e = app_->engine();
        // Read before the frame so that entering the level scene can be told from staying in it. A
        // reload from the level scene into itself leaves both values equal and is not counted as
        // an entry.
        const int before = e.sceneIndex();
        app_->runFrame(kFrame);
        ++frames_;
        if (e.quitRequested()) {
            // The player left; the next launch must find the progress saved.
            ++restarts_;
            // Taken from the old store before shutdown, then compared with what the new
            // application loads from disk. startGame destroys the engine that e refers to, so this
            // branch returns without using e again and without running check().
            const int unlocked = app_->store().getInt(keys::UnlockLevel);
            app_->shutdown();
            startGame();
            if (app_->store().getInt(keys::UnlockLevel) != unlocked) return "progress lost on quit";
            return "";
        }
        if (e.sceneIndex() == kLevelScene) {
            ++levelFrames_;
            if (before != kLevelScene) ++levelsEntered_;
        }
        return check();
    }

    // Broken invariants are gathered into one message instead of stopping at the first, with the
    // frame and scene put in front. An empty string means that all of them held.
    std::string check() {
        Engine& e = app_->engine();
        SavedState& s = app_->store();
        std::ostringstream broken;
        if (s.getInt(keys::reward) < 0) broken << "cash " << s.getInt(keys::reward) << " < 0; ";
        if (s.getInt(keys::UnlockLevel) > 151)
            broken << "UnlockLevel " << s.getInt(keys::UnlockLevel);
        const float scale = e.timeScale();
        // The exact float comparison accepts just these two values, so a scale caught part way
        // between them counts as broken.
        if (scale != 1.0f && scale != kFrozenScale) broken << "time scale " << scale << "; ";
        // The cars are counted only when no scene load is waiting. Inactive cars may exist beside
        // the player's, since only those active in the hierarchy add to the sum.
        if (e.sceneIndex() == kLevelScene && !e.pendingScene()) {
            int active = 0;
            for (CarCollision* car : e.findAllByClass<CarCollision>())
                active += car->object().activeInHierarchy();
            if (active != 1) broken << active << " player cars active; ";
        }
        for (SceneObject* o : e.objects())
            if (!finiteTransform(*o)) broken << o->name() << " has a non-finite transform; ";
        if (broken.str().empty()) return "";
        return "frame " + std::to_string(frames_) + ", scene " + std::to_string(e.sceneIndex()) +
               ": " + broken.str();
    }

    // The whole local transform: a NaN rotation or scale leaves the object's own position finite.
    static bool finiteTransform(const SceneObject& o) {
        const Vec3& p = o.localPosition;
        const Vec3& s = o.localScale;
        const Quat& r = o.localRotation;
        for (float v : {p.x, p.y, p.z, s.x, s.y, s.z, r.w, r.x, r.y, r.z})
            if (!std::isfinite(v)) return false;
        return true;
    }

    void act() {
        // The draw is 0 to 99, so the limits read as percentages: 55 for a press, 20 for the ads,
        // 15 for switching the bot and 10 for a level. A draw of 60 changes the ads.
        const int choice = std::uniform_int_distribution<int>(0, 99)(random_);
        if (choice < 55)
            pressSomething();
        else if (choice < 75)
            changeAds();
        else if (choice < 90)
            LevelBot::drive = !LevelBot::drive;
        else
            chooseLevel();
    }

    // A press on a random button that a finger could reach now, through the hit-testing.
    void pressSomething() {
        Engine& e = app_->engine();
        std::vector<ui::Button*> reachable;
        for (SceneObject* o : e.objects())
            if (auto* b = o->get<ui::Button>();
                b && o->activeInHierarchy() &&
                app_->pointerDispatch().topmostAt(b->rect().centre()) == b)
                reachable.push_back(b);
        // With no button in reach, size() - 1 would wrap round to a huge index, so this returns
        // before any draw or frame.
        if (reachable.empty()) return;
        ui::Button* b =
            reachable[std::uniform_int_distribution<std::size_t>(0, reachable.size() - 1)(random_)];
        ScriptedInput& input = app_->scriptedInput();
        input.state().pointer = b->rect().centre();
        input.pointerDown(true);
        ++presses_;
        frame();
        input.pointerDown(false);
    }

    void changeAds() {
        auto& p = *app_->adStandIns().prime;
        auto& v = *app_->adStandIns().vista;
        // True for draws below percent: coin(70) passes on 0 to 69. Each call uses up one draw, so
        // the order of the calls below is part of the seed's sequence.
        auto coin = [this](int percent) {
            return std::uniform_int_distribution<int>(0, 99)(random_) < percent;
        };
        p.setOutcome(coin(70) ? services::PrimeOutcome::Rewarded : services::PrimeOutcome::Closed);
        const int r = std::uniform_int_distribution<int>(0, 2)(random_);
        v.setOutcome(r == 0   ? services::ShowResult::Finished
                     : r == 1 ? services::ShowResult::Skipped
                              : services::ShowResult::Failed);
        for (const char* placement : {"interstitial0", "interstitial1", "rewarded"})
            p.setFill(placement, coin(75));
        v.setReady("rewardedVideo", coin(60));
        v.setReady("default", coin(60));
        p.setThrows(coin(5));
        v.setThrows(coin(5));
    }

    void chooseLevel() {
        Engine& e = app_->engine();
        // Away from the menu the action does nothing and draws nothing, so many of these turns
        // simply pass.
        if (e.sceneIndex() != kMenuScene) return;
        Behaviour* menu = e.findBehaviour("MenuManager");
        if (!menu) return;
        const int unlocked = app_->store().getInt(keys::UnlockLevel);
        // Both ends are included: with UnlockLevel 3 the level is 0 to 3, and the upper end stays
        // at 150 even when UnlockLevel reaches 151.
        const int level = std::uniform_int_distribution<int>(0, std::min(unlocked, 150))(random_);
        e.registry().call(*menu, "LoadLevel", OpArg{level});
    }

    unsigned seed_;
    std::mt19937 random_;
    // Declared before app_, so it is destroyed after it: the application closes while its data
    // directory still exists.
    TempDir dir_{"parkade-soak"};
    std::unique_ptr<Application> app_;
    double offset_ = 0;
    int countdown_ = 0;
    std::string broken_;
    long frames_ = 0;
    long levelFrames_ = 0;
    int restarts_ = 0;
    int presses_ = 0;
    int levelsEntered_ = 0;
};

TEST(Soak, InvariantsHoldThroughALongRandomRun) {
    const unsigned seed = envOr("PARKADE_SOAK_SEED", std::random_device{}());
    const unsigned seconds = envOr("PARKADE_SOAK_SECONDS", PARKADE_SOAK_SECONDS);
    Soak soak(seed);
    const std::string broken = soak.run(seconds);
    // Printed before the expectation and on success too, so each finished run leaves its seed in
    // the log. The seconds are the length asked for; a broken run stops sooner, as its frame count
    // shows.
    std::printf(
        "soak seed %u: %u s of game time, %ld frames (%ld in a level), %d presses, %d level "
        "scenes, %d restarts, UnlockLevel %d at the end\n",
        seed, seconds, soak.frames(), soak.levelFrames(), soak.presses(), soak.levelsEntered(),
        soak.restarts(), soak.unlocked());
    EXPECT_EQ(broken, "") << "repeat with PARKADE_SOAK_SEED=" << seed;
}

}  // namespace
}  // namespace parkade::test
