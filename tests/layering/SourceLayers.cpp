/*
 * Reads the include lines of a source tree into lists kept by folder, and the allowed includes
 * from a Markdown table, then compares the two. The checks work on those lists alone and return
 * one message per finding, so an empty result means that the rule holds. A quoted header counts as
 * the project's own when its folder is a key of byFolder, so the whole tree has to be read before
 * a check runs. The search for circles uses a graph of folders built from the same lists.
 */
#include "SourceLayers.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>

namespace parkade::test {

namespace fs = std::filesystem;

namespace {

// The libraries that only the platform layer may see.
const std::vector<std::string> kPlatformOnly{
    "SDL",    "epoxy/",      "GL/",     "imgui", "backends/imgui", "bt",
    "Bullet", "LinearMath/", "sqlite3", "stb",   "emscripten"};

// Matches by prefix, so "SDL" covers both SDL.h and SDL2/SDL.h, while a name further along the
// path does not count.
bool isPlatformOnly(const std::string& header) {
    return std::any_of(kPlatformOnly.begin(), kPlatformOnly.end(),
                       [&](const std::string& p) { return header.rfind(p, 0) == 0; });
}

// "platform/core/Engine.h" -> "platform/core"; "game/LevelBot.h" -> "game".
std::string folderOf(const std::string& path) {
    // A path without a slash has no folder and gives an empty string, which callers treat as
    // belonging nowhere.
    const auto first = path.find('/');
    if (first == std::string::npos) return {};
    if (path.rfind("platform/", 0) == 0) {
        // Platform folders are two parts deep: platform/core/a/b.h gives platform/core, and a file
        // directly under platform/ gives an empty string.
        const auto second = path.find('/', first + 1);
        return second == std::string::npos ? std::string{} : path.substr(0, second);
    }
    return path.substr(0, first);
}

bool isPlatform(const std::string& folder) {
    return folder.rfind("platform/", 0) == 0;
}

// Compared as whole paths, unlike the library prefixes above, so other headers of
// platform/services stay open to game code.
const std::vector<std::string> kStandInHeaders{
    "platform/services/PrimeNetwork.h", "platform/services/VistaNetwork.h",
    "platform/services/PrimeControls.h", "platform/services/VistaControls.h",
    "platform/services/AdStandIns.h"};

}  // namespace

AllowedIncludes AllowedIncludes::read(const fs::path& markdown) {
    std::ifstream in(markdown);
    // An unreadable file becomes a problem in the result, not an exception, so the caller sees it
    // in the same list as faults in the table.
    if (!in) return {{}, {markdown.generic_string() + ": cannot be read"}};
    std::stringstream text;
    text << in.rdbuf();
    return parse(text.str(), markdown.filename().generic_string());
}

AllowedIncludes AllowedIncludes::parse(const std::string& text, const std::string& fileName) {
    AllowedIncludes allowed;
    static const std::regex name("`([^`]+)`");
    std::istringstream in(text);
    std::string line;
    int number = 0;
    bool inSection = false, inTable = false;
    // Remembers the line of each folder's row, for the message about a second row and for the
    // check of targets after the loop.
    std::map<std::string, int> rowLine;
    auto problem = [&](int at, const std::string& what) {
        allowed.problems.push_back(fileName + ":" + std::to_string(at) + ": " + what);
    };
    while (std::getline(in, line)) {
        ++number;
        // The heading must match exactly. Once inside the section, the next heading of either
        // depth ends the reading.
        if (line.rfind("## ", 0) == 0 || line.rfind("### ", 0) == 0) {
            if (inSection) break;
            inSection = line == kAllowedHeading;
            continue;
        }
        if (!inSection) continue;
        // Text between the heading and the table is skipped, and a row has to start with its bar
        // in the first column.
        if (line.rfind("|", 0) != 0) {
            if (inTable) break;  // the table ends at its first other line
            continue;
        }
        inTable = true;
        const auto bar = line.find('|', 1);
        if (bar == std::string::npos) {
            problem(number, "a row needs two cells");
            continue;
        }
        // For "| `game` | `menus` |" first is " `game` " and rest is " `menus` |".
        const std::string first = line.substr(1, bar - 1), rest = line.substr(bar + 1);
        if (first.find("---") != std::string::npos || first.find("folder") != std::string::npos)
            continue;  // the head and its rule
        std::smatch m;
        if (!std::regex_search(first, m, name)) {
            problem(number, "a row's first cell names no folder in `...`");
            continue;
        }
        const std::string folder = m[1].str();
        // The first row for a folder stands, and a later one is reported without adding to it.
        if (rowLine.count(folder)) {
            problem(number, "`" + folder + "` has a row already, at line " +
                                std::to_string(rowLine[folder]));
            continue;
        }
        rowLine[folder] = number;
        // Creates the entry even if no target follows, so a row that says none differs from a
        // folder that has no row.
        auto& targets = allowed.byFolder[folder];
        for (std::sregex_iterator it(rest.begin(), rest.end(), name), end; it != end; ++it)
            targets.insert((*it)[1].str());
        // An empty cell could be an oversight, so a folder that may include nothing has to say so
        // in words.
        if (targets.empty() && rest.find("none") == std::string::npos)
            problem(number, "`" + folder + "` may include nothing: say none");
    }
    if (!inTable) problem(0, std::string("no table under \"") + kAllowedHeading + "\"");
    // Waits until all rows are read, because a row may name a folder whose own row comes further
    // down.
    for (const auto& [folder, targets] : allowed.byFolder)
        for (const std::string& t : targets)
            if (!allowed.byFolder.count(t))
                problem(rowLine[folder], "`" + folder + "` may include `" + t +
                                             "`, which has no row");
    return allowed;
}

SourceLayers SourceLayers::read(const fs::path& root) {
    SourceLayers layers;
    // Captures the opening bracket and the path. The match is tied to the start of the line, so an
    // include behind // is not counted.
    static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        // Forward slashes on every system, which folderOf and the expected messages rely on.
        const std::string rel = fs::relative(entry.path(), root).generic_string();
        const std::string folder = folderOf(rel);
        // Files directly in the root belong to no folder and are not checked.
        if (folder.empty()) continue;
        std::ifstream in(entry.path());
        std::string text;
        int line = 0;
        while (std::getline(in, text)) {
            ++line;
            std::smatch m;
            if (std::regex_search(text, m, include))
                layers.byFolder[folder].push_back({rel, line, m[2].str(), m[1].str() == "<"});
        }
        // A folder whose files include nothing still needs its key, or headers from it would look
        // like a library's.
        layers.byFolder.try_emplace(folder);
    }
    return layers;
}

