#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "platform/services/AdOnScreen.h"
#include "platform/services/VistaListener.h"

namespace parkade::services {

// What scenarios and tests do to the Vista stand-in, apart from the game's own calls. Placements:
// "rewardedVideo" and "default"; an unknown one throws std::invalid_argument.
class VistaControls {
public:
    virtual void setReady(const std::string& placementId, bool ready) = 0;
    virtual void setOutcome(ShowResult outcome) = 0;  // for shows from now on
    virtual void setThrows(bool throws) = 0;  // while on, isReady and show throw AdNetworkError
    virtual void setAdLength(AdLength length) = 0;  // for shows from now on
    // The player skipped (or closed) the video on screen: it finishes now as skipped. False when
    // nothing is shown.
    virtual bool skipShown() = 0;

    // Placements actually shown (ready at the show), since the last resetCounters().
    virtual int shows(const std::string& placementId) const = 0;
    virtual void resetCounters() = 0;
    // Calls the game made, in order ("initialize game false", "show rewardedVideo"): the first
    // kKeptCalls of them, so a long session does not grow.
    virtual const std::vector<std::string>& calls() const = 0;
    static constexpr std::size_t kKeptCalls = 1024;

protected:
    ~VistaControls() = default;  // not owned through this view
};

}  // namespace parkade::services
