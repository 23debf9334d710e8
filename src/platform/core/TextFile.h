#pragma once
#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace parkade {

struct TextFileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reads a whole file the game was given (levels, configuration, scripts). A directory, a file
// larger than `maxBytes` or any read error throws TextFileError with one line naming the file, so
// an endless or wrong path never eats memory or reaches a parser half-read.
class TextFile {
public:
    static std::string read(const std::filesystem::path& file, std::size_t maxBytes);
};

}  // namespace parkade
