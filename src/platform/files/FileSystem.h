#pragma once
#include <optional>
#include <string>
#include <vector>

namespace parkade::files {

// The file system as browsing code needs it. Paths and names are raw bytes as the system gives
// them (not necessarily UTF-8). No call throws: a directory that is missing, unreadable, removed
// while listed or looping through symbolic links reads as nothing.
bool directoryExists(const std::string& path);
// A plain file, after following symbolic links (a broken link is no file).
bool fileExists(const std::string& path);
// The directory that contains `path`, made absolute; none for a root or an unusable path.
std::optional<std::string> containingDirectory(const std::string& path);
// The last component of `path`; "" for a root and for a path ending with a separator.
std::string name(const std::string& path);
// `name` of a directory given by its full path, except that a root names itself ("/").
std::string directoryName(const std::string& fullPath);
// Whether `relative` names something strictly below `directory`: not absolute, no ".." step,
// and with symbolic links followed it still ends up inside `directory`.
bool staysInside(const std::string& directory, const std::string& relative);
// `directory` and `entry` joined with one separator.
std::string join(const std::string& directory, const std::string& entry);
// The part of the last component from its last dot on, dot included; "" without a dot.
std::string extension(const std::string& fileName);
// The immediate subdirectories (symbolic links to directories included) or plain files of
// `directory` whose names match the shell wildcard `pattern`, as full paths, in the order the
// system lists them. Empty when the listing fails at any point.
std::optional<std::vector<std::string>> subdirectories(const std::string& directory);
std::optional<std::vector<std::string>> filesMatching(const std::string& directory,
                                                      const std::string& pattern);
char separator();

// What a directory's entries were read from: which directory and when its entries last changed.
// An entry added, removed or renamed changes the stamp, so an unchanged stamp means an unchanged
// listing; a file written to in place does not.
struct DirectoryStamp {
    unsigned long long device = 0;
    unsigned long long inode = 0;
    long long changedNs = 0;  // the directory's modification time, ns since the epoch
    long long statusNs = 0;   // its status change time (a rename onto it, a new owner)
    bool operator==(const DirectoryStamp&) const = default;
};
// None when `directory` is not one (after following links) or cannot be looked at.
std::optional<DirectoryStamp> directoryStamp(const std::string& directory);

}  // namespace parkade::files
