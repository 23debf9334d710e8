#pragma once
#include <string_view>

// Keys of the saved state, spelt as the game has always stored them: a player's save.db must
// keep reading after any change here.
namespace parkade::keys {

inline constexpr std::string_view LevelNbr = "LevelNbr";        // level being played, 0-based
inline constexpr std::string_view UnlockLevel = "UnlockLevel";  // highest level unlocked
inline constexpr std::string_view SelectedCar = "SelectedCar";
inline constexpr std::string_view CarColor = "CarColor";
inline constexpr std::string_view reward = "reward";  // cash
inline constexpr std::string_view startreward = "startreward";
inline constexpr std::string_view GetReward = "GetReward";
inline constexpr std::string_view HasChance = "HasChance";
inline constexpr std::string_view IsNextLevel = "IsNextLevel";
inline constexpr std::string_view Vibration = "Vibration";
inline constexpr std::string_view firstInter = "firstInter";
inline constexpr std::string_view xangle = "xangle";
// Settings of the level's panel: 0 turns the parking sensors off (absent: on).
inline constexpr std::string_view ParkingSensors = "ParkingSensors";
// Sound, 0..1 (absent: 1), and mute (1 muted; the M key too).
inline constexpr std::string_view MasterVolume = "MasterVolume";
inline constexpr std::string_view EngineVolume = "EngineVolume";
inline constexpr std::string_view EffectsVolume = "EffectsVolume";
inline constexpr std::string_view SoundMuted = "SoundMuted";
// The desktop window as the player left it: position and size in screen pixels, full screen 1.
inline constexpr std::string_view WindowX = "WindowX";
inline constexpr std::string_view WindowY = "WindowY";
inline constexpr std::string_view WindowWidth = "WindowWidth";
inline constexpr std::string_view WindowHeight = "WindowHeight";
inline constexpr std::string_view WindowFullScreen = "WindowFullScreen";
// How the GraphicsQuality of the saved state was chosen: absent, by the player or an earlier
// version; 0 while a first run measures its frames; above 0 chosen by that measurement, the frames
// a second it saw; -1 once the player picks a quality of their own after it.
inline constexpr std::string_view GraphicsQualityAuto = "GraphicsQualityAuto";
// 1 lets the reversing view come on by itself while the car backs up (absent: it does not).
inline constexpr std::string_view ReverseView = "ReverseView";
// Per level, with the level index (0-based) appended: best stars won (1-3), best time (s).
inline constexpr std::string_view StarsPrefix = "Stars";
inline constexpr std::string_view BestTimePrefix = "BestTime";

}  // namespace parkade::keys
