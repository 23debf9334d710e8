#pragma once
#include "platform/services/PrimeTypes.h"

namespace parkade::services {

// Where a banner lies on the UI canvas (canvas pixels, origin bottom-left, the canvas `width` x
// `height`): one of the network's points is one canvas pixel, pinned to its corner or edge. The
// window paints it there and the layout keeps the game's controls out of it.
struct BannerRect {
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
};
BannerRect bannerRect(AdSize size, AdPosition position, float width, float height);

}  // namespace parkade::services
