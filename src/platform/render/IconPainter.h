#pragma once
#include <imgui.h>

#include "platform/ui/Widget.h"

namespace parkade::render {

// Draws the UI's icons from lines and shapes, so the game ships no picture files for them.
// `size` is the icon's height in window pixels, `centre` its middle.
void paintIcon(ImDrawList& draw, ui::Icon icon, ImVec2 centre, float size, ImU32 colour);

}  // namespace parkade::render
