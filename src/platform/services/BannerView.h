#pragma once
#include <string>

#include "platform/services/PrimeTypes.h"

namespace parkade::services {

class PrimeState;

// A Prime banner view, owned by the network. It loads like any Prime ad (placement "banner") but
// raises no events: the game attaches nothing to banners.
class BannerView {
public:
    BannerView(PrimeState& state, std::string unitId, AdSize size, AdPosition position);

    void loadAd(const AdRequest& request);
    // Visibility does not wait for the load: a shown view is on screen and fills when it can.
    void show();
    void hide();

    bool visible() const { return visible_; }
    bool loaded() const { return loaded_; }
    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }
    const std::string& unitId() const { return unitId_; }

private:
    PrimeState& state_;
    std::string unitId_;
    AdSize size_;
    AdPosition position_;
    bool visible_ = true;  // a new view is on screen until hidden, like the real thing
    bool loaded_ = false;
};

}  // namespace parkade::services
