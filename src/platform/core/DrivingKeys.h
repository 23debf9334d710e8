#pragma once
#include <string>
#include <vector>

namespace parkade {

// The keyboard's driving keys by action, as lower-case key names ("up", "w", "space", "l"): the
// window's keyboard reads forward, reverse and brake with them and names the steering keys it
// sees held; the driving controls ramp whichever steering keys these name.
struct DrivingKeys {
    std::vector<std::string> forward{"up", "w"};
    std::vector<std::string> reverse{"down", "s"};
    std::vector<std::string> left{"left", "a"};
    std::vector<std::string> right{"right", "d"};
    std::vector<std::string> brake{"space"};
};

}  // namespace parkade
