// Splitting scenario scripts into commands: quotes, comments, line numbers and syntax errors.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/ScenarioScript.h"
#include "support/TempDir.h"

namespace parkade {
namespace {

using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// An empty words list means the line yields no command at all, which differs from a command that
// has an empty word.
struct SplitCase {
    const char* name;
    const char* line;
    std::vector<std::string> words;
};

class ScenarioSplitTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(ScenarioSplitTest, SplitsOneLine) {
    const auto lines = parseScenario(GetParam().line, "t.scn");
    // Blank and comment lines must leave no entry behind, not one without words. Returning here
    // also keeps lines[0] from being read on an empty result.
    if (GetParam().words.empty()) {
        EXPECT_THAT(lines, IsEmpty());
        return;
    }
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].number, 1);
    EXPECT_THAT(lines[0].words, ElementsAreArray(GetParam().words));
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ScenarioSplitTest,
    ::testing::Values(
        SplitCase{"Plain", "frames 10", {"frames", "10"}},
        SplitCase{"ExtraBlanksAndTabs",
                  "  expect\tkey   Cash == 5  ",
                  {"expect", "key", "Cash", "==", "5"}},
        SplitCase{"QuotedSpaces", "axis \"Mouse X\" 1.5", {"axis", "Mouse X", "1.5"}},
        SplitCase{"TrailingSpaceInQuotes",
                  "expect log \"File Status : Cancelled, Path : \"",
                  {"expect", "log", "File Status : Cancelled, Path : "}},
        SplitCase{"HashInQuotesIsText", "expect log \"level # 3\"", {"expect", "log", "level # 3"}},
        SplitCase{"CommentAfterCommand", "frames 3 # let it settle", {"frames", "3"}},
        SplitCase{"CommentTouchingAWord", "frames 3#settle", {"frames", "3"}},
        SplitCase{"WholeLineComment", "# nothing here", {}}, SplitCase{"BlankLine", "   \t ", {}},
        SplitCase{"EmptyQuotedArgument", "set string Name \"\"", {"set", "string", "Name", ""}},
        SplitCase{"EscapesInQuotes",
                  "expect log \"say \\\"hi\\\" \\\\ back\"",
                  {"expect", "log", "say \"hi\" \\ back"}},
        SplitCase{"OtherBackslashesStay",
                  "expect log \"a\\nb\" C:\\dir",
                  {"expect", "log", "a\\nb", "C:\\dir"}},
        SplitCase{"QuoteInsideAWord", "key\"with space\"s", {"keywith spaces"}},
        SplitCase{"WindowsLineEnd", "frames 2\r", {"frames", "2"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScenarioScriptTest, LinesKeepTheirNumbersInTheFile) {
    const auto lines = parseScenario("frames 1\n\n# comment\n  \nexpect scene 1\nmark", "t.scn");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].number, 1);
    EXPECT_EQ(lines[1].number, 5);
    EXPECT_EQ(lines[2].number, 6);
    EXPECT_THAT(lines[2].words, ElementsAreArray({"mark"}));
}

// error is the complete message, file name and line included, and is compared in full.
struct BadCase {
    const char* name;
    const char* text;
    const char* error;
};

class ScenarioSyntaxTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(ScenarioSyntaxTest, UnterminatedQuoteNamesFileAndLine) {
    try {
        parseScenario(GetParam().text, "demo.scn");
        // Reached only when nothing was thrown; without it a parser that accepts the bad text
        // would pass the test.
        ADD_FAILURE() << "no error";
    } catch (const ScenarioSyntaxError& e) {
        EXPECT_STREQ(e.what(), GetParam().error);
    }
}

INSTANTIATE_TEST_SUITE_P(Quotes, ScenarioSyntaxTest,
                         ::testing::Values(BadCase{"OpenQuote", "frames 1\nexpect log \"oops\n",
                                                   "demo.scn:2: unterminated quote"},
                                           BadCase{"EscapedClosingQuote",
                                                   "\n\n\nexpect log \"oops\\\"",
                                                   "demo.scn:4: unterminated quote"},
                                           BadCase{"HashDoesNotCloseIt", "axis \"Mouse # X 1",
                                                   "demo.scn:1: unterminated quote"}),
                         [](const auto& info) { return std::string(info.param.name); });

class ScenarioFileTest : public ::testing::Test {
protected:
    test::TempDir tmp{"parkade-scn"};
    // Refers to tmp's path, so tmp must stay declared above it.
    const std::filesystem::path& dir = tmp.path();
};

TEST_F(ScenarioFileTest, LoadNamesTheFileInItsErrors) {
    const auto file = dir / "broken.scn";
    std::ofstream(file) << "frames 1\n# fine so far\nexpect string Name \"Rush\n";
    try {
        loadScenario(file);
        ADD_FAILURE() << "no error";
    } catch (const ScenarioSyntaxError& e) {
        EXPECT_EQ(std::string(e.what()), file.string() + ":3: unterminated quote");
    }
    try {
        // A missing file raises the same exception type as bad syntax, so callers can handle both
        // with one catch. With no line to point at, the message gives the system's reason instead
        // of a number.
        loadScenario(dir / "missing.scn");
        ADD_FAILURE() << "no error";
    } catch (const ScenarioSyntaxError& e) {
        EXPECT_EQ(std::string(e.what()), (dir / "missing.scn").string() +
                                             ": cannot be opened (No such file or directory)");
    }
}

TEST_F(ScenarioFileTest, LoadReadsEveryCommand) {
    const auto file = dir / "ok.scn";
    std::ofstream(file) << "expect scene 0\nframes 1   # hand-over\nexpect scene 1\n";
    const auto lines = loadScenario(file);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_THAT(lines[1].words, ElementsAreArray({"frames", "1"}));
    EXPECT_EQ(lines[2].number, 3);
}

}  // namespace
}  // namespace parkade
