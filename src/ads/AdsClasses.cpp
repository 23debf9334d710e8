#include "ads/AdsClasses.h"

#include "platform/core/Registry.h"

namespace parkade {

void registerAdsClasses(Registry& /*registry*/) {}

}  // namespace parkade
