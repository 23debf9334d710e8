#pragma once
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace parkade {

enum class LogLevel { Info, Error, Exception };

struct LogLine {
    LogLevel level;
    std::string text;
};

// The game's log. Thread-safe: push and messaging handlers may write from their own threads.
// Scenario expectations read it through a window that `mark` moves forward.
class Log {
public:
    void info(const std::string& text);
    void error(const std::string& text);
    // A failure caught on behalf of `context` (the object that made the failing call).
    void exception(const std::string& what, const std::string& context);

    void setEcho(bool echo);  // also print each line to stderr
    void markWindow();
    std::vector<LogLine> window() const;  // lines since the last mark
    std::vector<LogLine> all() const;

private:
    void write(LogLevel level, std::string text);

    mutable std::mutex mutex_;
    std::vector<LogLine> lines_;
    std::size_t windowStart_ = 0;
    bool echo_ = false;
};

}  // namespace parkade
