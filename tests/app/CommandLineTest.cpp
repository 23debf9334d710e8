// The command line: --help and --version exit 0, bad arguments exit 2 with one clear message.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "app/CommandLine.h"
#include "support/TempDir.h"

namespace parkade {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// The parameter table is built before any fixture has made its temporary folder, so rows use this
// marker and parse() swaps in the real path.
constexpr const char* kScript = "@script";  // replaced by a file that exists

// exitCode is 0 both for rows that print and stop and for rows that run, so runs is what tells the
// two apart.
struct ArgsCase {
    const char* name;
    std::vector<std::string> args;
    int exitCode;                      // when the run stops at parsing
    bool runs;                         // options come back instead
    std::vector<std::string> message;  // parts of the message
};

class CommandLineTest : public ::testing::Test {
protected:
    // The temporary stream closes at the end of the statement, so the script is complete on disk
    // before a test parses a path to it.
    CommandLineTest() { std::ofstream(dir / "a.scn") << "frames 1\n"; }
    CommandLineResult parse(std::vector<std::string> args) {
        // The program name takes slot 0, as in a real argv, so the rows list just the arguments
        // after it.
        args.insert(args.begin(), "parkade");
        for (auto& a : args)
            if (a == kScript) a = (dir / "a.scn").string();
        std::vector<const char*> argv;
        // Pointers are collected after the insertion and the replacements, since changing the
        // vector or a string could leave them dangling. args outlives the parse call, which keeps
        // them valid throughout it.
        for (auto& a : args) argv.push_back(a.c_str());
        return parseCommandLine(static_cast<int>(argv.size()), argv.data());
    }
    test::TempDir tmp{"parkade-cli"};
    // Bound from tmp, so it has to be declared after it: members are initialised in declaration
    // order.
    const std::filesystem::path& dir = tmp.path();
};

// Joining the plain fixture with WithParamInterface lets the table test and the TEST_F cases below
// share parse() and the script file.
class CommandLineArgsTest : public CommandLineTest,
                            public ::testing::WithParamInterface<ArgsCase> {};

TEST_P(CommandLineArgsTest, ExitCodeAndMessage) {
    const ArgsCase& c = GetParam();
    const CommandLineResult r = parse(c.args);
    EXPECT_EQ(r.options.has_value(), c.runs);
    EXPECT_EQ(r.exitCode, c.exitCode);
    for (const auto& part : c.message) EXPECT_THAT(r.message, HasSubstr(part));
    // The prefix is required for errors only; help and version text is checked just for the listed
    // parts.
    if (c.exitCode == 2) {
        EXPECT_THAT(r.message, StartsWith("parkade: "));
    }
}

// The number rows pin the ranges from both sides: level 151 is accepted while 0 and 152 are
// refused, and car 3 is accepted while 4 is refused. Other rows cover options that depend on each
// other, such as --car without --level or --screenshot together with --headless.
INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLineArgsTest,
    ::testing::Values(
        ArgsCase{"Help", {"--help"}, 0, false, {"--headless", "--script", "--data-dir"}},
        ArgsCase{"ShortHelp", {"-h"}, 0, false, {"--level"}},
        ArgsCase{"Version", {"--version"}, 0, false, {"parkade 0.1.0"}},
        ArgsCase{"VersionWins", {"--version", "--script", kScript}, 0, false, {"parkade 0.1.0"}},
        ArgsCase{
            "UnknownOption", {"--headless", "--bogus"}, 2, false, {"--bogus", "parkade --help"}},
        ArgsCase{"StrayWord", {"level1"}, 2, false, {"level1"}},
        ArgsCase{"ScriptInTheWindow", {"--script", kScript}, 0, true, {}},
        ArgsCase{"FileSelectorDemo", {"--fileselector-demo", "--headless"}, 0, true, {}},
        ArgsCase{"FileSelectorDemoWithLevel",
                 {"--fileselector-demo", "--level", "3"},
                 2,
                 false,
                 {"--fileselector-demo", "--level"}},
        ArgsCase{"ScriptThatDoesNotExist",
                 {"--headless", "--script", "/no/such.scn"},
                 2,
                 false,
                 {"/no/such.scn"}},
        ArgsCase{"LevelZero", {"--level", "0"}, 2, false, {"--level"}},
        ArgsCase{"LevelPastTheLast", {"--level", "152"}, 2, false, {"--level"}},
        ArgsCase{"LevelNotANumber", {"--level", "two"}, 2, false, {"--level"}},
        ArgsCase{"CarWithoutLevel", {"--car", "2"}, 2, false, {"--car needs --level"}},
        ArgsCase{"CarOutOfRange", {"--level", "3", "--car", "4"}, 2, false, {"--car"}},
        ArgsCase{"NoFrames", {"--frames", "0"}, 2, false, {"--frames"}},
        ArgsCase{"ScreenshotHeadless",
                 {"--headless", "--screenshot", "a.png"},
                 2,
                 false,
                 {"--screenshot"}},
        ArgsCase{"Nothing", {}, 0, true, {}},
        ArgsCase{
            "ScenarioRun", {"--headless", "--script", kScript, "--data-dir", "d"}, 0, true, {}},
        ArgsCase{"LevelJump", {"--level", "151", "--car", "3", "--frames", "10"}, 0, true, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CommandLineTest, HelpEndsWithThreeExamples) {
    // Trailing newlines are removed first, because they would add empty lines at the end and shift
    // the positions counted from the back.
    std::string help = parse({"--help"}).message;
    while (!help.empty() && help.back() == '\n') help.pop_back();
    std::vector<std::string> lines;
    // When no newline is left, find() returns npos and min() cuts it to the text's end. For "a\nb"
    // the pieces are 0 to 1 and 2 to 3, then at becomes 4, which is past the size of 3, and the
    // loop ends.
    for (std::size_t at = 0; at <= help.size();) {
        const std::size_t end = std::min(help.find('\n', at), help.size());
        lines.push_back(help.substr(at, end - at));
        at = end + 1;
    }
    // Guards the indexes below: with fewer than four lines the unsigned subtraction would wrap
    // round to a huge index.
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[lines.size() - 4], "Examples:");
    EXPECT_THAT(lines[lines.size() - 3], HasSubstr("window"));
    EXPECT_THAT(lines[lines.size() - 2], HasSubstr("--headless --level 1 --autopilot"));
    EXPECT_THAT(lines[lines.size() - 1], HasSubstr("--headless --script"));
}

TEST_F(CommandLineTest, OptionsArriveAsGiven) {
    const auto r = parse({"--headless", "--script", kScript, "--data-dir", "/tmp/d", "--level", "7",
                          "--car", "2", "--frames", "30", "--autopilot"});
    // ASSERT rather than EXPECT, since the lines below dereference the options.
    ASSERT_TRUE(r.options);
    EXPECT_TRUE(r.options->headless);
    EXPECT_EQ(r.options->script, (dir / "a.scn").string());
    EXPECT_EQ(r.options->dataDir, "/tmp/d");
    EXPECT_EQ(r.options->level, 7);
    EXPECT_EQ(r.options->car, 2);
    EXPECT_EQ(r.options->frames, 30);
    EXPECT_TRUE(r.options->autopilot);
    EXPECT_FALSE(r.options->fileSelectorDemo);
}

}  // namespace
}  // namespace parkade