// Looks at the path only, so a wrapped library is found in quotes as well as in angle brackets.
std::vector<std::string> SourceLayers::thirdPartyInGameCode() const {
    std::vector<std::string> out;
    for (const auto& [folder, includes] : byFolder) {
        if (isPlatform(folder)) continue;
        for (const Include& i : includes)
            if (isPlatformOnly(i.header))
                out.push_back(i.file + ":" + std::to_string(i.line) + ": " + i.header +
                              " belongs behind the platform layer");
    }
    return out;
}

std::vector<std::string> SourceLayers::gameCodeInPlatform() const {
    std::vector<std::string> out;
    for (const auto& [folder, includes] : byFolder) {
        if (!isPlatform(folder)) continue;
        for (const Include& i : includes) {
            const std::string target = folderOf(i.header);
            // The target has to be a folder of the tree; a quoted library is left to
            // thirdPartyInQuotes.
            if (!i.angled && !target.empty() && !isPlatform(target) && byFolder.count(target))
                out.push_back(i.file + ":" + std::to_string(i.line) + ": platform code includes " +
                              i.header);
        }
    }
    return out;
}

std::vector<std::string> SourceLayers::thirdPartyInQuotes() const {
    std::vector<std::string> out;
    for (const auto& [folder, includes] : byFolder)
        for (const Include& i : includes)
            if (!i.angled && !byFolder.count(folderOf(i.header)))
                out.push_back(i.file + ":" + std::to_string(i.line) + ": \"" + i.header +
                              "\" is not ours: include it as <" + i.header + ">");
    return out;
}

