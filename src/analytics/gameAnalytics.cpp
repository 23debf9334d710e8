#include "analytics/gameAnalytics.h"

#include "gamestate/SavedKeys.h"
#include "platform/core/Engine.h"
#include "platform/services/AnalyticsService.h"
#include "platform/store/SavedState.h"

namespace parkade {

namespace {

constexpr int kLastLevel = 150;  // level indices are 0 to 150; the player sees index + 1

// Level events are the player's level number after a prefix.
std::optional<std::string> levelEvent(int levelIndex, const char* prefix) {
    if (levelIndex < 0 || levelIndex > kLastLevel) return std::nullopt;
    return prefix + std::to_string(levelIndex + 1);
}

}  // namespace

gameAnalytics::~gameAnalytics() {
    if (instance == this) instance = nullptr;
}

void gameAnalytics::onCreate() {
    instance = this;
}

void gameAnalytics::onDestruction() {
    if (instance == this) instance = nullptr;
}

std::optional<std::string> gameAnalytics::winEventName(int levelIndex) {
    // Two win events were named differently from the rest, and stay so.
    if (levelIndex == 128) return "parkinggame_lvlcomp129";
    if (levelIndex == 145) return "parkinggame_lvlcomp146";
    return levelEvent(levelIndex, "lvlcomp");
}

std::optional<std::string> gameAnalytics::loseEventName(int levelIndex) {
    return levelEvent(levelIndex, "lvllose");
}

std::optional<std::string> gameAnalytics::buttonEventName(const std::string& buttonName) {
    if (buttonName == "play") return "playbtn";
    if (buttonName == "rewardc") return "rewardcash";
    if (buttonName == "rewardr") return "rewardresume";
    if (buttonName == "rewards") return "rewardskip";
    return std::nullopt;
}

void gameAnalytics::allbtns(const std::string& buttonName) {
    const auto event = buttonEventName(buttonName);
    if (!event) return;
    if (buttonName == "play") log().info("when play button is clicked");
    send(*event);
}

void gameAnalytics::levelstart() {}

// "LevelNbr" is still the level just won or lost: the win sequence advances it only later.
void gameAnalytics::levelwin() {
    if (const auto event = winEventName(store().getInt(keys::LevelNbr))) send(*event);
}

void gameAnalytics::levelloose() {
    if (const auto event = loseEventName(store().getInt(keys::LevelNbr))) send(*event);
}

void gameAnalytics::levelsbtns(int /*lev*/) {}

void gameAnalytics::send(const std::string& event) {
    if (auto* analytics = engine().platform().analytics) analytics->logEvent(event);
}

void gameAnalytics::describe(Registry& r) {
    using G = gameAnalytics;
    const std::string c = "gameAnalytics";
    r.operation(c, "allbtns", &G::allbtns);
    r.operation(c, "levelstart", &G::levelstart);
    r.operation(c, "levelwin", &G::levelwin);
    r.operation(c, "levelloose", &G::levelloose);
    r.operation(c, "levelsbtns", &G::levelsbtns);
}

}  // namespace parkade
