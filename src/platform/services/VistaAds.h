#pragma once
#include <string>

#include "platform/services/VistaListener.h"

namespace parkade::services {

// Ad network Vista as the game sees it: only the calls the game makes.
class VistaAds {
public:
    // A second call does nothing.
    virtual void initialize(const std::string& gameId, bool testMode) = 0;
    virtual bool isInitialized() const = 0;
    // False before initialisation.
    virtual bool isReady(const std::string& placementId) const = 0;
    // Not ready: did-finish with Failed at the next frame. Before initialisation: did-error.
    virtual void show(const std::string& placementId) = 0;
    // Not owned; null silences the network.
    virtual void setListener(VistaListener* listener) = 0;

protected:
    ~VistaAds() = default;  // not owned through this view
};

}  // namespace parkade::services
