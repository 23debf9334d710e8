#pragma once
#include <optional>
#include <string_view>

namespace parkade::services {

// Ad network Prime's request: the game asks without targeting, keywords or extras.
struct AdRequest {};

// A banner's size in the network's density-independent points.
struct AdSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const AdSize&, const AdSize&) = default;
};

// The screen corner or edge the network pins a banner view to.
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight };

// How a shown Prime rewarded video ends: watched to the reward, or closed early without one.
enum class PrimeOutcome { Rewarded, Closed };

const char* adPositionName(AdPosition position);
const char* primeOutcomeName(PrimeOutcome outcome);  // "rewarded", "closed"
std::optional<PrimeOutcome> primeOutcomeFromName(std::string_view name);

}  // namespace parkade::services
