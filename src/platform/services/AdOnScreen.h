#pragma once
#include <cstdint>
#include <string>

namespace parkade::services {

// A full-screen ad being shown, for the window's overlay: the placement and the frame at whose
// end it closes by itself.
struct AdOnScreen {
    std::string placement;
    std::uint64_t closesAtFrame = 0;
};

}  // namespace parkade::services
