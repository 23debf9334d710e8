#include "platform/store/StoreFlusher.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/store/SavedState.h"

namespace parkade {

void StoreFlusher::sceneUnloading() {
    lastFailed_ = !store_.flush();
    lastFlush_ = engine_.time().realTime;
}

bool StoreFlusher::mattersDirty() const {
    const auto& dirty = store_.dirtyKeys();
    return std::any_of(dirty.begin(), dirty.end(), [this](const std::string& key) {
        return std::find(background_.begin(), background_.end(), key) == background_.end();
    });
}

void StoreFlusher::frameEnded() {
    if (store_.dirtyCount() == 0) return;
    const double since = engine_.time().realTime - lastFlush_;
    // A tab closed or a phone out of battery right after a win must not lose it; a camera
    // angle written every frame is not worth a transaction every frame, and a file held by
    // another program is not asked for again and again.
    const bool soon = !lastFailed_ && mattersDirty();
    if (since < (soon ? kSoonInterval : kInterval)) return;
    lastFailed_ = !store_.flush();
    lastFlush_ = engine_.time().realTime;
}

}  // namespace parkade
