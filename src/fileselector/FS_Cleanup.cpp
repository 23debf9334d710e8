#include "fileselector/FS_Cleanup.h"

#include "fileselector/FileSelector.h"
#include "platform/core/Engine.h"

namespace parkade {

FS_Cleanup::~FS_Cleanup() {
    // The host goes with its scene; a later GetFile must make a new one.
    if (FileSelector::updater == &object()) FileSelector::updater = nullptr;
}

void FS_Cleanup::onQuit() {
    engine().destroy(object());
}

}  // namespace parkade
