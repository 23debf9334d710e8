/*
 * Turns the "standins" object of a parsed JSON document into a StandInConfig. Reading starts from
 * a struct holding the defaults; a section's reader first checks that the value is an object with
 * known keys, then overwrites the fields whose keys are present. A Where travels down beside the
 * values and grows by one key per level, so a bad value is reported by file and dotted path. The
 * first problem throws and ends the reading, and the caller gets no half-filled result.
 */
#include "platform/services/StandInConfig.h"

#include <climits>
#include <initializer_list>
#include <nlohmann/json.hpp>

#include "platform/services/ConfigError.h"

namespace parkade::services {

namespace {

using nlohmann::json;

// Where a value sits, for messages: the file and the dotted key path.
struct Where {
    // A reference, not a copy: the name passed to standInConfigFromJson outlives the Where objects
    // made during that call.
    const std::string& file;
    std::string path;

    // Returns a longer copy and leaves this one as it was, so siblings can share a parent:
    // "standins" / "prime" / "outcome" gives standins.prime.outcome.
    Where operator/(const std::string& key) const { return {file, path + "." + key}; }
    // Leaves by the throw, which lets the readers use the value straight after their check without
    // a return.
    [[noreturn]] void fail(const std::string& what) const {
        throw ConfigError(file + ": " + path + ": " + what);
    }
};

std::string joined(std::initializer_list<const char*> names) {
    std::string text;
    for (const char* name : names) text += (text.empty() ? "" : ", ") + std::string(name);
    return text;
}

// Checks that `value` is an object whose keys are all known. Returns false when absent.
bool checkObject(const json* value, const Where& at, std::initializer_list<const char*> keys) {
    // A null pointer means the key is missing and the defaults stand. A JSON null is a value that
    // is present, so it fails the next test.
    if (!value) return false;
    if (!value->is_object()) at.fail("expected an object");
    for (const auto& item : value->items()) {
        bool known = false;
        for (const char* key : keys) known = known || item.key() == key;
        // A misspelt key would otherwise leave its default in force unnoticed. With "fil" under
        // banner the path reads standins.prime.banner.fil.
        if (!known) (at / item.key()).fail("unknown key (expected one of " + joined(keys) + ")");
    }
    return true;
}

const json* member(const json& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

void readBool(const json& object, const char* key, const Where& at, bool& out) {
    const json* value = member(object, key);
    if (!value) return;
    if (!value->is_boolean()) (at / key).fail("expected true or false");
    out = value->get<bool>();
}

void readFrames(const json& object, const char* key, const Where& at, int minimum, int& out) {
    const json* value = member(object, key);
    if (!value) return;
    const bool whole = value->is_number_integer();
    // The type test has to come first, since get throws the JSON library's own error on a text.
    // 2.0 is refused as a floating-point number, and the upper bound keeps the later get<int> from
    // narrowing.
    if (!whole || value->get<long long>() < minimum || value->get<long long>() > INT_MAX)
        (at / key).fail("expected a whole number of frames >= " + std::to_string(minimum));
    out = value->get<int>();
}

void readSeconds(const json& object, const char* key, const Where& at, double& out) {
    const json* value = member(object, key);
    if (!value) return;
    // An explicit 0 is refused although 0 is the field's default; to count in frames, leave the
    // key out.
    if (!value->is_number() || !(value->get<double>() > 0) || value->get<double>() > 3600)
        (at / key).fail("expected a number of seconds above 0 and at most 3600");
    out = value->get<double>();
}

void readText(const json& object, const char* key, const Where& at, std::string& out) {
    const json* value = member(object, key);
    if (!value) return;
    if (!value->is_string()) (at / key).fail("expected a text");
    out = value->get<std::string>();
}

// A text naming one of an enumeration's values; `parse` maps the text to the value.
template <class T, class Parse>
void readChoice(const json& object, const char* key, const Where& at,
                std::initializer_list<const char*> names, Parse parse, T& out) {
    const json* value = member(object, key);
    if (!value) return;
    // A value that is not a text takes the same way out as an unknown name. The parser alone
    // decides what is accepted; names merely feeds the message, so the two must be kept in step.
    auto parsed = value->is_string() ? parse(value->get<std::string>()) : std::nullopt;
    if (!parsed) (at / key).fail("expected one of " + joined(names));
    out = *parsed;
}

void readPrimePlacement(const json& prime, const char* key, const Where& at,
                        PrimePlacementStandIn& out) {
    const json* value = member(prime, key);
    if (!checkObject(value, at / key, {"fill", "latencyFrames"})) return;
    readBool(*value, "fill", at / key, out.fill);
    readFrames(*value, "latencyFrames", at / key, 0, out.latencyFrames);
}

void readPrime(const json* value, const Where& at, PrimeStandIn& out) {
    // A new setting needs its key in this list as well as a reader below, or the check rejects it
    // first.
    if (!checkObject(value, at,
                     {"interstitial0", "interstitial1", "rewarded", "banner", "outcome",
                      "closeAfterFrames", "closeAfterSeconds", "throws"}))
        return;
    readPrimePlacement(*value, "interstitial0", at, out.interstitial0);
    readPrimePlacement(*value, "interstitial1", at, out.interstitial1);
    readPrimePlacement(*value, "rewarded", at, out.rewarded);
    readPrimePlacement(*value, "banner", at, out.banner);
    readChoice(*value, "outcome", at, {"rewarded", "closed"}, primeOutcomeFromName, out.outcome);
    // The minimum of 1 keeps an ad from being due to close in the frame of its show.
    readFrames(*value, "closeAfterFrames", at, 1, out.closeAfterFrames);
    readSeconds(*value, "closeAfterSeconds", at, out.closeAfterSeconds);
    readBool(*value, "throws", at, out.throws);
}

void readVistaPlacement(const json& vista, const char* key, const Where& at,
                        VistaPlacementStandIn& out) {
    const json* value = member(vista, key);
    if (!checkObject(value, at / key, {"ready"})) return;
    readBool(*value, "ready", at / key, out.ready);
}

void readVista(const json* value, const Where& at, VistaStandIn& out) {
    if (!checkObject(value, at,
                     {"rewardedVideo", "default", "outcome", "closeAfterFrames",
                      "closeAfterSeconds", "throws"}))
        return;
    readVistaPlacement(*value, "rewardedVideo", at, out.rewardedVideo);
    readVistaPlacement(*value, "default", at, out.defaultPlacement);
    readChoice(*value, "outcome", at, {"finished", "skipped", "failed"}, showResultFromName,
               out.outcome);
    readFrames(*value, "closeAfterFrames", at, 1, out.closeAfterFrames);
    readSeconds(*value, "closeAfterSeconds", at, out.closeAfterSeconds);
    readBool(*value, "throws", at, out.throws);
}

void readAnalytics(const json* value, const Where& at, AnalyticsStandIn& out) {
    if (!checkObject(value, at, {"dependencyStatus"})) return;
    readChoice(*value, "dependencyStatus", at,
               {"Available", "UnavailableDisabled", "UnavailableInvalid", "UnavailableMissing",
                "UnavailablePermission", "UnavailableUpdating", "UnavailableUpdaterequired",
                "UnavailableOther"},
               dependencyStatusFromName, out.dependencyStatus);
}

void readMessaging(const json* value, const Where& at, MessagingStandIn& out) {
    if (!checkObject(value, at, {"token", "tokenDelayFrames"})) return;
    readText(*value, "token", at, out.token);
    readFrames(*value, "tokenDelayFrames", at, 0, out.tokenDelayFrames);
}

}  // namespace

StandInConfig standInConfigFromJson(const json& config, const std::string& fileName) {
    if (!config.is_object()) throw ConfigError(fileName + ": expected an object at the top level");
    StandInConfig out;
    const Where at{fileName, "standins"};
    const json* standins = member(config, "standins");
    // Without the section the defaults go back as they are. Unknown keys are checked from here
    // down; other top-level keys of the document are left alone.
    if (!checkObject(standins, at, {"prime", "vista", "analytics", "messaging"})) return out;
    readPrime(member(*standins, "prime"), at / "prime", out.prime);
    readVista(member(*standins, "vista"), at / "vista", out.vista);
    readAnalytics(member(*standins, "analytics"), at / "analytics", out.analytics);
    readMessaging(member(*standins, "messaging"), at / "messaging", out.messaging);
    return out;
}

}  // namespace parkade::services
