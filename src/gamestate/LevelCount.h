#pragma once

namespace parkade {

// Level indices 0 to 150.
inline constexpr int kLevelCount = 151;

// A win or a skipped level moves straight on only below this "LevelNbr"; from there the menu's
// level select takes over, so the last two levels are reached by choosing them.
inline constexpr int kLastDirectLevel = 149;

}  // namespace parkade
