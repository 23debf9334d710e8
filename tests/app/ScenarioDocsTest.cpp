// docs/scenarios.md and the runner's command table hold the same commands, so the reference
// cannot drift from what scripts can use.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "app/Application.h"
#include "app/ScenarioRunner.h"
#include "support/TempDir.h"

namespace parkade::test {
namespace {

// The first backticked word group of each row of the "## Commands" table.
std::set<std::string> documentedCommands(const std::string& file) {
    std::ifstream in(file);
    std::set<std::string> names;
    std::string line;
    bool inCommands = false;
    static const std::regex row(R"(^\|\s*`([^`]+)`\s*\|)");
    while (std::getline(in, line)) {
        if (line.rfind("## ", 0) == 0) inCommands = line == "## Commands";
        std::smatch m;
        if (inCommands && std::regex_search(line, m, row)) names.insert(m[1].str());
    }
    return names;
}

// One-word entries that only catch a bad second word ("set", "expect", "ads") are not commands
// of their own.
std::set<std::string> runnerCommands(const std::vector<std::string>& all) {
    std::set<std::string> names;
    for (const std::string& n : all) {
        const bool dispatcher = std::any_of(all.begin(), all.end(), [&](const std::string& o) {
            return o.size() > n.size() && o.rfind(n + " ", 0) == 0;
        });
        if (!dispatcher) names.insert(n);
    }
    return names;
}

std::string listed(const std::set<std::string>& names) {
    std::string out;
    for (const auto& n : names) out += "  " + n + "\n";
    return out;
}

TEST(ScenarioDocs, TheReferenceListsExactlyTheRunnersCommands) {
    TempDir dir("parkade-docs");
    CommandLine options;
    options.headless = true;
    options.dataDir = dir.path().string();
    Application app(options);
    std::ostringstream out;
    const ScenarioRunner runner(app, "docs", out);
    const std::set<std::string> code = runnerCommands(runner.commandNames());
    const std::set<std::string> docs = documentedCommands(PARKADE_SOURCE_DIR "/docs/scenarios.md");
    ASSERT_FALSE(docs.empty()) << "no command table found in docs/scenarios.md";
    std::set<std::string> undocumented, stale;
    std::set_difference(code.begin(), code.end(), docs.begin(), docs.end(),
                        std::inserter(undocumented, undocumented.end()));
    std::set_difference(docs.begin(), docs.end(), code.begin(), code.end(),
                        std::inserter(stale, stale.end()));
    EXPECT_TRUE(undocumented.empty()) << "add to docs/scenarios.md:\n" << listed(undocumented);
    EXPECT_TRUE(stale.empty()) << "no such command, drop from docs/scenarios.md:\n"
                               << listed(stale);
}

}  // namespace
}  // namespace parkade::test
