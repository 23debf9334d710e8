#include "platform/config/Config.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <sstream>

#include "platform/core/TextFile.h"

namespace parkade {

namespace {
// The library's messages start with "[json.exception.parse_error.101] parse error at line 1,
// column 2: ..."; the file and line come from us, so keep only what follows.
std::string afterPrefix(const std::string& what) {
    if (const auto colon = what.find(": "); colon != std::string::npos)
        return what.substr(colon + 2);
    if (const auto tag = what.find("] "); tag != std::string::npos) return what.substr(tag + 2);
    return what;
}
}  // namespace

Config Config::load(const std::filesystem::path& file) {
    // A configuration is a few kilobytes; the cap stops a wrong path from eating memory.
    constexpr std::size_t kMaxConfigBytes = 1u << 20;
    std::string text;
    try {
        text = TextFile::read(file, kMaxConfigBytes);
    } catch (const TextFileError& e) {
        throw ConfigError(e.what());
    }
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // The parser reports a byte offset; turn it into a line for the message.
        const auto upto = std::min<std::size_t>(e.byte, text.size());
        const auto line =
            1 + std::count(text.begin(), text.begin() + static_cast<long>(upto), '\n');
        throw ConfigError(file.string() + ":" + std::to_string(line) + ": not valid JSON (" +
                          afterPrefix(e.what()) + ")");
    } catch (const nlohmann::json::exception& e) {
        // A number too large for a double ("1e400") is not a parse error to the library.
        throw ConfigError(file.string() + ": not usable JSON (" + afterPrefix(e.what()) + ")");
    }
    return fromJson(std::move(json), file.string());
}

Config Config::fromJson(nlohmann::json json, std::string fileName) {
    Config c;
    if (!json.is_object()) throw ConfigError(fileName + ": the top level must be an object");
    c.json_ = std::move(json);
    c.fileName_ = std::move(fileName);
    return c;
}

const nlohmann::json* Config::find(const std::string& path) const {
    const nlohmann::json* node = &json_;
    std::stringstream parts(path);
    std::string part, parent;
    while (std::getline(parts, part, '.')) {
        // `"window": 5` is a mistake in the file, not an absent window: falling back to the
        // defaults would hide it.
        if (!node->is_object()) fail(parent, "expected an object");
        parent += (parent.empty() ? "" : ".") + part;
        auto it = node->find(part);
        if (it == node->end()) return nullptr;
        node = &*it;
    }
    return node;
}

void Config::fail(const std::string& path, const std::string& what) const {
    throw ConfigError(fileName_ + ": " + path + ": " + what);
}

std::string Config::string(const std::string& path) const {
    const auto* v = find(path);
    if (!v) fail(path, "missing");
    if (!v->is_string()) fail(path, "expected a string");
    return v->get<std::string>();
}

std::string Config::string(const std::string& path, const std::string& fallback) const {
    return find(path) ? string(path) : fallback;
}

int Config::integer(const std::string& path) const {
    const auto* v = find(path);
    if (!v) fail(path, "missing");
    // Checked before the conversion: 1e10 or 2^64-1 would wrap to another int.
    const bool fits =
        v->is_number_integer() &&
        (v->is_number_unsigned() ? v->get<std::uint64_t>() <= std::numeric_limits<int>::max()
                                 : v->get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                       v->get<std::int64_t>() <= std::numeric_limits<int>::max());
    if (!fits) fail(path, "expected an integer");
    return v->get<int>();
}

int Config::integer(const std::string& path, int fallback) const {
    return find(path) ? integer(path) : fallback;
}

int Config::integerIn(const std::string& path, int fallback, int minimum, int maximum) const {
    const int v = integer(path, fallback);
    if (v < minimum || v > maximum)
        fail(path, "expected an integer from " + std::to_string(minimum) + " to " +
                       std::to_string(maximum) + ", got " + std::to_string(v));
    return v;
}

double Config::numberIn(const std::string& path, double fallback, double minimum,
                        double maximum) const {
    const auto* v = find(path);
    if (!v) return fallback;
    if (!v->is_number()) fail(path, "expected a number");
    const double d = v->get<double>();
    // Written so that NaN fails as well.
    if (!(d >= minimum && d <= maximum)) {
        std::ostringstream range;
        range << "expected a number from " << minimum << " to " << maximum << ", got " << d;
        fail(path, range.str());
    }
    return d;
}

}  // namespace parkade
