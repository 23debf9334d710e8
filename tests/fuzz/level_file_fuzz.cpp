// The level file's reader on any bytes: it refuses with LevelDataError or accepts, never more.
#include <cstdint>
#include <string>

#include "game/LevelData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    try {
        parkade::parseLevels(input, "levels.json");
    } catch (const parkade::LevelDataError&) {
    }
    // The same bytes as every one of the 151 layouts, so the per-level checks are reached.
    std::string document = "{\"levels\": [";
    for (int i = 0; i < parkade::kLevelCount; ++i) document += (i ? "," : "") + input;
    document += "]}";
    try {
        parkade::parseLevels(document, "levels.json");
    } catch (const parkade::LevelDataError&) {
    }
    return 0;
}
