/*
 * Answers questions about paths and directories with plain strings and optionals, turning system
 * errors into false or nothing through error codes. Part of the work is on text alone (name, join,
 * extension), part looks at the disk. Both listings run through one template, list, which takes
 * the test an entry must pass.
 */
#include "platform/files/FileSystem.h"

#include <fnmatch.h>
#include <sys/stat.h>

#include <filesystem>
#include <system_error>

namespace parkade::files {

namespace fs = std::filesystem;

namespace {

// Kinds after following links; a broken link or a loop is neither. The entry keeps the type
// the listing reported, so only links (and file systems that report no type) cost a stat.
bool isDirectory(const fs::directory_entry& entry) {
    std::error_code ec;
    return entry.is_directory(ec) && !ec;
}
bool isPlainFile(const fs::directory_entry& entry) {
    std::error_code ec;
    return entry.is_regular_file(ec) && !ec;
}

// An empty directory gives an empty vector, while a failure gives nullopt, so a caller can tell
// the two apart.
template <class Keep>
std::optional<std::vector<std::string>> list(const std::string& directory, Keep keep) {
    std::vector<std::string> found;
    std::error_code ec;
    fs::directory_iterator it(directory, ec);
    if (ec) return std::nullopt;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) return std::nullopt;
        if (keep(*it)) found.push_back(it->path().string());
    }
    // A failed increment may leave the iterator at the end, which looks like a finished listing,
    // so the error is tested again after the loop.
    if (ec) return std::nullopt;
    return found;
}

}  // namespace

char separator() {
    return static_cast<char>(fs::path::preferred_separator);
}

bool directoryExists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_directory(path, ec);
}

bool fileExists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

std::optional<std::string> containingDirectory(const std::string& path) {
    if (path.empty()) return std::nullopt;
    std::error_code ec;
    // Dots are folded as text, without following links: "/a/b/../c" becomes "/a/c" and gives "/a",
    // while "/.." becomes "/" and gives nothing.
    const fs::path full = fs::absolute(path, ec).lexically_normal();
    if (ec || full.empty() || full == full.root_path()) return std::nullopt;
    return full.parent_path().string();
}

std::string name(const std::string& path) {
    return fs::path(path).filename().string();
}

std::string directoryName(const std::string& fullPath) {
    std::string n = name(fullPath);
    return n.empty() ? fullPath : n;
}

bool staysInside(const std::string& directory, const std::string& relative) {
    const fs::path steps(relative);
    // Appending an absolute path to the base would replace the base, so such a path is refused
    // before the two are joined.
    if (directory.empty() || relative.empty() || steps.has_root_path()) return false;
    for (const fs::path& step : steps)
        if (step == "..") return false;
    std::error_code ec;
    const fs::path base = fs::weakly_canonical(directory, ec);
    if (ec) return false;
    // The weak form resolves links in the part that exists, so a target not yet created can still
    // be judged.
    const fs::path target = fs::weakly_canonical(base / steps, ec);
    if (ec) return false;
    const fs::path below = target.lexically_relative(base);
    // Compared step by step, not as a string prefix: from "/a/b", "/a/bc" reads "../bc" and fails,
    // "/a/b/c" reads "c" and passes, and the directory itself reads "." and fails.
    return !below.empty() && below != "." && *below.begin() != "..";
}

std::string join(const std::string& directory, const std::string& entry) {
    if (directory.empty() || directory.back() == separator()) return directory + entry;
    return directory + separator() + entry;
}

std::string extension(const std::string& fileName) {
    const std::string last = name(fileName);
    const auto dot = last.rfind('.');
    return dot == std::string::npos ? std::string() : last.substr(dot);
}

std::optional<std::vector<std::string>> subdirectories(const std::string& directory) {
    return list(directory, isDirectory);
}

std::optional<std::vector<std::string>> filesMatching(const std::string& directory,
                                                      const std::string& pattern) {
    return list(directory, [&](const fs::directory_entry& e) {
        // The name is tested first, so a link that does not match costs no stat. Without flags,
        // "*" also takes names that start with a dot.
        return fnmatch(pattern.c_str(), e.path().filename().c_str(), 0) == 0 && isPlainFile(e);
    });
}

std::optional<DirectoryStamp> directoryStamp(const std::string& directory) {
    struct stat st {};
    if (directory.empty() || ::stat(directory.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return std::nullopt;
    // Seconds and nanoseconds become one number: 2 s and 5 ns give 2000000005.
    auto ns = [](const timespec& t) { return t.tv_sec * 1000000000LL + t.tv_nsec; };
    return DirectoryStamp{static_cast<unsigned long long>(st.st_dev),
                          static_cast<unsigned long long>(st.st_ino), ns(st.st_mtim),
                          ns(st.st_ctim)};
}

}  // namespace parkade::files
