#include "platform/core/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

namespace parkade {

namespace {

// What a file that is not a regular one is, for the message.
const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "is a directory, not a file";
    if (S_ISFIFO(mode)) return "is a pipe, not a file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device, not a file";
    if (S_ISSOCK(mode)) return "is a socket, not a file";
    return "is not a regular file";
}

struct Fd {
    int fd;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

std::string TextFile::read(const std::filesystem::path& file, std::size_t maxBytes) {
    auto fail = [&](const std::string& why) -> TextFileError {
        return TextFileError(file.string() + ": " + why);
    };
    // Opened without blocking and checked on the open descriptor: opening a pipe for reading
    // waits for a writer for ever, and a check by name before the open could be raced.
    Fd in{::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
    if (in.fd < 0) {
        if (errno == EISDIR) throw fail(kindOf(S_IFDIR));
        throw fail(std::string("cannot be opened (") + std::strerror(errno) + ")");
    }
    struct stat st {};
    if (::fstat(in.fd, &st) != 0)
        throw fail(std::string("cannot be read (") + std::strerror(errno) + ")");
    if (!S_ISREG(st.st_mode)) throw fail(kindOf(st.st_mode));
    std::string text;
    char buf[65536];
    // Size is checked while reading as well: a file can grow after the check.
    while (true) {
        const ssize_t got = ::read(in.fd, buf, sizeof buf);
        if (got < 0) {
            if (errno == EINTR) continue;
            throw fail(std::string("cannot be read (") + std::strerror(errno) + ")");
        }
        if (got == 0) break;
        if (static_cast<std::size_t>(got) > maxBytes - text.size())
            throw fail("larger than " + std::to_string(maxBytes / 1024) + " KiB");
        text.append(buf, static_cast<std::size_t>(got));
    }
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (std::string_view(text).substr(0, kByteOrderMark.size()) == kByteOrderMark)
        text.erase(0, kByteOrderMark.size());
    return text;
}

}  // namespace parkade
