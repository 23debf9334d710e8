/*
 * Turns the saved car and level numbers into list indices, checked against the list's size on each
 * call. A bad car number falls back to 0, while a bad level number yields nothing and the caller
 * must handle that.
 */
#include "game/SavedIndex.h"

#include <string>

#include "gamestate/SavedKeys.h"
#include "platform/core/Log.h"
#include "platform/store/SavedState.h"

namespace parkade {

std::size_t selectedCarIndex(const SavedState& store, std::size_t count, Log& log,
                             CarIndexNote& note) {
    const int stored = store.getInt(keys::SelectedCar);
    if (stored >= 0 && static_cast<std::size_t>(stored) < count)
        return static_cast<std::size_t>(stored);
    // An empty list is not logged and still gets 0, so test for empty before indexing. The note
    // holds only the last bad value: with four cars, 7, 9, 7 logs three times.
    if (count > 0 && note.reported != stored) {
        note.reported = stored;
        log.error("SelectedCar " + std::to_string(stored) + " has no car; using car 0");
    }
    return 0;
}

SceneObject* selectedCar(const std::vector<SceneObject*>& cars, const SavedState& store, Log& log,
                         CarIndexNote& note) {
    if (cars.empty()) return nullptr;
    return cars[selectedCarIndex(store, cars.size(), log, note)];
}

std::optional<std::size_t> levelIndex(const SavedState& store, std::size_t count) {
    const int stored = store.getInt(keys::LevelNbr);
    if (stored < 0 || static_cast<std::size_t>(stored) >= count) return std::nullopt;
    return static_cast<std::size_t>(stored);
}

}  // namespace parkade
