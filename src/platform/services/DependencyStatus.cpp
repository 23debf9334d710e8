/*
 * Translates dependency statuses to names and back by searching one shared table, so both
 * directions agree on the spelling.
 */
#include "platform/services/DependencyStatus.h"

#include <array>
#include <utility>

namespace parkade::services {

namespace {

// A new enumerator needs a row here and a larger array size; without its row it would be reported
// as "UnavailableOther".
constexpr std::array<std::pair<DependencyStatus, const char*>, 8> kNames{{
    {DependencyStatus::Available, "Available"},
    {DependencyStatus::UnavailableDisabled, "UnavailableDisabled"},
    {DependencyStatus::UnavailableInvalid, "UnavailableInvalid"},
    {DependencyStatus::UnavailableMissing, "UnavailableMissing"},
    {DependencyStatus::UnavailablePermission, "UnavailablePermission"},
    {DependencyStatus::UnavailableUpdating, "UnavailableUpdating"},
    {DependencyStatus::UnavailableUpdaterequired, "UnavailableUpdaterequired"},
    {DependencyStatus::UnavailableOther, "UnavailableOther"},
}};

}  // namespace

const char* dependencyStatusName(DependencyStatus status) {
    for (const auto& [value, name] : kNames)
        if (value == status) return name;
    return "UnavailableOther";
}

// The match is exact and case-sensitive: "Available" is found, while "available" or an empty name
// gives nullopt, leaving the caller to decide.
std::optional<DependencyStatus> dependencyStatusFromName(std::string_view name) {
    for (const auto& [value, text] : kNames)
        if (name == text) return value;
    return std::nullopt;
}

}  // namespace parkade::services
