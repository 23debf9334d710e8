#pragma once
#include <optional>
#include <string>
#include <vector>

namespace parkade {

struct CommandLine {
    std::string program = "parkade";  // as it was started, for hints that name it
    bool headless = false;
    std::string script;
    std::string dataDir;
    std::string config;
    std::optional<int> level;
    std::optional<int> car;
    std::optional<long> frames;
    std::string screenshot;
    bool fileSelectorDemo = false;
    bool autopilot = false;
};

struct CommandLineResult {
    std::optional<CommandLine> options;  // empty: exit with `exitCode` after printing `message`
    int exitCode = 0;
    std::string message;
};

// --help and --version print and exit 0; bad arguments exit 2 with one clear message.
CommandLineResult parseCommandLine(int argc, const char* const* argv);
std::string versionText();

}  // namespace parkade
