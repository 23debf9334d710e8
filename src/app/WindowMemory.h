#pragma once
#include <optional>

#include "platform/core/EngineSystem.h"
#include "platform/window/WindowPlacement.h"

namespace parkade {

class SavedState;
namespace window {
class GameWindow;
}

// The window's place, size and full screen kept in the saved state: read once before the window
// opens, written at the end of any frame in which they changed.
class WindowMemory : public EngineSystem {
public:
    WindowMemory(SavedState& store, const window::GameWindow& window)
        : store_(store), window_(window) {}
    void frameEnded() override;

    // What the last run left, if it left a whole placement.
    static std::optional<window::WindowPlacement> saved(const SavedState& store);

private:
    SavedState& store_;
    const window::GameWindow& window_;
    std::optional<window::WindowPlacement> written_;
};

}  // namespace parkade
