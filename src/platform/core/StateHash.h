#pragma once
#include <cstdint>
#include <string>

namespace parkade {

class Engine;

// One 64-bit hash of the game state: the scene's build index and every active object's name and
// world transform, float bits included, in creation order. Two runs of the same inputs from the
// same start give the same hash; any drift, however small, changes it.
std::uint64_t stateHash(const Engine& engine);
// "0x" and 16 hex digits, as scenarios write it.
std::string hashText(std::uint64_t hash);

}  // namespace parkade
