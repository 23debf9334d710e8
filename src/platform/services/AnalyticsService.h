#pragma once
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/BoundedHistory.h"
#include "platform/services/DependencyStatus.h"
#include "platform/services/ServiceWorker.h"
#include "platform/services/StandInConfig.h"

namespace parkade::services {

// Stand-in for the analytics service. Each event becomes one JSON line {"t":..,"event":..}
// appended to a file (analytics.jsonl in the data directory), so a restarted game adds to what
// the last run wrote. Main thread only, except the dependency check's completion.
class AnalyticsService {
public:
    using Clock = std::function<double()>;  // seconds, stamped on each line
    using ErrorHandler = std::function<void(const std::string& message)>;
    using DependencyDone = std::function<void(DependencyStatus status)>;

    AnalyticsService(std::filesystem::path jsonlFile, Clock clock,
                     const AnalyticsStandIn& config = {});

    // Called once, with a message naming the file, when the file cannot be written; the events
    // are still kept in memory.
    void setErrorHandler(ErrorHandler handler) { onError_ = std::move(handler); }
    // Returns false when the line did not reach the file (see fileError()).
    bool logEvent(const std::string& name);
    const std::string& fileError() const { return fileError_; }
    const std::filesystem::path& file() const { return path_; }

    // Event names in the order logged: the latest kKeptEvents (the file keeps them all), and of
    // those the ones since the last resetWindow().
    std::vector<std::string> events() const { return events_.kept(); }
    std::vector<std::string> eventsSinceWindow() const { return events_.sinceMark(); }
    void resetWindow() { events_.mark(); }
    static constexpr std::size_t kKeptEvents = 256;

    // `done` runs on the service's own thread with the status configured when the check began.
    void checkAndFixDependenciesAsync(DependencyDone done);
    // Blocks until every check started so far has called its `done`. The frame loop may call it
    // before draining, so that headless runs log the completion at a fixed frame.
    void awaitDependencyCheck() { worker_.awaitIdle(); }
    void setDependencyStatus(DependencyStatus status) { status_ = status; }

private:
    bool openFile();
    void reportFailure(const std::string& why);

    std::filesystem::path path_;
    Clock clock_;
    ErrorHandler onError_;
    std::ofstream out_;
    std::string fileError_;  // empty while writing works
    BoundedHistory<std::string> events_{kKeptEvents};
    DependencyStatus status_;
    ServiceWorker worker_;  // last: its tasks use nothing above
};

}  // namespace parkade::services
