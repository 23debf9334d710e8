#include "platform/services/RewardedVideo.h"

#include "platform/services/PrimeState.h"

namespace parkade::services {

namespace {
const std::string kPlacement = "rewarded";
}

RewardedVideo::RewardedVideo(PrimeState& state) : state_(state) {}

void RewardedVideo::loadAd(const AdRequest&, const std::string& unitId) {
    state_.record("rewarded.loadAd " + unitId);
    state_.checkThrows("rewarded.loadAd");
    unitId_ = unitId;
    state_.startLoad(state_.placement(kPlacement), [this](bool filled) { completeLoad(filled); });
}

void RewardedVideo::completeLoad(bool filled) {
    if (!filled) {
        state_.raise([this] { failedToLoad_.raise("No fill"); });
        return;
    }
    // Set before the event is raised, so the placement already counts as loaded when a handler
    // hears of it.
    state_.placement(kPlacement).loaded = true;
    state_.raise([this] { loaded_.raise(); });
}

bool RewardedVideo::isLoaded() const {
    state_.checkThrows("rewarded.isLoaded");
    return state_.placement(kPlacement).loaded;
}

void RewardedVideo::show() {
    state_.record("rewarded.show");
    state_.checkThrows("rewarded.show");
    auto& placement = state_.placement(kPlacement);
    if (!placement.loaded) return;
    placement.loaded = false;
    ++placement.shows;
    // Skipped, the video closes without its reward.
    const auto serial = state_.opened(
        kPlacement, true, [this, type = state_.rewardType(), amount = state_.rewardAmount()] {
            end(false, type, amount);
        });
    state_.after(0, [this] {
        state_.raise([this] {
            opening_.raise();
            started_.raise();
        });
    });
    // Outcome and reward are fixed when the video starts, as a later setOutcome must not change
    // a video already playing.
    const bool rewarded = state_.outcome() == PrimeOutcome::Rewarded;
    state_.afterAdLength(
        [this, serial, rewarded, type = state_.rewardType(), amount = state_.rewardAmount()] {
            if (state_.showing(serial)) end(rewarded, type, amount);
        });
}

void RewardedVideo::end(bool rewarded, const std::string& type, double amount) {
    state_.closed(kPlacement);
    state_.raise([this, rewarded, type, amount] {
        // Both events share one task, with the reward first, so a closed handler can tell whether
        // it was earned.
        if (rewarded) rewarded_.raise(type, amount);
        closed_.raise();
    });
}

}  // namespace parkade::services
