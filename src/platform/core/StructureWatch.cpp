/*
 * Reports a changed structure version once, by remembering the last version it saw.
 */
#include "platform/core/StructureWatch.h"

#include "platform/core/Engine.h"

namespace parkade {

bool StructureWatch::changed(const Engine& engine) {
    if (seen_ == engine.structureVersion()) return false;
    seen_ = engine.structureVersion();
    return true;
}

}  // namespace parkade
