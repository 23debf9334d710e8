/*
 * Steps a saved quality level through three values and shows its name on the button.
 */
#include "game/GraphicsQuality.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Renderer.h"
#include "platform/store/SavedState.h"
#include "platform/ui/Widget.h"

namespace parkade {

int GraphicsQuality::current() const {
    const SavedState* store = engine().platform().store;
    // A saved value outside 0 to 2 is pulled into range, since onFrame indexes kNames with it.
    return store ? std::clamp(store->getInt(kGraphicsQualityKey), 0, 2) : 0;
}

void GraphicsQuality::Cycle() {
    if (SavedState* store = engine().platform().store)
        store->setInt(kGraphicsQualityKey, (current() + 1) % 3);
}

void GraphicsQuality::onFrame() {
    static const char* kNames[] = {"QUALITY: LOW", "QUALITY: MEDIUM", "QUALITY: HIGH"};
    if (auto* button = object().get<ui::Button>()) button->text = kNames[current()];
}

}  // namespace parkade
