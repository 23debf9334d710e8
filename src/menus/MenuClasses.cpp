#include "menus/MenuClasses.h"

#include "platform/core/Registry.h"

namespace parkade {

void registerMenuClasses(Registry& /*registry*/) {}

}  // namespace parkade
