/*
 * Times a level attempt, turns the win into stars and saves the best results. onCreate picks the
 * starting time, then onFrame checks for hits, advances the clock and refreshes its label until
 * the win flag hands over to finish. The static carriedSeconds takes the running time across a
 * reload.
 */
#include "game/ParClock.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/CarCollision.h"
#include "gamestate/GameFlags.h"
#include "gamestate/SavedKeys.h"
#include "platform/core/Engine.h"
#include "platform/store/SavedState.h"
#include "platform/ui/Widget.h"

namespace parkade {

int ParClock::starsFor(float seconds, float par, bool touched) {
    // The comparison uses unrounded seconds: 45.4 against a par of 45 reads 0:45 but earns no par
    // star. Untouched, that run scores 1 + 0 + 1 = 2.
    return 1 + (seconds <= par ? 1 : 0) + (touched ? 0 : 1);
}

std::string ParClock::clockText(float seconds) {
    const int whole = static_cast<int>(std::floor(std::max(0.0f, seconds)));
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d", whole / 60, whole % 60);
    return text;
}

std::string ParClock::starsText(int stars) {
    std::string out;
    for (int i = 0; i < 3; ++i) out += i < stars ? "\u2605" : "\u2606";
    return out;
}

std::string ParClock::starsKey(int level) {
    return std::string(keys::StarsPrefix) + std::to_string(level);
}

std::string ParClock::bestTimeKey(int level) {
    return std::string(keys::BestTimePrefix) + std::to_string(level);
}

int ParClock::bestStars(const SavedState& store, int level) {
    return std::clamp(store.getInt(starsKey(level)), 0, 3);
}

void ParClock::onCreate() {
    // Read before the placement's start step consumes the flag.
    const bool secondChance = CarPositionFlags::IsChanceGiven;
    seconds_ = secondChance ? carriedSeconds : 0.0f;
    // A second chance starts unclean, so the untouched star stays lost after the reload.
    clean_ = !secondChance;
    carriedSeconds = seconds_;
}

bool ParClock::touched() const {
    using G = GameControllerFlags;
    // A lost attempt or an offered chance counts as a touch even when no active car reports a
    // collision.
    if (G::GiveChance || G::IsLose) return true;
    for (const SceneObject* car : Car)
        if (car && car->activeInHierarchy())
            if (const auto* c = car->get<CarCollision>(); c && c->IsCollisionOccure) return true;
    return false;
}

void ParClock::show(SceneObject* object, const std::string& text) {
    if (object)
        if (auto* label = object->get<ui::Label>()) label->text = text;
}

void ParClock::onFrame() {
    using G = GameControllerFlags;
    if (finished_) return;
    // Tested before the win, so a hit seen on the winning frame still costs the star.
    if (touched()) clean_ = false;
    if (G::IsWin) {
        finish();
        return;
    }
    if (!G::IsPause && !G::GiveChance && !G::IsLose) seconds_ += engine().time().scaledDelta();
    carriedSeconds = seconds_;
    show(clockLabel, clockText(seconds_) + " / PAR " + clockText(parTime));
}

void ParClock::finish() {
    finished_ = true;
    const int stars = starsFor(seconds_, parTime, !clean_);
    show(resultLabel, "TIME " + clockText(seconds_) + "   PAR " + clockText(parTime));
    show(starsLabel, starsText(stars));
    if (banner) banner->setActive(true);
    // Without a valid level index the labels are still filled in, but nothing is saved.
    const auto level = levelIndex(store(), kLevelCount);
    if (!level) return;
    const int index = static_cast<int>(*level);
    // Only ever better: a replay never takes stars or a time away.
    if (stars > bestStars(store(), index)) store().setInt(starsKey(index), stars);
    // Time and stars are saved independently, so the two bests may come from different runs.
    const std::string timeKey = bestTimeKey(index);
    if (!store().hasKey(timeKey) || seconds_ < store().getFloat(timeKey))
        store().setFloat(timeKey, seconds_);
}

}  // namespace parkade
