/*
 * Runs the level's clock and turns a win into stars, labels and saved bests. onCreate seeds the
 * time and the clean flag, either fresh or carried over from the attempt before a second chance.
 * From then on onFrame folds touches into the flag and advances the clock until the win flag
 * appears, when finish runs once and the frames after it do nothing. The static functions hold the
 * judging and the formatting, and work only from their arguments.
 */
#include "game/ParClock.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "ads/AllAdsFunctions.h"
#include "game/CarCollision.h"
#include "game/TargetBayGlow.h"
#include "gamestate/GameFlags.h"
#include "gamestate/SavedKeys.h"
#include "platform/core/Engine.h"
#include "platform/physicsscene/RigidBody.h"
#include "platform/store/SavedState.h"
#include "platform/ui/Widget.h"

namespace parkade {

namespace {

// Raw seconds are compared, not the whole ones on the labels, and a tie earns the star: with par
// 45, 45.0 beats it and 45.4 does not, though both read 0:45.
bool beatPar(const ParClock::Attempt& a) {
    return a.seconds <= a.par;
}

// Without a bay to measure against there is nothing to call crooked.
bool cleanAndSquare(const ParClock::Attempt& a) {
    return !a.touched && (!a.fit || (a.fit->inside() && a.fit->square()));
}

}  // namespace

// The first star is unconditional, so the result stays within 1 to 3: 50 seconds against a par of
// 45, untouched and square inside the bay, gives 1 + 0 + 1 = 2.
int ParClock::starsFor(const Attempt& attempt) {
    return 1 + (beatPar(attempt) ? 1 : 0) + (cleanAndSquare(attempt) ? 1 : 0);
}

// These tests mirror beatPar and cleanAndSquare, so the list is empty exactly when starsFor gives
// three. A change to one side needs the same change on the other.
std::string ParClock::missedText(const Attempt& attempt) {
    std::vector<std::string> missed;
    if (!beatPar(attempt)) missed.emplace_back("OVER PAR");
    // The square star names its first fault only: one reason reads better than three.
    if (attempt.touched)
        missed.emplace_back("TOUCHED SOMETHING");
    else if (attempt.fit && !attempt.fit->inside())
        missed.emplace_back("OVER THE LINES");
    else if (attempt.fit && !attempt.fit->square())
        missed.emplace_back("NOT SQUARE");
    if (missed.empty()) return "CLEAN AND SQUARE!";
    std::string out = "MISSED: " + missed.front();
    for (std::size_t i = 1; i < missed.size(); ++i) out += "  \u00b7  " + missed[i];
    return out;
}

namespace {

// Negative time counts as zero, and fractions are dropped: 59.9 gives 59.
int wholeSeconds(float seconds) {
    return static_cast<int>(std::floor(std::max(0.0f, seconds)));
}

}  // namespace

std::string ParClock::clockText(float seconds) {
    const int whole = wholeSeconds(seconds);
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
    // The clean star is already lost after a second chance, since nothing sets the flag back to
    // true.
    clean_ = !secondChance;
    carriedSeconds = seconds_;
    // Looked up once: the manager outlives every level scene, and a search per frame would walk
    // the whole scene in runs that have none.
    ads_ = AllAdsFunctions::Instance(engine());
}

bool ParClock::touched() const {
    using G = GameControllerFlags;
    // Losing or being offered a chance counts as a touch even if no active car reports a
    // collision.
    if (G::GiveChance || G::IsLose) return true;
    for (const SceneObject* car : Car)
        if (car && car->activeInHierarchy())
            if (const auto* c = car->get<CarCollision>(); c && c->IsCollisionOccure) return true;
    return false;
}

std::optional<BayFit> ParClock::fitOfCar() const {
    const TargetBayGlow* glow = bay ? bay->get<TargetBayGlow>() : nullptr;
    // The search runs only when no bay was assigned; if several glows are active, the last one
    // found is used.
    if (!bay)
        for (TargetBayGlow* g : engine().findAllByClass<TargetBayGlow>())
            if (g->object().activeInHierarchy()) glow = g;
    if (!glow) return std::nullopt;
    for (const SceneObject* car : Car) {
        if (!car || !car->activeInHierarchy()) continue;
        const auto* body = car->get<RigidBody>();
        if (!body) continue;
        const SceneObject& b = glow->object();
        return BayFit::measure(car->position(), car->rotation(), body->shape.halfExtents,
                               b.position(), b.rotation(), glow->size);
    }
    // An absent fit does not cost a star: cleanAndSquare then depends on the touch flag alone.
    return std::nullopt;
}

void ParClock::show(SceneObject* object, const std::string& text) {
    if (object)
        if (auto* label = object->get<ui::Label>()) label->text = text;
}

void ParClock::onFrame() {
    using G = GameControllerFlags;
    if (finished_) return;
    // Checked before the win, so a hit seen in the winning frame still counts.
    if (touched()) clean_ = false;
    if (G::IsWin) {
        finish();
        return;
    }
    // An ad over the level stops the clock as a pause does: watching one must not cost par.
    const bool covered = ads_ && ads_->fullScreenShown();
    if (!G::IsPause && !G::GiveChance && !G::IsLose && !covered)
        seconds_ += engine().time().scaledDelta();
    carriedSeconds = seconds_;
    showClock();
}

void ParClock::showClock() {
    const auto* label = clockLabel ? clockLabel->get<ui::Label>() : nullptr;
    const int seconds = wholeSeconds(seconds_), par = wholeSeconds(parTime);
    // Comparing the label's own text as well means a text replaced from elsewhere is written
    // again.
    if (label && label->text == clockShown_ && seconds == clockSeconds_ && par == clockPar_) return;
    clockShown_ = clockText(seconds_) + " / PAR " + clockText(parTime);
    clockSeconds_ = seconds;
    clockPar_ = par;
    show(clockLabel, clockShown_);
}

void ParClock::finish() {
    finished_ = true;
    const Attempt attempt{seconds_, parTime, !clean_, fitOfCar()};
    const int stars = starsFor(attempt);
    show(resultLabel, "TIME " + clockText(seconds_) + "   PAR " + clockText(parTime));
    show(starsLabel, starsText(stars));
    show(fitLabel, attempt.fit ? attempt.fit->text() : "");
    show(missedLabel, missedText(attempt));

    if (banner) banner->setActive(true);
    const auto level = levelIndex(store(), kLevelCount);
    // Without a valid level index the results are still shown, but nothing is saved.
    if (!level) return;
    const int index = static_cast<int>(*level);
    // Only ever better: a replay never takes stars or a time away.
    if (stars > bestStars(store(), index)) store().setInt(starsKey(index), stars);
    // Time and stars are kept independently: three stars in 40 seconds, then two in 35 after a
    // touch, leaves three stars and 35 seconds.
    const std::string timeKey = bestTimeKey(index);
    if (!store().hasKey(timeKey) || seconds_ < store().getFloat(timeKey))
        store().setFloat(timeKey, seconds_);
}

}  // namespace parkade
