/*
 * Reads a file in 64 KiB chunks into one string and stops at the first sign of trouble.
 */
#include "platform/core/TextFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace parkade {

std::string TextFile::read(const std::filesystem::path& file, std::size_t maxBytes) {
    auto fail = [&](const std::string& why) -> TextFileError {
        return TextFileError(file.string() + ": " + why);
    };
    std::error_code ec;
    // On Linux fopen accepts a directory and only the first read fails, so this is checked up
    // front.
    if (std::filesystem::is_directory(file, ec)) throw fail("is a directory, not a file");
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(file.c_str(), "rb"),
                                                       &std::fclose);
    if (!in) throw fail(std::string("cannot be opened (") + std::strerror(errno) + ")");
    std::string text;
    char buf[65536];
    // Size is checked while reading, not from the directory entry: pipes and /dev files have none.
    while (true) {
        const std::size_t got = std::fread(buf, 1, sizeof buf, in.get());
        // text never grows past maxBytes, so the subtraction cannot wrap: with a limit of 100 and
        // 60 held, 40 more pass and 41 throw.
        if (got > maxBytes - text.size())
            throw fail("larger than " + std::to_string(maxBytes / 1024) + " KiB");
        text.append(buf, got);
        // A short read means end of file or an error; ferror tells which.
        if (got < sizeof buf) break;
    }
    if (std::ferror(in.get()))
        throw fail(std::string("cannot be read (") + std::strerror(errno) + ")");
    return text;
}

}  // namespace parkade
