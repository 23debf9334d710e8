#pragma once
#include <optional>
#include <string_view>

namespace parkade::services {

// Result of the analytics service's dependency check-and-fix.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdaterequired,
    UnavailableOther,
};

// The enumerator's own spelling ("UnavailableMissing"); the game logs it.
const char* dependencyStatusName(DependencyStatus status);
std::optional<DependencyStatus> dependencyStatusFromName(std::string_view name);

}  // namespace parkade::services
