#pragma once
#include <stdexcept>

namespace parkade::services {

// A bad value in the stand-ins' configuration. The message names the file and the key path:
// "parkade.json: standins.prime.rewarded.fill: expected true or false".
class ConfigError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace parkade::services
