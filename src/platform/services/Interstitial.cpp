#include "platform/services/Interstitial.h"

#include "platform/services/PrimeState.h"

namespace parkade::services {

Interstitial::Interstitial(PrimeState& state, std::string unitId, std::string placement)
    : state_(state), unitId_(std::move(unitId)), placement_(std::move(placement)) {}

void Interstitial::loadAd(const AdRequest&) {
    state_.record(placement_ + ".loadAd");
    state_.checkThrows(placement_ + ".loadAd");
    state_.startLoad(state_.placement(placement_), [this](bool filled) {
        if (!filled) {
            state_.raise([this] { failedToLoad_.raise("No fill"); });
            return;
        }
        // Set before the event is raised, so a handler that hears of the load finds isLoaded()
        // true.
        state_.placement(placement_).loaded = true;
        state_.raise([this] { loaded_.raise(); });
    });
}

bool Interstitial::isLoaded() const {
    state_.checkThrows(placement_ + ".isLoaded");
    return state_.placement(placement_).loaded;
}

void Interstitial::show() {
    state_.record(placement_ + ".show");
    state_.checkThrows(placement_ + ".show");
    auto& placement = state_.placement(placement_);
    if (!placement.loaded) return;
    placement.loaded = false;
    ++placement.shows;
    auto close = [this] {
        state_.closed(placement_);
        state_.raise([this] { closed_.raise(); });
    };
    const auto serial = state_.opened(placement_, false, close);
    state_.after(0, [this] { state_.raise([this] { opening_.raise(); }); });
    // Closed early by the player, it is not closed a second time.
    state_.afterAdLength([this, serial, close] {
        if (state_.showing(serial)) close();
    });
}

}  // namespace parkade::services
