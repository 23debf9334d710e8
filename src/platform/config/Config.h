#pragma once
#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace parkade {

struct ConfigError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The game's configuration file (data/config/parkade.json or --config): ad unit identifiers,
// store links, stand-in behaviour, window size. Lookups name the file and the key on error.
class Config {
public:
    Config() = default;
    static Config load(const std::filesystem::path& file);  // throws ConfigError
    static Config fromJson(nlohmann::json json, std::string fileName);

    // "ads.prime.appId": a dotted path. Missing or of the wrong type throws ConfigError.
    std::string string(const std::string& path) const;
    int integer(const std::string& path) const;
    // Optional values fall back to `fallback` when absent; a wrong type still throws.
    std::string string(const std::string& path, const std::string& fallback) const;
    int integer(const std::string& path, int fallback) const;
    // An optional integer that must lie in [minimum, maximum]; outside it throws ConfigError.
    int integerIn(const std::string& path, int fallback, int minimum, int maximum) const;
    // An optional number (whole or not) that must lie in [minimum, maximum].
    double numberIn(const std::string& path, double fallback, double minimum, double maximum) const;
    // Null when the key is absent; a key on the way that is not an object throws ConfigError.
    const nlohmann::json* find(const std::string& path) const;
    const nlohmann::json& json() const { return json_; }
    const std::string& fileName() const { return fileName_; }

private:
    [[noreturn]] void fail(const std::string& path, const std::string& what) const;

    nlohmann::json json_ = nlohmann::json::object();
    std::string fileName_ = "(built-in)";
};

}  // namespace parkade
