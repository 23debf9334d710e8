/*
 * Finds a banner's rectangle by choosing its lower left corner from the position and adding the
 * size.
 */
#include "platform/services/BannerPlacement.h"

namespace parkade::services {

BannerRect bannerRect(AdSize size, AdPosition position, float width, float height) {
    const auto w = static_cast<float>(size.width), h = static_cast<float>(size.height);
    const bool right = position == AdPosition::TopRight || position == AdPosition::BottomRight;
    const bool bottom = position == AdPosition::BottomLeft || position == AdPosition::BottomRight ||
                        position == AdPosition::Bottom;
    const bool centred = position == AdPosition::Top || position == AdPosition::Bottom;
    BannerRect r;
    r.minX = centred ? (width - w) * 0.5f : right ? width - w : 0.f;
    // Y grows upwards, so a 320 x 50 banner at Top on a 1280 x 720 canvas starts at (480, 670).
    r.minY = bottom ? 0.f : height - h;
    r.maxX = r.minX + w;
    r.maxY = r.minY + h;
    return r;
}

}  // namespace parkade::services
