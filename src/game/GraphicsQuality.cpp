/*
 * Keeps the graphics quality as a saved number from 0 to 2, which a press steps round and each
 * frame turns into the button's text. Without a store it reads as Low and presses do nothing.
 */
#include "game/GraphicsQuality.h"

#include <algorithm>
#include <string>

#include "gamestate/SavedKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/Renderer.h"
#include "platform/store/SavedState.h"
#include "platform/ui/Widget.h"

namespace parkade {

namespace {
const char* const kNames[] = {"LOW", "MEDIUM", "HIGH"};
}

int GraphicsQuality::current() const {
    const SavedState* store = engine().platform().store;
    // Clamped so that a stray saved number still indexes kNames: 7 reads as 2, and the next press
    // then wraps to 0.
    return store ? std::clamp(store->getInt(kGraphicsQualityKey), 0, 2) : 0;
}

void GraphicsQuality::Cycle() {
    SavedState* store = engine().platform().store;
    if (!store) return;
    store->setInt(kGraphicsQualityKey, (current() + 1) % 3);
    // From now on the quality is the player's: a measurement under way stops, none runs again.
    if (store->hasKey(keys::GraphicsQualityAuto)) store->setInt(keys::GraphicsQualityAuto, -1);
}

// Quality 1 with 58 gives "AUTO: MEDIUM (58 fps measured)"; with 0, or the -1 that Cycle stores,
// it gives "QUALITY: MEDIUM".
std::string GraphicsQuality::label(int quality, int autoFps) {
    const char* name = kNames[std::clamp(quality, 0, 2)];
    if (autoFps > 0)
        return std::string("AUTO: ") + name + " (" + std::to_string(autoFps) + " fps measured)";
    return std::string("QUALITY: ") + name;
}

void GraphicsQuality::onFrame() {
    const SavedState* store = engine().platform().store;
    const int autoFps = store ? store->getInt(keys::GraphicsQualityAuto) : 0;
    if (auto* button = object().get<ui::Button>()) button->text = label(current(), autoFps);
}

}  // namespace parkade
