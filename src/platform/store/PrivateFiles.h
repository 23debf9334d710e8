#pragma once
#include <filesystem>
#include <system_error>

namespace parkade::store {

// Saves are the player's own: what the game creates for them only its owner may read, whatever
// the umask. What is already there keeps its mode.

// Creates `dir` and its missing parents, each 0700; false (and `ec`) when one cannot be made.
bool createPrivateDirectories(const std::filesystem::path& dir, std::error_code& ec);
// Creates `file` empty with mode 0600 unless something of that name already exists.
void createPrivateFile(const std::filesystem::path& file);

}  // namespace parkade::store
