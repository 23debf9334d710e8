/*
 * Lets both ad classes describe themselves to the caller's registry, where AllAdsFunctions binds
 * its operations by name.
 */
#include "ads/AdsClasses.h"

#include "ads/AllAdsFunctions.h"
#include "ads/AllAdsInitialize.h"
#include "platform/core/Registry.h"

namespace parkade {

void registerAdsClasses(Registry& registry) {
    AllAdsInitialize::describe(registry);
    AllAdsFunctions::describe(registry);
}

}  // namespace parkade
