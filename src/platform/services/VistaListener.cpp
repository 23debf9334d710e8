/*
 * Turns show results into lower-case names and back; the reverse lookup compares against the same
 * names, so the spellings live in one place.
 */
#include "platform/services/VistaListener.h"

namespace parkade::services {

const char* showResultName(ShowResult result) {
    switch (result) {
        case ShowResult::Failed:
            return "failed";
        case ShowResult::Skipped:
            return "skipped";
        case ShowResult::Finished:
            return "finished";
    }
    return "failed";
}

std::optional<ShowResult> showResultFromName(std::string_view name) {
    for (ShowResult r : {ShowResult::Failed, ShowResult::Skipped, ShowResult::Finished})
        if (name == showResultName(r)) return r;
    // Matching is exact: "Finished" finds nothing.
    return std::nullopt;
}

}  // namespace parkade::services
