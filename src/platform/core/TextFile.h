#pragma once
#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace parkade {

struct TextFileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reads a whole file the game was given (levels, configuration, scripts). Anything but a regular
// file (a directory, a pipe, a device), a file larger than `maxBytes` or any read error throws
// TextFileError with one line naming the file, so a wrong path never hangs the start, eats memory
// or reaches a parser half-read. A UTF-8 byte order mark at the start is dropped, so every reader
// takes a file an editor saved with one.
class TextFile {
public:
    static std::string read(const std::filesystem::path& file, std::size_t maxBytes);
};

}  // namespace parkade