std::vector<std::string> SourceLayers::againstTable(const AllowedIncludes& allowed) const {
    std::vector<std::string> out;
    for (const auto& [folder, includes] : byFolder) {
        const auto row = allowed.byFolder.find(folder);
        if (row == allowed.byFolder.end()) {
            out.push_back(folder + ": has no row in the table of allowed includes");
            continue;
        }
        for (const Include& i : includes) {
            const std::string target = folderOf(i.header);
            // Passes over system headers, the folder's own headers, headers from outside the tree
            // and those the row allows.
            if (i.angled || target == folder || !byFolder.count(target) || row->second.count(target))
                continue;
            std::string may;
            for (const std::string& t : row->second) may += (may.empty() ? "" : ", ") + t;
            out.push_back(i.file + ":" + std::to_string(i.line) + ": " + folder +
                          " may not include " + i.header + " (its row allows " +
                          (may.empty() ? std::string("none") : may) + ")");
        }
    }
    return out;
}

std::vector<std::string> SourceLayers::standInsInGameCode() const {
    std::vector<std::string> out;
    for (const auto& [folder, includes] : byFolder) {
        if (isPlatform(folder) || folder == "app") continue;
        for (const Include& i : includes)
            if (std::find(kStandInHeaders.begin(), kStandInHeaders.end(), i.header) !=
                kStandInHeaders.end())
                out.push_back(i.file + ":" + std::to_string(i.line) + ": " + i.header +
                              " is a stand-in's; game code sees the ad networks' game view");
    }
    return out;
}

std::map<std::string, std::set<std::string>> SourceLayers::folderGraph() const {
    std::map<std::string, std::set<std::string>> graph;
    for (const auto& [folder, includes] : byFolder) {
        // Adds the folder even if it has no edges, since cycles() looks up each node with at(),
        // which throws on a missing key.
        graph[folder];
        for (const Include& i : includes) {
            const std::string target = folderOf(i.header);
            if (!i.angled && target != folder && byFolder.count(target))
                graph[folder].insert(target);
        }
    }
    return graph;
}

// Walks the graph depth first. Meeting a folder that is still on the current path closes a circle;
// one already done is not entered again, so the walk ends.
std::vector<std::string> SourceLayers::cycles() const {
    const auto graph = folderGraph();
    std::vector<std::string> out;
    std::map<std::string, int> state;  // 0 unseen, 1 on the path, 2 done
    std::vector<std::string> path;
    std::function<void(const std::string&)> visit = [&](const std::string& f) {
        state[f] = 1;
        path.push_back(f);
        for (const std::string& next : graph.at(f)) {
            if (state[next] == 1) {
                std::string cycle;
                // The circle starts where next stands on the path: with game, menus on it and
                // menus including game, the text is "game -> menus -> game". State 1 means the
                // folder is on the path, so find succeeds.
                for (auto it = std::find(path.begin(), path.end(), next); it != path.end(); ++it)
                    cycle += *it + " -> ";
                out.push_back(cycle + next);
            } else if (state[next] == 0) {
                visit(next);
            }
        }
        // Leaves the path and becomes done together, keeping state 1 true for exactly the folders
        // on the path.
        path.pop_back();
        state[f] = 2;
    };
    // Starts from each folder not yet seen, because one start need not reach them all.
    for (const auto& [folder, _] : graph)
        if (state[folder] == 0) visit(folder);
    return out;
}

}  // namespace parkade::test
