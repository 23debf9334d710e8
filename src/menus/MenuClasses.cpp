/*
 * Publishes the menu behaviours to the registry by name, pairing strings with pointers to their
 * public methods and data members. One entry point passes the same registry to a helper per class,
 * and each helper repeats its class name as the key for its entries. Nothing here creates or runs
 * a menu object.
 */
#include "menus/MenuClasses.h"

#include "analytics/gameAnalytics.h"
#include "menus/BuyConfirm.h"
#include "menus/CarSelection.h"
#include "menus/LevelPager.h"
#include "menus/MenuManager.h"
#include "platform/core/Registry.h"

namespace parkade {

namespace {

// The strings are separate from the C++ identifiers, so renaming a method here leaves its
// registered name unchanged. Overloading one of these methods would make its plain member pointer
// ambiguous. LoadLevel is the one operation here that takes an argument, an int, and levelsLock is
// the one field holding a list rather than a single object.
void registerMenuManager(Registry& r) {
    const char* c = "MenuManager";
    r.operation(c, "showMainMenu", &MenuManager::showMainMenu);
    r.operation(c, "play", &MenuManager::play);
    r.operation(c, "ExitBtn", &MenuManager::ExitBtn);
    r.operation(c, "Yes", &MenuManager::Yes);
    r.operation(c, "No", &MenuManager::No);
    r.operation(c, "rateus", &MenuManager::rateus);
    r.operation(c, "moregames", &MenuManager::moregames);
    r.operation(c, "levelBack", &MenuManager::levelBack);
    r.operation(c, "LoadLevel", &MenuManager::LoadLevel);
    r.field(c, "Menu", &MenuManager::Menu);
    r.field(c, "Exit", &MenuManager::Exit);
    r.field(c, "levels", &MenuManager::levels);
    r.field(c, "loading", &MenuManager::loading);
    r.field(c, "levelsLock", &MenuManager::levelsLock);
}

// Only the object references are registered as fields; the numeric settings such as pageCount and
// pageHeight get no entry here. showPage takes a page index, while the other two operations take
// nothing.
void registerLevelPager(Registry& r) {
    const char* c = "LevelPager";
    r.operation(c, "nextPage", &LevelPager::nextPage);
    r.operation(c, "previousPage", &LevelPager::previousPage);
    r.operation(c, "showPage", &LevelPager::showPage);
    r.field(c, "grid", &LevelPager::grid);
    r.field(c, "previousButton", &LevelPager::previousButton);
    r.field(c, "nextButton", &LevelPager::nextButton);
    r.field(c, "pageLabel", &LevelPager::pageLabel);
}

// The flags GiveCash and poor are registered with the other game flags.
void registerCarSelection(Registry& r) {
    const char* c = "CarSelection";
    r.operation(c, "leftButton", &CarSelection::leftButton);
    r.operation(c, "RightButton", &CarSelection::RightButton);
    r.operation(c, "carselection", &CarSelection::carselection);
    r.operation(c, "purchase", &CarSelection::purchase);
    r.operation(c, "SelectCarButton", &CarSelection::SelectCarButton);
    r.operation(c, "RewardCash", &CarSelection::RewardCash);
    r.operation(c, "RewardCashOrgf", &CarSelection::RewardCashOrgf);
    r.operation(c, "cancelnotenoughRewardf", &CarSelection::cancelnotenoughRewardf);
    r.operation(c, "cancelnotenough", &CarSelection::cancelnotenough);
    r.operation(c, "backbtn", &CarSelection::backbtn);
    r.field(c, "newCarRewardPanel", &CarSelection::newCarRewardPanel);
    r.field(c, "car", &CarSelection::car);
    r.field(c, "lock1", &CarSelection::lock1);
    r.field(c, "lock2", &CarSelection::lock2);
    r.field(c, "lock3", &CarSelection::lock3);
    r.field(c, "buy1", &CarSelection::buy1);
    r.field(c, "buy2", &CarSelection::buy2);
    r.field(c, "buy3", &CarSelection::buy3);
    r.field(c, "selectbtn", &CarSelection::selectbtn);
    r.field(c, "Left", &CarSelection::Left);
    r.field(c, "Right", &CarSelection::Right);
    r.field(c, "loading", &CarSelection::loading);
    r.field(c, "notenough_money", &CarSelection::notenough_money);
    r.field(c, "poorpanel", &CarSelection::poorpanel);
    r.field(c, "cash", &CarSelection::cash);
}

// The key must be the same in all five calls, which is why it is held in one local.
void registerBuyConfirm(Registry& r) {
    const char* c = "BuyConfirm";
    r.operation(c, "ask", &BuyConfirm::ask);
    r.operation(c, "yes", &BuyConfirm::yes);
    r.operation(c, "no", &BuyConfirm::no);
    r.field(c, "panel", &BuyConfirm::panel);
    r.field(c, "question", &BuyConfirm::question);
}

}  // namespace

// A further menu class needs its own helper and a call here, since a helper in the unnamed
// namespace can't be reached from another source file.
void registerMenuClasses(Registry& registry) {
    gameAnalytics::describe(registry);
    registerMenuManager(registry);
    registerLevelPager(registry);
    registerCarSelection(registry);
    registerBuyConfirm(registry);
}

}  // namespace parkade
