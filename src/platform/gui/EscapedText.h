#pragma once
#include <string>

namespace parkade::gui {

// `raw` as text that can be drawn: valid UTF-8 stays as it is, every byte that is not part of a
// valid UTF-8 sequence becomes "\xNN". File names on Linux are bytes, not text.
std::string escapedText(const std::string& raw);

}  // namespace parkade::gui
