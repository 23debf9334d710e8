/*
 * Runs the analytics service against real files in a temporary directory, with a lambda as its
 * clock so that written times are exact. An event goes two ways: appended to the file as a line of
 * JSON, and into a bounded list in memory that a resettable window can narrow. The tests read the
 * file back with lines() and compare the list through events() and eventsSinceWindow(). Two tests
 * put something unusable in the file's place and expect a false return and a message while memory
 * still fills. The dependency check answers on another thread, so its results pass through a
 * Recorder and are read after awaitDependencyCheck().
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "Recorder.h"
#include "platform/services/AnalyticsService.h"
#include "support/TempDir.h"

namespace parkade::services {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// A fresh directory per test, removed afterwards.
class AnalyticsTest : public ::testing::Test {
protected:
    // Not made yet: the service makes what it needs.
    std::filesystem::path dir() const { return tmp_ / "run"; }
    // A file that cannot be opened gives an empty vector, so it shows up in a test as a wrong line
    // count.
    static std::vector<std::string> lines(const std::filesystem::path& file) {
        std::ifstream in(file);
        std::vector<std::string> out;
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }

private:
    test::TempDir tmp_{"parkade-analytics"};
};

TEST_F(AnalyticsTest, EventsAppendAcrossARestartAsJsonLines) {
    const auto file = dir() / "data" / "analytics.jsonl";  // parent does not exist yet
    double now = 1.5;
    {
        // The clock reads now by reference, so each assignment to now moves the time for the
        // events that follow.
        AnalyticsService first(file, [&] { return now; });
        EXPECT_TRUE(first.logEvent("playbtn"));
        now = 2.25;
        EXPECT_TRUE(first.logEvent("level3win"));
    }
    // The first service is gone by here; opening the same path again must append to its two lines,
    // not truncate them.
    AnalyticsService second(file, [&] { return now; });
    now = 10;
    EXPECT_TRUE(second.logEvent("rewardcash"));

    const auto written = lines(file);
    ASSERT_EQ(written.size(), 3u);
    // Compared as text, which also pins the key order, the number format and the absence of
    // spaces.
    EXPECT_EQ(written[0], R"({"t":1.5,"event":"playbtn"})");
    std::vector<std::string> names;
    for (const auto& line : written) {
        const auto parsed = nlohmann::json::parse(line);  // throws on a broken line
        EXPECT_TRUE(parsed.at("t").is_number());
        names.push_back(parsed.at("event").get<std::string>());
    }
    EXPECT_THAT(names, ElementsAre("playbtn", "level3win", "rewardcash"));
    EXPECT_EQ(nlohmann::json::parse(written[2]).at("t").get<double>(), 10.0);
    EXPECT_THAT(second.events(), ElementsAre("rewardcash")) << "memory holds this run only";
}

// A long session keeps only the latest events in memory; the file keeps every one, and a
// window whose start was dropped begins at the oldest event kept.
TEST_F(AnalyticsTest, MemoryKeepsTheLatestEventsAndTheFileKeepsAll) {
    const auto file = dir() / "a.jsonl";
    AnalyticsService analytics(file, [] { return 0.0; });
    const std::size_t kept = AnalyticsService::kKeptEvents;
    analytics.resetWindow();  // at the very start: soon dropped
    // Logs e0 up to e(kept + 43), 44 more than memory holds, so e0 to e43 fall out and e44 becomes
    // the oldest.
    for (std::size_t i = 0; i < kept + 44; ++i) analytics.logEvent("e" + std::to_string(i));
    const auto events = analytics.events();
    ASSERT_EQ(events.size(), kept);
    EXPECT_EQ(events.front(), "e44");
    EXPECT_EQ(events.back(), "e" + std::to_string(kept + 43));
    EXPECT_EQ(analytics.eventsSinceWindow(), events);
    analytics.resetWindow();
    // The list is full, so this event pushes out the oldest one. The window start has to move back
    // with it, or the window would begin past the end and come back empty.
    analytics.logEvent("late");
    EXPECT_THAT(analytics.eventsSinceWindow(), ElementsAre("late"));
    EXPECT_EQ(lines(file).size(), kept + 45);
}

TEST_F(AnalyticsTest, WindowStartsAtTheLastReset) {
    AnalyticsService analytics(dir() / "a.jsonl", [] { return 0.0; });
    analytics.logEvent("a");
    analytics.resetWindow();
    analytics.logEvent("b");
    analytics.logEvent("c");
    EXPECT_THAT(analytics.eventsSinceWindow(), ElementsAre("b", "c"));
    // A reset only moves the start of the window; earlier events stay in the full list.
    EXPECT_THAT(analytics.events(), ElementsAre("a", "b", "c"));
}

TEST_F(AnalyticsTest, UnwritableFileIsReportedOnceAndEventsStayInMemory) {
    std::filesystem::create_directories(dir());
    std::ofstream(dir() / "plain-file") << "x";
    const auto file = dir() / "plain-file" / "analytics.jsonl";  // its parent is a file
    AnalyticsService analytics(file, [] { return 0.0; });
    std::vector<std::string> errors;
    // Installed after construction, so the failure has to reach a handler that arrives this late.
    analytics.setErrorHandler([&](const std::string& message) { errors.push_back(message); });
    EXPECT_FALSE(analytics.logEvent("a"));
    EXPECT_FALSE(analytics.logEvent("b"));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr(file.string()));
    EXPECT_EQ(analytics.fileError(), errors[0]);
    EXPECT_THAT(analytics.events(), ElementsAre("a", "b"));
}

// A pipe in the file's place, with no reader: opening it to write would wait for one forever.
TEST_F(AnalyticsTest, PipeInTheFilesPlaceIsReportedInsteadOfWaitedOn) {
    std::filesystem::create_directories(dir());
    const auto file = dir() / "analytics.jsonl";
    ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
    AnalyticsService analytics(file, [] { return 0.0; });
    std::vector<std::string> errors;
    analytics.setErrorHandler([&](const std::string& message) { errors.push_back(message); });
    EXPECT_FALSE(analytics.logEvent("a"));
    EXPECT_THAT(errors, ElementsAre(HasSubstr("not a regular file")));
    EXPECT_THAT(analytics.events(), ElementsAre("a"));
}

TEST_F(AnalyticsTest, DependencyCheckCompletesOnAnotherThreadWithTheConfiguredStatus) {
    AnalyticsService analytics(
        dir() / "a.jsonl", [] { return 0.0; },
        AnalyticsStandIn{DependencyStatus::UnavailableMissing});
    // The callbacks hold a reference to this recorder, so the wait further down must finish before
    // it goes out of scope.
    testing::Recorder recorder;
    analytics.checkAndFixDependenciesAsync(
        [&](DependencyStatus status) { recorder.add(dependencyStatusName(status)); });
    // Changed after the first check was started: that check still reports UnavailableMissing, and
    // only the second sees Available.
    analytics.setDependencyStatus(DependencyStatus::Available);
    analytics.checkAndFixDependenciesAsync(
        [&](DependencyStatus status) { recorder.add(dependencyStatusName(status)); });
    analytics.awaitDependencyCheck();
    EXPECT_THAT(recorder.take(), ElementsAre("UnavailableMissing", "Available"));
    EXPECT_EQ(recorder.onMainThread(), 0);
}

TEST(DependencyStatusName, EveryNameReadsBackAsItsStatus) {
    // Relies on the enumerators running from 0 without gaps and on UnavailableOther being last;
    // one added after it would not be covered.
    for (int i = 0; i <= static_cast<int>(DependencyStatus::UnavailableOther); ++i) {
        const auto status = static_cast<DependencyStatus>(i);
        EXPECT_EQ(dependencyStatusFromName(dependencyStatusName(status)), status);
    }
    EXPECT_STREQ(dependencyStatusName(DependencyStatus::UnavailableUpdaterequired),
                 "UnavailableUpdaterequired");
    // Names match by exact case, and a text that matches none gives an empty result instead of
    // some default status.
    EXPECT_FALSE(dependencyStatusFromName("available"));
}

}  // namespace
}  // namespace parkade::services
