// The scenario parser on any text: lines with words or a ScenarioSyntaxError, never more.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/ScenarioScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        int previous = 0;
        for (const auto& line : parkade::parseScenario(text, "fuzz.scn")) {
            // Lines come in order and none is empty: the runner relies on both.
            if (line.number <= previous || line.words.empty()) std::abort();
            previous = line.number;
        }
    } catch (const parkade::ScenarioSyntaxError&) {
    }
    return 0;
}
