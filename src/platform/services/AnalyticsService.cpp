/*
 * Records each event in a bounded memory history and as a line in a file opened at the first
 * event. The first failure fills fileError_, which is not cleared again and so ends all further
 * writing. Dependency checks run on the worker with a copy of the status.
 */
#include "platform/services/AnalyticsService.h"

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>
#include <system_error>

namespace parkade::services {

AnalyticsService::AnalyticsService(std::filesystem::path jsonlFile, Clock clock,
                                   const AnalyticsStandIn& config)
    : path_(std::move(jsonlFile)), clock_(std::move(clock)), status_(config.dependencyStatus) {}

bool AnalyticsService::logEvent(const std::string& name) {
    // Kept before any file work, so a failed write loses only the line on disk.
    events_.push(name);
    if (!fileError_.empty() || !openFile()) return false;
    // ordered_json keeps "t" first, as the lines are read by eye as well.
    const std::string line =
        nlohmann::ordered_json{{"t", clock_ ? clock_() : 0.0}, {"event", name}}.dump();
    out_ << line << '\n';
    // Without the flush a write error could stay hidden in the buffer, and this call would return
    // true for a line that never arrived.
    out_.flush();
    if (!out_) {
        reportFailure(std::strerror(errno));
        return false;
    }
    return true;
}

void AnalyticsService::checkAndFixDependenciesAsync(DependencyDone done) {
    worker_.run([done = std::move(done), status = status_] {
        if (done) done(status);
    });
}

bool AnalyticsService::openFile() {
    if (out_.is_open()) return true;
    std::error_code error;
    if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), error);
    if (error) {
        reportFailure(error.message());
        return false;
    }
    // A pipe in the file's place would block the game on opening it.
    if (std::filesystem::exists(path_, error) && !std::filesystem::is_regular_file(path_, error)) {
        reportFailure("not a regular file");
        return false;
    }
    // Append mode keeps the lines of earlier runs.
    out_.open(path_, std::ios::app);
    if (!out_) {
        reportFailure(std::strerror(errno));
        return false;
    }
    return true;
}

void AnalyticsService::reportFailure(const std::string& why) {
    fileError_ = "analytics: cannot write " + path_.string() + ": " + why +
                 " (events are kept in memory only)";
    out_.close();
    if (onError_) onError_(fileError_);
}

}  // namespace parkade::services
