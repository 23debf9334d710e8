#pragma once
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace parkade {

struct ScenarioLine {
    int number = 0;                  // 1-based line in the file
    std::vector<std::string> words;  // command first; quoted arguments arrive unquoted
};

struct ScenarioSyntaxError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Splits a scenario script into commands. `#` starts a comment outside quotes; an argument with
// spaces is written in double quotes. An unterminated quote throws, naming file and line.
std::vector<ScenarioLine> parseScenario(const std::string& text, const std::string& fileName);
std::vector<ScenarioLine> loadScenario(const std::filesystem::path& file);
// For the command line: loads `file` into `lines`, or prints the one-line error and returns false.
bool loadScenarioOrSay(const std::string& file, std::vector<ScenarioLine>& lines);

}  // namespace parkade
