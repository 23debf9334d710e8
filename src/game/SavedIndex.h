#pragma once
// The two saved indices that pick entries of the level scene's lists. The level select and the
// garage only ever store good values; these readers keep a hand-edited or corrupt store from
// reading past a list. The stored value itself is never rewritten.
#include <cstddef>
#include <optional>
#include <vector>

#include "gamestate/LevelCount.h"
#include "gamestate/SceneIndex.h"

namespace parkade {

class Log;
class SavedState;
class SceneObject;

// Which bad "SelectedCar" value a reader has already reported, so a reader that looks every frame
// writes its line once, not sixty times a second.
struct CarIndexNote {
    std::optional<int> reported;
};

// "SelectedCar" as an index into a per-car list of `count` entries. A stored value with no entry
// means car 0, logged once per reader and value. Every reader of the level scene goes through
// here so they all agree on the car.
std::size_t selectedCarIndex(const SavedState& store, std::size_t count, Log& log,
                             CarIndexNote& note);
// The object at that index, or null for an empty list (or an empty slot).
SceneObject* selectedCar(const std::vector<SceneObject*>& cars, const SavedState& store, Log& log,
                         CarIndexNote& note);

// "LevelNbr" as an index into per-level lists of `count` entries; nothing when it has none.
std::optional<std::size_t> levelIndex(const SavedState& store, std::size_t count);

}  // namespace parkade
