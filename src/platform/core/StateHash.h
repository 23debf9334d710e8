#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace parkade {

class Engine;
class SceneObject;

// One 64-bit hash of the game state: the scene's build index and the name and world transform of
// every active object that `which` takes (all when empty), float bits included, in creation
// order. Two runs of the same inputs from the same start give the same hash; any drift, however
// small, changes it.
std::uint64_t stateHash(const Engine& engine,
                        const std::function<bool(const SceneObject&)>& which = {});
// "0x" and 16 hex digits, as scenarios write it.
std::string hashText(std::uint64_t hash);

}  // namespace parkade
