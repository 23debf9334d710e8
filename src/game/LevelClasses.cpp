#include "game/LevelClasses.h"

#include "platform/core/Registry.h"

namespace parkade {

void registerLevelClasses(Registry& /*registry*/) {}

}  // namespace parkade
