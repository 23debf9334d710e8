#pragma once
#include <stdexcept>

namespace parkade::services {

// What an ad network's call raises when the stand-in is set to throw; the game catches and logs it.
class AdNetworkError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace parkade::services
