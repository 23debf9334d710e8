#pragma once
#include <cstddef>

#include "platform/core/EngineSystem.h"

namespace parkade {
class SavedState;
}

namespace parkade::browser {

// The data directory lives on the browser's IndexedDB (mounted and loaded by the page script
// before main runs). Writes land in memory first; after each flush of the saved state this copies
// the files to IndexedDB, so a reload keeps the progress. One copy runs at a time; a flush during
// one is copied when it ends.
class BrowserStorage : public EngineSystem {
public:
    explicit BrowserStorage(SavedState& store) : store_(store) {}
    void frameEnded() override;
    // Flushes the store and copies it out now (the page is being hidden or closed).
    void persistNow();
    // Starts the copy of the data directory to IndexedDB.
    static void sync();

private:
    SavedState& store_;
    std::size_t dirtyBefore_ = 0;
};

}  // namespace parkade::browser
