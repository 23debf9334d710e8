#include "platform/core/Log.h"

#include <cstdio>

namespace parkade {

void Log::info(const std::string& text) {
    write(LogLevel::Info, text);
}
void Log::error(const std::string& text) {
    write(LogLevel::Error, text);
}
void Log::exception(const std::string& what, const std::string& context) {
    write(LogLevel::Exception, what + " (in " + context + ")");
}

void Log::setEcho(bool echo) {
    std::lock_guard lock(mutex_);
    echo_ = echo;
}

void Log::markWindow() {
    std::lock_guard lock(mutex_);
    windowStart_ = lines_.size();
}

std::vector<LogLine> Log::window() const {
    std::lock_guard lock(mutex_);
    return {lines_.begin() + static_cast<std::ptrdiff_t>(windowStart_), lines_.end()};
}

std::vector<LogLine> Log::all() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

void Log::write(LogLevel level, std::string text) {
    std::lock_guard lock(mutex_);
    if (echo_) {
        const char* tag = level == LogLevel::Info    ? "info"
                          : level == LogLevel::Error ? "error"
                                                     : "exception";
        std::fprintf(stderr, "[%s] %s\n", tag, text.c_str());
    }
    lines_.push_back({level, std::move(text)});
}

}  // namespace parkade
