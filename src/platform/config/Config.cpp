#include "platform/config/Config.h"

#include <fstream>
#include <sstream>

namespace parkade {

Config Config::load(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw ConfigError(file.string() + ": cannot be opened");
    try {
        return fromJson(nlohmann::json::parse(in), file.string());
    } catch (const nlohmann::json::parse_error& e) {
        // The parser reports a byte offset; turn it into a line for the message.
        std::ifstream again(file);
        std::string text((std::istreambuf_iterator<char>(again)), {});
        const auto upto = std::min<std::size_t>(e.byte, text.size());
        const auto line = 1 + std::count(text.begin(), text.begin() + upto, '\n');
        std::string what = e.what();
        throw ConfigError(file.string() + ":" + std::to_string(line) + ": not valid JSON (" +
                          what.substr(what.find(':') + 2) + ")");
    }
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
    std::string part;
    while (std::getline(parts, part, '.')) {
        if (!node->is_object()) return nullptr;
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
    if (!v->is_number_integer()) fail(path, "expected an integer");
    return v->get<int>();
}

int Config::integer(const std::string& path, int fallback) const {
    return find(path) ? integer(path) : fallback;
}

}  // namespace parkade
