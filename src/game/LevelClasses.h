#pragma once

namespace parkade {

class Registry;

// Operations, object fields and flags of this folder's behaviours, by name.
void registerLevelClasses(Registry& registry);

}  // namespace parkade
