#include "app/KeysFromSettings.h"

#include "game/KeyBindings.h"
#include "platform/core/Engine.h"

namespace parkade {

void KeysFromSettings::readInput() {
    if (const SavedState* store = engine_.platform().store)
        engine_.platform().drivingKeys = KeyBindings::fromStore(*store);
}

}  // namespace parkade
