#pragma once
#include <filesystem>
#include <optional>

namespace parkade {

// Where the game's own data (levels, default configuration) is for the running binary. An
// installed binary finds it relative to itself, so the game runs from any directory and from a
// moved prefix; a binary in the build tree uses the source tree's data/.
struct GameDataLocation {
    std::filesystem::path executable;  // this binary, symlinks resolved
    std::filesystem::path buildDir;    // the build tree it was built in
    std::filesystem::path sourceData;  // data/ of the source tree
    std::filesystem::path fromBinDir;  // installed data relative to the binary's folder

    static GameDataLocation ofThisBuild();
    // Empty when a binary outside its build tree has no data installed next to it: better a clear
    // error than levels from some other checkout.
    std::optional<std::filesystem::path> find() const;
    std::filesystem::path installedDir() const;
};

}  // namespace parkade
