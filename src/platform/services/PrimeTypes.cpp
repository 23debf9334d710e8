/*
 * Turns banner positions and video outcomes into text, and reads outcome names back.
 */
#include "platform/services/PrimeTypes.h"

namespace parkade::services {

const char* adPositionName(AdPosition position) {
    switch (position) {
        case AdPosition::Top:
            return "Top";
        case AdPosition::Bottom:
            return "Bottom";
        case AdPosition::TopLeft:
            return "TopLeft";
        case AdPosition::TopRight:
            return "TopRight";
        case AdPosition::BottomLeft:
            return "BottomLeft";
        case AdPosition::BottomRight:
            return "BottomRight";
    }
    // Reached only by a value outside the enumerators, since each of them returns above.
    return "Top";
}

const char* primeOutcomeName(PrimeOutcome outcome) {
    return outcome == PrimeOutcome::Rewarded ? "rewarded" : "closed";
}

std::optional<PrimeOutcome> primeOutcomeFromName(std::string_view name) {
    // The match is exact and case-sensitive: "Rewarded" gives nullopt, which leaves the caller to
    // report the bad name.
    if (name == "rewarded") return PrimeOutcome::Rewarded;
    if (name == "closed") return PrimeOutcome::Closed;
    return std::nullopt;
}

}  // namespace parkade::services
