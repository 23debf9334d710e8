/*
 * Flushes the store when a scene unloads, and at frame ends once keys are dirty and kInterval has
 * passed.
 */
#include "platform/store/StoreFlusher.h"

#include "platform/core/Engine.h"
#include "platform/store/SavedState.h"

namespace parkade {

void StoreFlusher::sceneUnloading() {
    store_.flush();
    lastFlush_ = engine_.time().realTime;
}

void StoreFlusher::frameEnded() {
    const double now = engine_.time().realTime;
    if (store_.dirtyCount() == 0 || now - lastFlush_ < kInterval) return;
    store_.flush();
    // Set after a failed flush too, so the next try waits a full interval.
    lastFlush_ = now;
}

}  // namespace parkade
