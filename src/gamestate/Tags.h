#pragma once
#include <string_view>

// Object tags the level scene sets and the level behaviours test. Level data may carry
// Environment too (free to touch); an untagged obstacle is a hit.
namespace parkade::tags {

inline constexpr std::string_view Car = "Car";
inline constexpr std::string_view Environment = "Environment";
inline constexpr std::string_view WinCollider = "WinCollider";
inline constexpr std::string_view DrumCollider = "DrumCollider";
inline constexpr std::string_view LoseCollider = "LoseCollider";
inline constexpr std::string_view Trigger1 = "Trigger1";
inline constexpr std::string_view Trigger2 = "Trigger2";

}  // namespace parkade::tags
