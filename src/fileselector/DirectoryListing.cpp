#include "fileselector/DirectoryListing.h"

#include <chrono>

namespace parkade {

namespace {

// The directory a listing reads: the path itself, or the one that contains it.
std::optional<std::string> listedDirectory(const std::string& path) {
    if (files::directoryExists(path)) return path;
    return files::containingDirectory(path);
}

std::vector<std::string> namesOf(const std::vector<std::string>& paths) {
    std::vector<std::string> names;
    names.reserve(paths.size());
    for (const std::string& p : paths) names.push_back(p.substr(p.rfind(files::separator()) + 1));
    return names;
}

// File systems stamp times with a coarse clock: a change this close to the read may share its
// stamp with an entry made just after it.
constexpr long long kClockTickNs = 100'000'000;

long long nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

bool DirectoryListing::update(const std::string& path, const std::string& extension) {
    const std::optional<std::string> listed = listedDirectory(path);
    const std::optional<files::DirectoryStamp> stamp =
        listed ? files::directoryStamp(*listed) : std::nullopt;
    // Without a stamp there is nothing to compare: the listing is read (and found empty, or
    // vanished) each time, which costs no more than the failed look.
    if (read_ && settled_ && stamp && stamp == stamp_ && path == path_ && extension == extension_)
        return false;
    path_ = path;
    extension_ = extension;
    stamp_ = stamp;
    settled_ = stamp && nowNs() - stamp->changedNs > kClockTickNs;
    read(listed, extension);
    return true;
}

void DirectoryListing::read(const std::optional<std::string>& listed,
                            const std::string& extension) {
    read_ = true;
    ++reads_;
    directoryPaths_.clear();
    fileNames_.clear();
    if (listed) {
        directoryPaths_ = files::subdirectories(*listed).value_or(std::vector<std::string>{});
        fileNames_ = namesOf(
            files::filesMatching(*listed, "*" + extension).value_or(std::vector<std::string>{}));
    }
    directoryNames_ = namesOf(directoryPaths_);
}

}  // namespace parkade
