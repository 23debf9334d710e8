/*
 * Hands the registry it is given to FileSelector::describe and does nothing else.
 */
#include "fileselector/FileSelectorClasses.h"

#include "fileselector/FileSelector.h"
#include "platform/core/Registry.h"

namespace parkade {

void registerFileSelectorClasses(Registry& registry) {
    FileSelector::describe(registry);
}

}  // namespace parkade
