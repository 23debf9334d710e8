#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/files/FileSystem.h"

namespace parkade {

// The subdirectories and matching files a selector shows, read again only when the directory's
// entries change (or another directory or extension is asked for), so a directory of 100 000
// files is read once instead of on every GUI pass.
class DirectoryListing {
public:
    // Brings the listing up to date for `path` (the directory itself, or the one that contains
    // it) and files matching "*" + `extension`. Returns true when it read the directory.
    bool update(const std::string& path, const std::string& extension);

    const std::vector<std::string>& directoryNames() const { return directoryNames_; }
    const std::vector<std::string>& directoryPaths() const { return directoryPaths_; }
    const std::vector<std::string>& fileNames() const { return fileNames_; }
    std::uint64_t reads() const { return reads_; }

private:
    void read(const std::optional<std::string>& listed, const std::string& extension);

    std::string path_;
    std::string extension_;
    std::optional<files::DirectoryStamp> stamp_;
    // Entries changed within a tick of the clock before the read leave the same stamp: such a
    // listing is read once more on the next pass.
    bool settled_ = false;
    bool read_ = false;
    std::vector<std::string> directoryNames_, directoryPaths_, fileNames_;
    std::uint64_t reads_ = 0;
};

}  // namespace parkade
