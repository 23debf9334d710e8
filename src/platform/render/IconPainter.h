#pragma once
#include <imgui.h>

#include "platform/ui/IconArt.h"

namespace parkade::render {

// Draws one of the game's icons from its shapes. `size` is the icon's height in window pixels,
// `centre` its middle.
void paintIcon(ImDrawList& draw, const ui::IconArt& icon, ImVec2 centre, float size, ImU32 colour);

}  // namespace parkade::render
