// The log file: error and exception lines only, rotated at its size bound, whole lines even when
// several threads write at once.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Log.h"
#include "support/TempDir.h"

namespace parkade::test {
namespace {

// Reads the file line by line without the line ends. A file that cannot be opened gives an empty
// list, so callers check the count or the names first.
std::vector<std::string> linesOf(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(LogFile, HoldsErrorsAndExceptionsButNotInformation) {
    TempDir dir;
    Log log;
    log.setFile(dir / "parkade.log");
    log.info("After4");
    log.error("saved state not written: disk full");
    log.exception("Prime failed", "AllAdsFunctions");
    const auto lines = linesOf(dir / "parkade.log");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("[error] saved state not written: disk full"), std::string::npos);
    EXPECT_NE(lines[1].find("[exception] Prime failed (in AllAdsFunctions)"), std::string::npos);
    EXPECT_EQ(log.all().size(), 3u) << "the in-memory log keeps information lines as well";
}

// Memory keeps the latest lines only, however long the game runs; a mark still counts from the
// line it was set at, and one whose lines are gone starts at the oldest line kept.
TEST(LogMemory, KeepsTheLatestLinesAndTheWindowSinceAMark) {
    Log log;
    const std::size_t kept = Log::kKeptLines;
    for (std::size_t i = 0; i < kept + 100; ++i) log.info("line " + std::to_string(i));
    auto all = log.all();
    ASSERT_EQ(all.size(), kept);
    EXPECT_EQ(all.front().text, "line 100");
    EXPECT_EQ(all.back().text, "line " + std::to_string(kept + 99));

    log.markWindow();
    log.error("after the mark");
    log.info("and another");
    const auto window = log.window();
    ASSERT_EQ(window.size(), 2u);
    EXPECT_EQ(window[0].text, "after the mark");
    EXPECT_EQ(window[0].level, LogLevel::Error);

    for (std::size_t i = 0; i < kept; ++i) log.info("more");
    EXPECT_EQ(log.window().size(), kept) << "the mark's own lines are gone";
    EXPECT_EQ(log.window().front().text, "more");
}

// Four threads write 800 lines of over 60 bytes, at least 48,000 bytes against a bound of 4096.
// The file must rotate many times, yet only one older file may remain.
TEST(LogFile, StaysWithinItsBoundAcrossThreads) {
    TempDir dir;
    Log log;
    constexpr std::uintmax_t kBound = 4096;
    log.setFile(dir / "parkade.log", kBound);
    const std::string text(60, 'x');
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t)
        writers.emplace_back([&] {
            for (int i = 0; i < 200; ++i) log.error(text);
        });
    for (auto& w : writers) w.join();

    EXPECT_EQ(dir.othersThan("parkade.log"), std::vector<std::string>{"parkade.log.1"});
    for (const char* name : {"parkade.log", "parkade.log.1"}) {
        const auto size = std::filesystem::file_size(dir / name);
        // The extra 200 bytes leave room for a line that carries the file past its bound.
        EXPECT_LT(size, kBound + 200) << name;
        // Lines mixed by two threads, or cut by a rotation, would lack the unbroken run of 60
        // characters after the mark.
        for (const auto& line : linesOf(dir / name))
            EXPECT_NE(line.find("[error] " + text), std::string::npos) << name << ": " << line;
    }
}

TEST(LogFile, AnUnwritableFileDoesNotStopTheLog) {
    TempDir dir;
    // A pipe with no reader: opening it to write would wait for one forever.
    ASSERT_EQ(mkfifo((dir / "pipe.log").c_str(), 0600), 0);
    std::filesystem::create_directory(dir / "dir.log");
    // Covers a missing directory, a pipe and a directory in the file's place. For the pipe,
    // returning from error() at all is part of the check, and the line must still reach the
    // in-memory log.
    for (const auto& file : {std::filesystem::path("/nonexistent-dir/parkade.log"),
                             dir / "pipe.log", dir / "dir.log"}) {
        Log log;
        log.setFile(file);
        log.error("still logged");
        EXPECT_EQ(log.all().size(), 1u) << file;
    }
}

}  // namespace
}  // namespace parkade::test
