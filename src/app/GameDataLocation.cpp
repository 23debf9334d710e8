/*
 * Decides which folder the running binary reads its game data from. ofThisBuild() combines the
 * binary's real path with folders fixed at compile time, and find() then tries the installed
 * folder before the source tree.
 */
#include "app/GameDataLocation.h"

#include <system_error>

#ifndef PARKADE_DATA_DIR
#define PARKADE_DATA_DIR "data"
#endif
#ifndef PARKADE_BUILD_DIR
#define PARKADE_BUILD_DIR "."
#endif
#ifndef PARKADE_DATA_FROM_BIN
#define PARKADE_DATA_FROM_BIN "../share/parkade"
#endif

namespace parkade {

namespace {

// The error_code overload makes an unreadable or absent path count as "no data" instead of
// throwing.
bool holdsGameData(const std::filesystem::path& dir) {
    std::error_code ec;
    return std::filesystem::is_regular_file(dir / "levels" / "levels.json", ec);
}

// Lexically inside, after both are made canonical where they exist.
bool inside(const std::filesystem::path& file, const std::filesystem::path& dir) {
    std::error_code ec;
    const auto f = std::filesystem::weakly_canonical(file, ec);
    const auto d = std::filesystem::weakly_canonical(dir, ec);
    const auto rel = f.lexically_relative(d);
    // With dir /b, /b/bin/parkade gives "bin/parkade" and is inside, while /usr/bin/parkade gives
    // "../usr/bin/parkade" and is not.
    return !rel.empty() && *rel.begin() != "..";
}

}  // namespace

GameDataLocation GameDataLocation::ofThisBuild() {
    std::error_code ec;
    // Linux names the running binary here; argv[0] may be relative or found through PATH.
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return {ec ? std::filesystem::path() : exe, PARKADE_BUILD_DIR, PARKADE_DATA_DIR,
            PARKADE_DATA_FROM_BIN};
}

std::filesystem::path GameDataLocation::installedDir() const {
    // For /opt/p/bin/parkade and "../share/parkade" this gives /opt/p/share/parkade.
    return (executable.parent_path() / fromBinDir).lexically_normal();
}

std::optional<std::filesystem::path> GameDataLocation::find() const {
    if (!executable.empty() && holdsGameData(installedDir())) return installedDir();
    // An unknown executable path falls back to the source data as a build-tree binary does.
    if (executable.empty() || inside(executable, buildDir)) return sourceData;
    return std::nullopt;
}

}  // namespace parkade
