// The configuration loader on any file: ConfigError or a usable configuration whose lookups
// answer or refuse by key, never more. The file goes through the real loader, from disk.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/config/Config.h"
#include "platform/services/ConfigError.h"
#include "platform/services/StandInConfig.h"

namespace {
// The process id keeps fuzzers running side by side from overwriting each other's input, and the
// static fixes the path at the first call, so every input of one process reuses the same file.
std::filesystem::path scratchFile() {
    static const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                              ("parkade-fuzz-config-" + std::to_string(getpid()));
    return file;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto file = scratchFile();
    if (std::FILE* out = std::fopen(file.c_str(), "wb")) {
        std::fwrite(data, 1, size, out);
        std::fclose(out);
    }
    try {
        const parkade::Config config = parkade::Config::load(file);
        // Each lookup has its own try inside the loop, so a key that is refused does not keep the
        // following ones from being asked.
        for (const char* key : {"ads.prime.appId", "links.rateUs", "push.appId"}) try {
                config.string(key, "");
            } catch (const parkade::ConfigError&) {
            }
        for (const char* key : {"window.width", "window.height"}) try {
                config.integerIn(key, 720, 160, 16384);
            } catch (const parkade::ConfigError&) {
            }
        for (const char* key : {"window.adSeconds.prime", "window.adSeconds.vista"}) try {
                config.numberIn(key, 8, 0.5, 600);
            } catch (const parkade::ConfigError&) {
            }
        // The two ConfigError types live in different namespaces and need a handler each. Any
        // other exception leaves the function uncaught and ends the process, which is how the
        // fuzzer learns of a fault.
        parkade::services::standInConfigFromJson(config.json(), config.fileName());
    } catch (const parkade::ConfigError&) {
    } catch (const parkade::services::ConfigError&) {
    }
    std::filesystem::remove(file);
    return 0;
}
