#include "app/Application.h"
#include "app/Setup.h"
#include "platform/gui/ImmediateGui.h"

namespace parkade {

// The immediate-mode GUI runs in every run; a window, when there is one, paints what it drew.
void installGui(Application& app) {
    auto gui = std::make_unique<gui::ImmediateGui>(app.engine());
    app.engine().platform().gui = gui.get();
    app.addSystem(std::move(gui));
}

}  // namespace parkade
