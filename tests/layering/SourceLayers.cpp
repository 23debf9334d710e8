/*
 * Scans a source tree for #include lines, files them by folder and checks them against the
 * layering rules. read() fills byFolder once, and the rules are const passes over it that return
 * text for each breach, empty when the rule holds. byFolder also serves as the list of folders
 * that belong to the tree, which is how a quoted include is told from a library's. cycles() works
 * on the graph that folderGraph() derives from the same map.
 */
#include "SourceLayers.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <regex>

namespace parkade::test {

namespace fs = std::filesystem;

namespace {

// The libraries that only the platform layer may see.
const std::vector<std::string> kPlatformOnly{
    "SDL",    "epoxy/",      "GL/",     "imgui", "backends/imgui", "bt",
    "Bullet", "LinearMath/", "sqlite3", "stb",   "emscripten"};

// Matches by prefix and case: btBulletDynamicsCommon.h falls under "bt" and stb_image.h under
// "stb", while a path such as game/SDL.h matches nothing because the test is at position 0.
bool isPlatformOnly(const std::string& header) {
    return std::any_of(kPlatformOnly.begin(), kPlatformOnly.end(),
                       [&](const std::string& p) { return header.rfind(p, 0) == 0; });
}

// "platform/core/Engine.h" -> "platform/core"; "game/LevelBot.h" -> "game".
std::string folderOf(const std::string& path) {
    const auto first = path.find('/');
    if (first == std::string::npos) return {};
    // Platform folders are told apart one level down: in "platform/core/Engine.h" the slashes are
    // at 8 and 13, so the first 13 characters are kept. A file directly in platform/ has no second
    // slash and gets no folder.
    if (path.rfind("platform/", 0) == 0) {
        const auto second = path.find('/', first + 1);
        return second == std::string::npos ? std::string{} : path.substr(0, second);
    }
    return path.substr(0, first);
}

bool isPlatform(const std::string& folder) {
    return folder.rfind("platform/", 0) == 0;
}

const std::vector<std::string> kStandInHeaders{
    "platform/services/PrimeNetwork.h", "platform/services/VistaNetwork.h",
    "platform/services/PrimeControls.h", "platform/services/VistaControls.h",
    "platform/services/AdStandIns.h"};

}  // namespace

SourceLayers SourceLayers::read(const fs::path& root) {
    SourceLayers layers;
    // Group 1 is the opening bracket or quote, group 2 the header. The anchor skips an include
    // behind //, but preprocessor conditions are not evaluated, so one inside an inactive #if
    // still counts. Static, so the pattern is compiled once.
    static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        // generic_string() gives forward slashes on every platform, which folderOf() and the
        // reported paths rely on.
        const std::string rel = fs::relative(entry.path(), root).generic_string();
        const std::string folder = folderOf(rel);
        // Files directly in the root or directly in platform/ belong to no folder and are left out
        // of all the rules.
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
        // A folder whose files include nothing still gets an entry, since the rules ask
        // byFolder.count() whether a folder is part of the tree.
        layers.byFolder.try_emplace(folder);
    }
    return layers;
}

std::vector<std::string> SourceLayers::thirdPartyInGameCode() const {
    std::vector<std::string> out;
    for (const auto& [folder, includes] : byFolder) {
        if (isPlatform(folder)) continue;
        // Angled and quoted includes both count here: the library is out of bounds however it is
        // written. Files come in directory order, which is unspecified, so breaches from two files
        // of one folder have no fixed order.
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
            // Platform folders may include one another; a breach is a quoted header from a folder
            // that exists in this tree and is not a platform one.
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
        // Creates the node even when the folder includes nothing, so graph.at() in cycles() finds
        // every folder an edge can lead to.
        graph[folder];
        for (const Include& i : includes) {
            const std::string target = folderOf(i.header);
            // Includes within the same folder are dropped; otherwise each such folder would be a
            // cycle of its own.
            if (!i.angled && target != folder && byFolder.count(target))
                graph[folder].insert(target);
        }
    }
    return graph;
}

std::vector<std::string> SourceLayers::cycles() const {
    const auto graph = folderGraph();
    std::vector<std::string> out;
    std::map<std::string, int> state;  // 0 unseen, 1 on the path, 2 done
    std::vector<std::string> path;
    // Depth-first walk, a std::function so that it can call itself. A folder is entered once, so
    // this yields one cycle for each edge that leads back onto the current path, not every
    // possible loop. Any circle gives at least one.
    std::function<void(const std::string&)> visit = [&](const std::string& f) {
        state[f] = 1;
        path.push_back(f);
        for (const std::string& next : graph.at(f)) {
            if (state[next] == 1) {
                std::string cycle;
                // State 1 means next is on the path, so the search finds it. The folders before it
                // only led to the circle and are left out: path a, b, c with next b gives "b -> c
                // -> b".
                for (auto it = std::find(path.begin(), path.end(), next); it != path.end(); ++it)
                    cycle += *it + " -> ";
                out.push_back(cycle + next);
            } else if (state[next] == 0) {
                visit(next);
            }
        }
        path.pop_back();
        state[f] = 2;
    };
    for (const auto& [folder, _] : graph)
        if (state[folder] == 0) visit(folder);
    return out;
}

}  // namespace parkade::test
