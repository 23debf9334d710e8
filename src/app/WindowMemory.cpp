/*
 * Carries the window placement from one run to the next through the saved state. saved() is static
 * so it can be called before a window exists, and frameEnded() compares the current placement with
 * the last one written to avoid storing it every frame.
 */
#include "app/WindowMemory.h"

#include <variant>

#include "gamestate/SavedKeys.h"
#include "platform/store/SavedState.h"
#include "platform/window/GameWindow.h"

namespace parkade {

namespace {

// A field added to the placement must be compared here too, or a change in it alone is never
// stored.
bool same(const window::WindowPlacement& a, const window::WindowPlacement& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height &&
           a.fullScreen == b.fullScreen;
}

}  // namespace

std::optional<window::WindowPlacement> WindowMemory::saved(const SavedState& store) {
    // Full screen is not required here, so its absence alone does not discard the placement.
    for (auto key : {keys::WindowX, keys::WindowY, keys::WindowWidth, keys::WindowHeight}) {
        const SavedState::Value* v = store.find(key);
        if (!v || !std::holds_alternative<int>(*v)) return std::nullopt;
    }
    window::WindowPlacement p;
    p.x = store.getInt(keys::WindowX);
    p.y = store.getInt(keys::WindowY);
    p.width = store.getInt(keys::WindowWidth);
    p.height = store.getInt(keys::WindowHeight);
    p.fullScreen = store.getInt(keys::WindowFullScreen) != 0;
    return p;
}

void WindowMemory::frameEnded() {
    const window::WindowPlacement now = window_.placement();
    // Nothing is remembered at first, so the first frame always writes.
    if (written_ && same(*written_, now)) return;
    written_ = now;
    store_.setInt(keys::WindowX, now.x);
    store_.setInt(keys::WindowY, now.y);
    store_.setInt(keys::WindowWidth, now.width);
    store_.setInt(keys::WindowHeight, now.height);
    store_.setInt(keys::WindowFullScreen, now.fullScreen ? 1 : 0);
}

}  // namespace parkade
