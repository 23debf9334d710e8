#include "platform/browser/BrowserStorage.h"

#include <emscripten/emscripten.h>

#include "platform/store/SavedState.h"

namespace parkade::browser {

// clang-format off
EM_JS(void, parkade_sync_storage, (), {
    const state = Module.parkadeStorage || (Module.parkadeStorage = {busy: false, again: false});
    if (state.disabled) return;
    if (state.busy) { state.again = true; return; }
    const run = () => {
        state.busy = true;
        state.again = false;
        FS.syncfs(false, (err) => {
            state.busy = false;
            if (err) console.error("parkade: saving to the browser's storage failed: " + err);
            if (state.again) run();
        });
    };
    run();
});
// clang-format on

void BrowserStorage::sync() {
    parkade_sync_storage();
}

void BrowserStorage::frameEnded() {
    // Dirty keys drop to none only when a flush wrote them: that is when the file changed.
    const std::size_t dirty = store_.dirtyCount();
    if (dirtyBefore_ > 0 && dirty == 0) sync();
    dirtyBefore_ = dirty;
}

void BrowserStorage::persistNow() {
    if (store_.dirtyCount() > 0) store_.flush();
    dirtyBefore_ = 0;
    sync();
}

}  // namespace parkade::browser
