#include "platform/services/PrimeState.h"

#include <algorithm>
#include <stdexcept>

#include "platform/services/AdNetworkError.h"

namespace parkade::services {

namespace {

PrimeState::Placement fromConfig(const PrimePlacementStandIn& config) {
    PrimeState::Placement placement;
    placement.fill = config.fill;
    placement.latencyFrames = config.latencyFrames;
    return placement;
}

}  // namespace

PrimeState::PrimeState(const PrimeStandIn& config)
    : outcome_(config.outcome),
      length_{config.closeAfterFrames, config.closeAfterSeconds},
      throws_(config.throws) {
    placements_["interstitial0"] = fromConfig(config.interstitial0);
    placements_["interstitial1"] = fromConfig(config.interstitial1);
    placements_["rewarded"] = fromConfig(config.rewarded);
    placements_["banner"] = fromConfig(config.banner);
}

PrimeState::Placement& PrimeState::placement(const std::string& name) {
    return placements_[name];
}

PrimeState::Placement& PrimeState::known(const std::string& name) {
    auto it = placements_.find(name);
    if (it == placements_.end())
        throw std::invalid_argument("Prime has no placement \"" + name +
                                    "\" (interstitial0, interstitial1, rewarded, banner)");
    return it->second;
}

const PrimeState::Placement& PrimeState::known(const std::string& name) const {
    // The other overload only finds or throws and inserts nothing, so casting const away changes
    // no state.
    return const_cast<PrimeState*>(this)->known(name);
}

void PrimeState::resetCounters() {
    for (auto& [name, placement] : placements_) placement.shows = placement.loads = 0;
}

void PrimeState::checkThrows(const std::string& call) const {
    if (throws_) throw AdNetworkError("Prime: " + call + " failed (stand-in set to throw)");
}

void PrimeState::after(int frames, FrameSchedule::Action action) {
    // Counts from the frame being run: if frame 4 was the last one run, a delay of 1 is due in
    // frame 6. A negative delay counts as 0, as the cast would turn it into a huge frame number.
    schedule_.at(frame() + static_cast<std::uint64_t>(std::max(frames, 0)), std::move(action));
}

void PrimeState::afterAdLength(FrameSchedule::Action action) {
    if (length_.seconds > 0)
        schedule_.atSeconds(schedule_.seconds() + length_.seconds, std::move(action));
    else
        after(length_.frames, std::move(action));
}

void PrimeState::startLoad(Placement& placement, std::function<void(bool filled)> complete) {
    ++placement.loads;
    after(placement.latencyFrames,
          [complete = std::move(complete), filled = placement.fill] { complete(filled); });
}

std::uint64_t PrimeState::opened(const std::string& placement, bool skippable,
                                 std::function<void()> endEarly) {
    const std::uint64_t serial = nextSerial_++;
    const double now = schedule_.seconds();
    onScreen_.push_back({placement, frame() + static_cast<std::uint64_t>(length_.frames), frame(),
                         skippable, serial, length_.seconds > 0, now, now + length_.seconds});
    enders_[serial] = std::move(endEarly);
    return serial;
}

bool PrimeState::showing(std::uint64_t serial) const {
    return stillShown(onScreen_, serial);
}

void PrimeState::closed(const std::string& placement) {
    auto it = std::find_if(onScreen_.begin(), onScreen_.end(),
                           [&](const AdOnScreen& ad) { return ad.placement == placement; });
    if (it == onScreen_.end()) return;
    // Uses the serial before the entry goes, because erasing it invalidates the iterator.
    enders_.erase(it->serial);
    onScreen_.erase(it);
}

bool PrimeState::endShown() {
    if (onScreen_.empty()) return false;
    auto it = enders_.find(onScreen_.front().serial);
    // The ad stays listed until closed() runs, so a second press before then finds no ender and
    // gets false.
    if (it == enders_.end()) return false;
    // Taken out so a second press does nothing, and run at the end of the frame like every other
    // event, so a close never overtakes the ad's opening.
    std::function<void()> end = std::move(it->second);
    enders_.erase(it);
    after(0, std::move(end));
    return true;
}

void PrimeState::setReward(std::string type, double amount) {
    rewardType_ = std::move(type);
    rewardAmount_ = amount;
}

}  // namespace parkade::services
