#include "platform/core/Log.h"

#include <cstdio>
#include <ctime>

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
    lines_.mark();
}

std::vector<LogLine> Log::window() const {
    std::lock_guard lock(mutex_);
    return lines_.sinceMark();
}

std::vector<LogLine> Log::all() const {
    std::lock_guard lock(mutex_);
    return lines_.kept();
}

void Log::setFile(std::filesystem::path file, std::uintmax_t maxBytes) {
    std::lock_guard lock(mutex_);
    file_ = std::move(file);
    maxFileBytes_ = maxBytes;
}

void Log::write(LogLevel level, std::string text) {
    std::lock_guard lock(mutex_);
    const char* tag = level == LogLevel::Info    ? "info"
                      : level == LogLevel::Error ? "error"
                                                 : "exception";
    if (echo_ || level != LogLevel::Info) std::fprintf(stderr, "[%s] %s\n", tag, text.c_str());
    if (level != LogLevel::Info && !file_.empty()) append(tag, text);
    lines_.push({level, std::move(text)});
}

// Opened per line: errors are rare, and nothing stays open for a crash to lose.
void Log::append(const char* tag, const std::string& text) {
    std::error_code ec;
    if (std::filesystem::file_size(file_, ec) >= maxFileBytes_ && !ec) {
        std::filesystem::path older = file_;
        older += ".1";
        std::filesystem::rename(file_, older, ec);
    }
    // A pipe or a device in the file's place would block the game on opening or writing.
    if (std::filesystem::exists(file_, ec) && !std::filesystem::is_regular_file(file_, ec)) return;
    std::FILE* out = std::fopen(file_.c_str(), "a");
    if (!out) return;  // a log that cannot be written must not stop the game
    char when[32] = "";
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    if (gmtime_r(&now, &tm)) std::strftime(when, sizeof when, "%Y-%m-%dT%H:%M:%SZ", &tm);
    std::fprintf(out, "%s [%s] %s\n", when, tag, text.c_str());
    std::fclose(out);
}

}  // namespace parkade
