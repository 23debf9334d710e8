#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/services/ConfigError.h"
#include "platform/services/StandInConfig.h"

namespace parkade::services {
namespace {

using nlohmann::json;

TEST(StandInConfig, MissingObjectGivesTheDefaults) {
    // The document holds only a key that has nothing to do with these settings. Such keys are
    // accepted at the top level, while inside standins an unknown key is an error.
    const auto config =
        standInConfigFromJson(json::parse(R"({"window": {"width": 1280}})"), "parkade.json");
    // Goes through pointers so that the four placements share the same checks without being
    // copied.
    for (const auto* p : {&config.prime.interstitial0, &config.prime.interstitial1,
                          &config.prime.rewarded, &config.prime.banner}) {
        EXPECT_TRUE(p->fill);
        EXPECT_EQ(p->latencyFrames, 1);
    }
    EXPECT_EQ(config.prime.outcome, PrimeOutcome::Rewarded);
    // The frame numbers in the Prime tests rest on these defaults: with latency 1 a load called in
    // frame 1 completes at 2, and with a length of 2 an ad shown in frame 4 closes at 6.
    EXPECT_EQ(config.prime.closeAfterFrames, 2);
    EXPECT_FALSE(config.prime.throws);
    EXPECT_TRUE(config.vista.rewardedVideo.ready);
    EXPECT_TRUE(config.vista.defaultPlacement.ready);
    EXPECT_EQ(config.vista.outcome, ShowResult::Finished);
    EXPECT_EQ(config.vista.closeAfterFrames, 2);
    EXPECT_FALSE(config.vista.throws);
    EXPECT_EQ(config.analytics.dependencyStatus, DependencyStatus::Available);
    EXPECT_EQ(config.messaging.token, "stand-in-token");
    EXPECT_EQ(config.messaging.tokenDelayFrames, 1);
}

TEST(StandInConfig, ReadsEveryKeyAndKeepsDefaultsForTheRest) {
    // Several objects are given only in part, to show that defaults apply key by key:
    // interstitial1 sets its fill but no latency, and interstitial0 is left out altogether.
    const auto config = standInConfigFromJson(json::parse(R"({"standins": {
        "prime": {"interstitial1": {"fill": false}, "rewarded": {"latencyFrames": 5},
                  "banner": {"fill": false, "latencyFrames": 0},
                  "outcome": "closed", "closeAfterFrames": 4, "closeAfterSeconds": 8,
                  "throws": true},
        "vista": {"default": {"ready": false}, "outcome": "skipped", "closeAfterFrames": 1,
                  "throws": true},
        "analytics": {"dependencyStatus": "UnavailableUpdating"},
        "messaging": {"token": "", "tokenDelayFrames": 0}}})"),
                                              "parkade.json");
    EXPECT_TRUE(config.prime.interstitial0.fill);
    EXPECT_FALSE(config.prime.interstitial1.fill);
    // Naming a placement must not reset the keys it leaves out; the latency stays at 1.
    EXPECT_EQ(config.prime.interstitial1.latencyFrames, 1);
    EXPECT_EQ(config.prime.rewarded.latencyFrames, 5);
    EXPECT_FALSE(config.prime.banner.fill);
    EXPECT_EQ(config.prime.banner.latencyFrames, 0);
    EXPECT_EQ(config.prime.outcome, PrimeOutcome::Closed);
    EXPECT_EQ(config.prime.closeAfterFrames, 4);
    // Written as the whole number 8 in the document and read as a double; the table below shows
    // that the text "8" is refused.
    EXPECT_EQ(config.prime.closeAfterSeconds, 8.0);
    EXPECT_EQ(config.vista.closeAfterSeconds, 0.0) << "absent: counted in frames";
    EXPECT_TRUE(config.prime.throws);
    EXPECT_TRUE(config.vista.rewardedVideo.ready);
    // The key is called default in the document, a reserved word in C++, so the field has a longer
    // name.
    EXPECT_FALSE(config.vista.defaultPlacement.ready);
    EXPECT_EQ(config.vista.outcome, ShowResult::Skipped);
    EXPECT_EQ(config.vista.closeAfterFrames, 1);
    EXPECT_TRUE(config.vista.throws);
    EXPECT_EQ(config.analytics.dependencyStatus, DependencyStatus::UnavailableUpdating);
    EXPECT_EQ(config.messaging.token, "");
    // A delay of 0 frames is allowed, as is a latency of 0, while closeAfterFrames has to be at
    // least 1.
    EXPECT_EQ(config.messaging.tokenDelayFrames, 0);
}

struct BadInput {
    // Has to be well-formed JSON, since the test parses it before the part that expects an error.
    const char* document;
    // The complete message: the file, the dotted path to the key, then what was expected there.
    const char* message;
};

// Makes GoogleTest describe a case by its document instead of by two raw pointers.
void PrintTo(const BadInput& c, std::ostream* os) {
    *os << c.document;
}

