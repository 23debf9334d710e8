/*
 * Tracks one banner's visibility and fill separately, so either may change first. Calls are
 * recorded before checkThrows, which keeps a throwing call in the list too.
 */
#include "platform/services/BannerView.h"

#include "platform/services/PrimeState.h"

namespace parkade::services {

BannerView::BannerView(PrimeState& state, std::string unitId, AdSize size, AdPosition position)
    : state_(state), unitId_(std::move(unitId)), size_(size), position_(position) {}

void BannerView::loadAd(const AdRequest&) {
    state_.record("banner.loadAd " + unitId_);
    state_.checkThrows("banner.loadAd");
    state_.startLoad(state_.placement("banner"), [this](bool filled) {
        // A load without fill leaves loaded_ alone, so a banner filled earlier still counts as
        // loaded.
        if (filled) loaded_ = true;
    });
}

void BannerView::show() {
    state_.record("banner.show " + unitId_);
    state_.checkThrows("banner.show");
    visible_ = true;
}

void BannerView::hide() {
    state_.record("banner.hide " + unitId_);
    visible_ = false;
}

}  // namespace parkade::services
