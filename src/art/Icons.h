#pragma once
#include "art/Icon.h"
#include "platform/ui/IconArt.h"

namespace parkade::art {

// The shapes of one icon; Icon::None has none.
ui::IconArt iconArt(Icon icon);

// Every icon, indexed by Icon: what the window is handed.
ui::IconSet gameIcons();

}  // namespace parkade::art
