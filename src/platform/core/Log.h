#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/core/BoundedHistory.h"

namespace parkade {

enum class LogLevel { Info, Error, Exception };

struct LogLine {
    LogLevel level;
    std::string text;
};

// The game's log. Thread-safe: push and messaging handlers may write from their own threads.
// Scenario expectations read it through a window that `mark` moves forward. Error and exception
// lines always go to stderr and, once a file is set, to that file too, so a player's trouble is
// on record without any setting; information lines reach stderr only with the echo on. Memory
// keeps the latest kKeptLines lines only, so a long session does not grow.
class Log {
public:
    void info(const std::string& text);
    void error(const std::string& text);
    // A failure caught on behalf of `context` (the object that made the failing call).
    void exception(const std::string& what, const std::string& context);

    void setEcho(bool echo);  // also print information lines to stderr
    // Appends error and exception lines to `file`; past `maxBytes` it becomes `file`.1 (one
    // older file kept), so the log never grows without bound.
    void setFile(std::filesystem::path file, std::uintmax_t maxBytes = kDefaultMaxFileBytes);
    static constexpr std::uintmax_t kDefaultMaxFileBytes = 256 * 1024;
    void markWindow();
    std::vector<LogLine> window() const;  // lines since the last mark, of those kept
    std::vector<LogLine> all() const;     // every line kept
    static constexpr std::size_t kKeptLines = 1024;

private:
    void write(LogLevel level, std::string text);
    void append(const char* tag, const std::string& text);

    mutable std::mutex mutex_;
    BoundedHistory<LogLine> lines_{kKeptLines};
    bool echo_ = false;
    std::filesystem::path file_;
    std::uintmax_t maxFileBytes_ = kDefaultMaxFileBytes;
};

}  // namespace parkade
