/*
 * Plays the ad network with two fixed placements and a schedule. initialize, show, setReady and
 * skipShown do not call the listener themselves: they queue a call for a later frame, and onFrame
 * runs what has come due. onScreen_ holds the shown ads until their end runs or the player skips
 * them, and a serial number ties a queued end to its ad. Nothing is ready before initialize.
 */
#include "platform/services/VistaNetwork.h"

#include <algorithm>
#include <stdexcept>

#include "platform/services/AdNetworkError.h"

namespace parkade::services {

VistaNetwork::VistaNetwork(const VistaStandIn& config)
    : outcome_(config.outcome),
      length_{config.closeAfterFrames, config.closeAfterSeconds},
      throws_(config.throws) {
    placements_["rewardedVideo"].ready = config.rewardedVideo.ready;
    placements_["default"].ready = config.defaultPlacement.ready;
}

void VistaNetwork::record(std::string call) {
    if (calls_.size() < kKeptCalls) calls_.push_back(std::move(call));
}

void VistaNetwork::initialize(const std::string& gameId, bool testMode) {
    // Recorded ahead of the early return, so a repeated call shows up in calls() too, though its
    // game id is ignored.
    record("initialize " + gameId + (testMode ? " true" : " false"));
    if (initialized_) return;
    initialized_ = true;
    gameId_ = gameId;
    testMode_ = testMode;
    for (const auto& [name, placement] : placements_)
        if (placement.ready) announceReady(name);
}

bool VistaNetwork::isReady(const std::string& placementId) const {
    checkThrows("isReady");
    auto it = placements_.find(placementId);
    return initialized_ && it != placements_.end() && it->second.ready;
}

void VistaNetwork::show(const std::string& placementId) {
    record("show " + placementId);
    checkThrows("show");
    if (!initialized_) {
        later(1, [](VistaListener& l) { l.OnVistaAdsDidError("Vista is not initialized"); });
        return;
    }
    // An unknown name also lands here, as isReady returns false for it; hence known below cannot
    // throw.
    if (!isReady(placementId)) {
        later(1, [placementId](VistaListener& l) {
            l.OnVistaAdsDidFinish(placementId, ShowResult::Failed);
        });
        return;
    }
    ++known(placementId).shows;
    // Tells one show from the next of the same placement: if show 1 is skipped and show 2 starts,
    // the end queued for 1 must not close 2.
    const std::uint64_t serial = nextSerial_++;
    // Only the rewarded placement is a video to sit through; the default one can be closed.
    const auto frames = static_cast<std::uint64_t>(length_.frames);
    const double now = schedule_.seconds();
    const bool timed = length_.seconds > 0;
    // Both forms of the end are stored. With the last run at frame 10, a length of 2 frames gives
    // 12; 15 seconds from clock 30 gives 45, and then the seconds decide.
    onScreen_.push_back({placementId, schedule_.lastRun() + frames, schedule_.lastRun(),
                         placementId == "rewardedVideo", serial, timed, now,
                         now + length_.seconds});
    later(1, [placementId](VistaListener& l) { l.OnVistaAdsDidStart(placementId); });
    // The outcome is fixed at the show: a later setOutcome must not change a video playing.
    const ShowResult result = outcome_;
    auto end = [this, placementId, result, serial] {
        // A video the player skipped has finished already.
        if (stillShown(onScreen_, serial)) finish(placementId, result);
    };
    if (timed)
        schedule_.atSeconds(now + length_.seconds, std::move(end));
    else
        schedule_.at(schedule_.lastRun() + frames, std::move(end));
}

void VistaNetwork::onFrame(std::uint64_t frame, double seconds) {
    schedule_.runUntil(frame, seconds);
}

void VistaNetwork::setReady(const std::string& placementId, bool ready) {
    Placement& placement = known(placementId);
    // Setting true twice announces once. Before initialize the change is just stored, and
    // initialize announces it.
    const bool becameReady = ready && !placement.ready;
    placement.ready = ready;
    if (becameReady && initialized_) announceReady(placementId);
}

void VistaNetwork::setOutcome(ShowResult outcome) {
    outcome_ = outcome;
}

void VistaNetwork::setThrows(bool throws) {
    throws_ = throws;
}

int VistaNetwork::shows(const std::string& placementId) const {
    return known(placementId).shows;
}

void VistaNetwork::resetCounters() {
    for (auto& [name, placement] : placements_) placement.shows = 0;
}

VistaNetwork::Placement& VistaNetwork::known(const std::string& placementId) {
    auto it = placements_.find(placementId);
    if (it == placements_.end())
        throw std::invalid_argument("Vista has no placement \"" + placementId +
                                    "\" (rewardedVideo, default)");
    return it->second;
}

const VistaNetwork::Placement& VistaNetwork::known(const std::string& placementId) const {
    // The cast picks the other overload, which changes nothing itself; without it this would call
    // itself forever.
    return const_cast<VistaNetwork*>(this)->known(placementId);
}

void VistaNetwork::checkThrows(const std::string& call) const {
    if (throws_) throw AdNetworkError("Vista: " + call + " failed (stand-in set to throw)");
}

void VistaNetwork::later(int calls, std::function<void(VistaListener&)> call) {
    schedule_.at(schedule_.lastRun() + static_cast<std::uint64_t>(calls),
                 [this, call = std::move(call)] {
                     // The listener is looked up when the call is due, so one set after queueing
                     // still hears it.
                     if (listener_) call(*listener_);
                 });
}

void VistaNetwork::announceReady(const std::string& placementId) {
    later(1, [placementId](VistaListener& l) { l.OnVistaAdsReady(placementId); });
}

bool VistaNetwork::skipShown() {
    if (onScreen_.empty()) return false;
    // Copied before the erase destroys the entry it belongs to. The end queued by show still runs
    // but finds the serial gone, so did-finish comes once.
    const std::string placementId = onScreen_.front().placement;
    // Off the screen now; the listener hears it on the next frame, after the video's start.
    onScreen_.erase(onScreen_.begin());
    later(1, [placementId](VistaListener& l) {
        l.OnVistaAdsDidFinish(placementId, ShowResult::Skipped);
    });
    return true;
}

void VistaNetwork::finish(const std::string& placementId, ShowResult result) {
    auto it = std::find_if(onScreen_.begin(), onScreen_.end(),
                           [&](const AdOnScreen& ad) { return ad.placement == placementId; });
    // Removed before the listener is told, so a handler that reads onScreen() finds this ad gone.
    if (it != onScreen_.end()) onScreen_.erase(it);
    if (listener_) listener_->OnVistaAdsDidFinish(placementId, result);
}

}  // namespace parkade::services
