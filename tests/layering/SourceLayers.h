#pragma once
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace parkade::test {

// Which of our folders each folder may include: the table under kAllowedHeading in
// docs/architecture.md, one row per folder, "| `game` | `ads`, `gamestate` |" ("none" for none).
struct AllowedIncludes {
    static constexpr const char* kAllowedHeading = "## Which folders each folder may include";
    std::map<std::string, std::set<std::string>> byFolder;
    // "FILE:LINE: what" for each row that cannot be read, or the table's absence.
    std::vector<std::string> problems;

    static AllowedIncludes read(const std::filesystem::path& markdown);
    static AllowedIncludes parse(const std::string& text, const std::string& fileName);
};

// What the sources of a tree include, by folder: "platform/core", "game", "menus", ...
struct SourceLayers {
    struct Include {
        std::string file;  // relative to the source root
        int line = 0;
        std::string header;
        bool angled = false;  // <...>, not "..."
    };
    std::map<std::string, std::vector<Include>> byFolder;

    // Reads every .h/.cpp under `root` (the src/ folder).
    static SourceLayers read(const std::filesystem::path& root);

    // Each rule returns one line per breach, "file:line: what".
    std::vector<std::string> thirdPartyInGameCode() const;
    std::vector<std::string> gameCodeInPlatform() const;
    std::vector<std::string> thirdPartyInQuotes() const;
    // Game folders reach the ad networks through the game's view only; the stand-ins and their
    // test controls are for the platform, the wiring and the scenario runner (app).
    std::vector<std::string> standInsInGameCode() const;
    // Includes of our headers from a folder the table does not allow, and folders without a row.
    std::vector<std::string> againstTable(const AllowedIncludes& allowed) const;
    // Folder cycles, each as "a -> b -> a".
    std::vector<std::string> cycles() const;
    // Which folders each folder includes from.
    std::map<std::string, std::set<std::string>> folderGraph() const;
};

}  // namespace parkade::test
