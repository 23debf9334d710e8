/*
 * Creates directories and files closed to other users from the moment they exist, by passing the
 * mode to the creating call instead of changing it afterwards.
 */
#include "platform/store/PrivateFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace parkade::store {

bool createPrivateDirectories(const std::filesystem::path& dir, std::error_code& ec) {
    ec.clear();
    if (dir.empty()) return true;
    // The missing tail of the path, made from the top down.
    std::vector<std::filesystem::path> missing;
    for (std::filesystem::path p = dir.lexically_normal(); !p.empty() && p != p.root_path();
         p = p.parent_path()) {
        std::error_code probe;
        if (std::filesystem::exists(p, probe)) break;
        missing.push_back(p);
        if (p.parent_path() == p) break;
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        // EEXIST is accepted because the directory may have appeared since the probe. If it is a
        // plain file, a later step reports it.
        if (::mkdir(it->c_str(), 0700) == 0 || errno == EEXIST) continue;
        ec = std::error_code(errno, std::generic_category());
        return false;
    }
    if (!std::filesystem::is_directory(dir, ec)) {
        if (!ec) ec = std::make_error_code(std::errc::not_a_directory);
        return false;
    }
    return true;
}

void createPrivateFile(const std::filesystem::path& file) {
    // O_EXCL makes open fail on an existing name, so its content and mode stay.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) ::close(fd);
}

}  // namespace parkade::store
