// The saved keys as save.db spells them. Tests and code use the names; this table is what keeps a
// renamed constant from quietly orphaning every player's progress.
#include <gtest/gtest.h>

#include <string_view>

#include "gamestate/SavedKeys.h"
#include "platform/core/Renderer.h"  // the one key the window reads itself

namespace parkade {
namespace {

TEST(SavedKeys, KeepTheSpellingOfExistingSaves) {
    const struct {
        std::string_view key;
        std::string_view stored;
    } cases[] = {
        {keys::LevelNbr, "LevelNbr"},
        {keys::UnlockLevel, "UnlockLevel"},
        {keys::SelectedCar, "SelectedCar"},
        {keys::CarColor, "CarColor"},
        {keys::reward, "reward"},
        {keys::startreward, "startreward"},
        {keys::GetReward, "GetReward"},
        {keys::HasChance, "HasChance"},
        {keys::IsNextLevel, "IsNextLevel"},
        {keys::Vibration, "Vibration"},
        {keys::firstInter, "firstInter"},
        {keys::xangle, "xangle"},
        {keys::StarsPrefix, "Stars"},
        {keys::BestTimePrefix, "BestTime"},
        {kGraphicsQualityKey, "GraphicsQuality"},
        {keys::GraphicsQualityAuto, "GraphicsQualityAuto"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.key, c.stored);
}

}  // namespace
}  // namespace parkade
