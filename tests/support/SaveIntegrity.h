#pragma once
#include <filesystem>
#include <string>

namespace parkade::test {

// What SQLite's integrity check says of a save: "ok", its first complaint, or "cannot open".
// Read-write lets a hot journal left by a kill roll back first, as the game's own open would;
// read-only judges the file exactly as it lies.
enum class SaveOpen { ReadOnly, ReadWrite };
std::string saveIntegrity(const std::filesystem::path& file, SaveOpen open);

}  // namespace parkade::test
