#pragma once
#include <filesystem>
#include <string>

namespace parkade::device {

// Lookups of the machine the display and sound probes share, made before SDL starts.

// The environment variable's value; empty when it is not set.
std::string environment(const char* name);
// Whether something is at `path`; an unreadable place counts as absent.
bool present(const std::filesystem::path& path);

}  // namespace parkade::device
