#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace parkade::services {

// How a shown Vista placement ended.
enum class ShowResult { Failed, Skipped, Finished };

const char* showResultName(ShowResult result);  // "failed", "skipped", "finished"
std::optional<ShowResult> showResultFromName(std::string_view name);

// Ad network Vista's listener. Vista calls it on the main thread from VistaNetwork::onFrame, so
// implementations may touch game state directly. The operation names are the game's own.
class VistaListener {
public:
    virtual ~VistaListener() = default;
    virtual void OnVistaAdsReady(const std::string& placementId) = 0;
    virtual void OnVistaAdsDidError(const std::string& message) = 0;
    virtual void OnVistaAdsDidStart(const std::string& placementId) = 0;
    virtual void OnVistaAdsDidFinish(const std::string& placementId, ShowResult result) = 0;
};

}  // namespace parkade::services
