#pragma once
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace parkade::test {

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
    // Folder cycles, each as "a -> b -> a".
    std::vector<std::string> cycles() const;
    // Which folders each folder includes from.
    std::map<std::string, std::set<std::string>> folderGraph() const;
};

}  // namespace parkade::test
