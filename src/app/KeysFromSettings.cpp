/*
 * Compares each action's saved key text with the copy kept from the last read and rebuilds the
 * platform's bindings on a difference.
 */
#include "app/KeysFromSettings.h"

#include "platform/core/Engine.h"
#include "platform/store/SavedState.h"

namespace parkade {

void KeysFromSettings::readInput() {
    const SavedState* store = engine_.platform().store;
    if (!store) return;
    // The first read builds the bindings even when the saved texts are all empty and so equal the
    // initial seen_.
    bool changed = !read_;
    for (int a = 0; a < KeyBindings::kActions; ++a) {
        std::string& seen = seen_[static_cast<std::size_t>(a)];
        std::string saved = store->getString(KeyBindings::savedKey(a));
        if (saved != seen) {
            seen = std::move(saved);
            changed = true;
        }
    }
    if (!changed) return;
    engine_.platform().drivingKeys = KeyBindings::fromStore(*store);
    read_ = true;
}

}  // namespace parkade
