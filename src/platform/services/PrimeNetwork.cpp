#include "platform/services/PrimeNetwork.h"

#include <stdexcept>

#include "platform/services/PrimeState.h"

namespace parkade::services {

// state_ is declared first because rewarded_ is built from it. Destruction runs in reverse, so the
// ad objects go before state_, and its own destructor would stop the worker too late.
PrimeNetwork::PrimeNetwork(const PrimeStandIn& config)
    : state_(std::make_unique<PrimeState>(config)),
      rewarded_(std::make_unique<RewardedVideo>(*state_)) {}

PrimeNetwork::~PrimeNetwork() {
    // The worker's queued tasks point into the ad objects below; stop it before they go.
    state_->shutDown();
}

void PrimeNetwork::initialize(const std::string& appId) {
    state_->record("initialize " + appId);
    appId_ = appId;
    initialized_ = true;
}

BannerView& PrimeNetwork::createBannerView(const std::string& unitId, AdSize size,
                                           AdPosition position) {
    state_->record("createBannerView " + unitId + " " + std::to_string(size.width) + "x" +
                   std::to_string(size.height) + " " + adPositionName(position));
    // A deque's emplace_back leaves existing elements where they are, so references handed out
    // earlier stay valid; a vector could move them.
    return banners_.emplace_back(*state_, unitId, size, position);
}

Interstitial& PrimeNetwork::createInterstitial(const std::string& unitId) {
    state_->record("createInterstitial " + unitId);
    // Numbered by the count before insertion: the first becomes "interstitial0", the second
    // "interstitial1". The unit id plays no part, so creation order decides which placement a
    // scenario controls.
    const std::string placement = "interstitial" + std::to_string(interstitials_.size());
    state_->placement(placement);  // from here on scenario controls may name it
    return interstitials_.emplace_back(*state_, unitId, placement);
}

const std::vector<AdOnScreen>& PrimeNetwork::onScreen() const {
    return state_->onScreen();
}

bool PrimeNetwork::closeShown() {
    return state_->endShown();
}

void PrimeNetwork::setAdLength(AdLength length) {
    state_->setAdLength(length);
}

void PrimeNetwork::endFrame(std::uint64_t frame, double seconds) {
    state_->endFrame(frame, seconds);
}

void PrimeNetwork::awaitHandOver() {
    state_->awaitHandOver();
}

void PrimeNetwork::setLoaded(const std::string& placement, bool loaded) {
    // Each banner view keeps its own loaded flag, so a change to the placement's flag would reach
    // none of them.
    if (placement == "banner")
        throw std::invalid_argument("Prime: banner views have no shared loaded state");
    state_->known(placement).loaded = loaded;
}

void PrimeNetwork::setFill(const std::string& placement, bool fill) {
    state_->known(placement).fill = fill;
}

void PrimeNetwork::setLatency(const std::string& placement, int frames) {
    // Zero is allowed; negative values are refused before the placement is looked up, so they
    // leave its latency unchanged.
    if (frames < 0) throw std::invalid_argument("Prime: latency must be >= 0 frames");
    state_->known(placement).latencyFrames = frames;
}

void PrimeNetwork::setOutcome(PrimeOutcome outcome) {
    state_->setOutcome(outcome);
}

void PrimeNetwork::setThrows(bool throws) {
    state_->setThrows(throws);
}

void PrimeNetwork::setReward(std::string type, double amount) {
    state_->setReward(std::move(type), amount);
}

int PrimeNetwork::shows(const std::string& placement) const {
    return state_->known(placement).shows;
}

int PrimeNetwork::loads(const std::string& placement) const {
    return state_->known(placement).loads;
}

void PrimeNetwork::resetCounters() {
    state_->resetCounters();
}

const std::vector<std::string>& PrimeNetwork::calls() const {
    return state_->calls();
}

}  // namespace parkade::services