class StandInConfigBadInput : public ::testing::TestWithParam<BadInput> {};

TEST_P(StandInConfigBadInput, ThrowsNamingTheFileAndKey) {
    // Parsed outside the try block, so a slip in the table's own JSON fails as a parse error and
    // is not taken for a rejected setting.
    const json document = json::parse(GetParam().document);
    try {
        // Only ConfigError is caught below; an exception of another type escapes and fails the
        // test. FAIL() on the next line records the failure and returns, so it does not end up in
        // the catch block.
        standInConfigFromJson(document, "parkade.json");
        FAIL() << "accepted " << GetParam().document;
    } catch (const ConfigError& e) {
        // Compares the characters; EXPECT_EQ on two C strings would compare their addresses.
        EXPECT_STREQ(e.what(), GetParam().message);
    }
}

// The rows cover wrong types, values out of range, unknown names and unknown keys. null counts as
// a wrong type, not as an absent key. 99999999999 does not fit in 32 bits and must be refused, not
// wrapped round. The outcome finished belongs to vista and is an error for prime. The rows for
// unknown keys and names list the accepted ones in order, so adding a key or an enumerator means
// changing those texts too.
INSTANTIATE_TEST_SUITE_P(
    Table, StandInConfigBadInput,
    ::testing::Values(
        BadInput{R"([1])", "parkade.json: expected an object at the top level"},
        BadInput{R"({"standins": true})", "parkade.json: standins: expected an object"},
        BadInput{R"({"standins": {"prime": {"rewarded": {"fill": "yes"}}}})",
                 "parkade.json: standins.prime.rewarded.fill: expected true or false"},
        BadInput{R"({"standins": {"prime": {"interstitial0": {"latencyFrames": -1}}}})",
                 "parkade.json: standins.prime.interstitial0.latencyFrames: expected a whole "
                 "number of frames >= 0"},
        BadInput{R"({"standins": {"prime": {"interstitial1": {"latencyFrames": 1.5}}}})",
                 "parkade.json: standins.prime.interstitial1.latencyFrames: expected a whole "
                 "number of frames >= 0"},
        BadInput{R"({"standins": {"prime": {"closeAfterFrames": 0}}})",
                 "parkade.json: standins.prime.closeAfterFrames: expected a whole number of "
                 "frames >= 1"},
        BadInput{R"({"standins": {"prime": {"outcome": "finished"}}})",
                 "parkade.json: standins.prime.outcome: expected one of rewarded, closed"},
        BadInput{R"({"standins": {"prime": {"banner": 3}}})",
                 "parkade.json: standins.prime.banner: expected an object"},
        BadInput{R"({"standins": {"prime": {"rewardd": {}}}})",
                 "parkade.json: standins.prime.rewardd: unknown key (expected one of "
                 "interstitial0, interstitial1, rewarded, banner, outcome, closeAfterFrames, "
                 "closeAfterSeconds, throws)"},
        BadInput{R"({"standins": {"vista": {"closeAfterSeconds": 0}}})",
                 "parkade.json: standins.vista.closeAfterSeconds: expected a number of seconds "
                 "above 0 and at most 3600"},
        BadInput{R"({"standins": {"prime": {"closeAfterSeconds": "8"}}})",
                 "parkade.json: standins.prime.closeAfterSeconds: expected a number of seconds "
                 "above 0 and at most 3600"},
        BadInput{R"({"standins": {"vista": {"default": {"ready": 1}}}})",
                 "parkade.json: standins.vista.default.ready: expected true or false"},
        BadInput{R"({"standins": {"vista": {"outcome": 2}}})",
                 "parkade.json: standins.vista.outcome: expected one of finished, skipped, "
                 "failed"},
        BadInput{R"({"standins": {"vista": {"throws": null}}})",
                 "parkade.json: standins.vista.throws: expected true or false"},
        BadInput{R"({"standins": {"analytics": {"dependencyStatus": "Missing"}}})",
                 "parkade.json: standins.analytics.dependencyStatus: expected one of Available, "
                 "UnavailableDisabled, UnavailableInvalid, UnavailableMissing, "
                 "UnavailablePermission, UnavailableUpdating, UnavailableUpdaterequired, "
                 "UnavailableOther"},
        BadInput{R"({"standins": {"messaging": {"token": 5}}})",
                 "parkade.json: standins.messaging.token: expected a text"},
        BadInput{R"({"standins": {"messaging": {"tokenDelayFrames": 99999999999}}})",
                 "parkade.json: standins.messaging.tokenDelayFrames: expected a whole number of "
                 "frames >= 0"},
        BadInput{R"({"standins": {"push": {}}})",
                 "parkade.json: standins.push: unknown key (expected one of prime, vista, "
                 "analytics, messaging)"}));

}  // namespace
}  // namespace parkade::services
