/*
 * Runs the menu scene by switching between three panels, with `loading` handled apart from them.
 * The start step fills in absent saved keys, opens the lock overlays, then picks the level select
 * or the main menu from "IsNextLevel". Button operations switch panels from there, and LoadLevel
 * leaves for the garage after storing the chosen level. Ad calls are skipped when ads() gives
 * null.
 */
#include "menus/MenuManager.h"

#include <algorithm>
#include <string>

#include "ads/AllAdsFunctions.h"
#include "gamestate/GameFlags.h"
#include "gamestate/SavedKeys.h"
#include "gamestate/SceneIndex.h"
#include "platform/config/Config.h"
#include "platform/core/Device.h"
#include "platform/core/Engine.h"
#include "platform/store/SavedState.h"

namespace parkade {

namespace {}  // namespace

AllAdsFunctions* MenuManager::ads() const {
    return AllAdsFunctions::Instance(engine());
}

void MenuManager::screen(bool menu, bool exit, bool levelSelect) {
    setShown(Menu, menu);
    setShown(Exit, exit);
    setShown(levels, levelSelect);
}

// The highest open index is capped at the last overlay, then turned into a count. With five
// overlays, level 3 opens 4, level 9 opens 5 and a negative level opens none; with no overlays the
// result is 0.
int MenuManager::openLockCount(int unlockLevel, int lockCount) {
    if (unlockLevel < 0) return 0;
    return std::min(unlockLevel, lockCount - 1) + 1;
}

void MenuManager::onStart() {
    engine().setTimeScale(1.0f);

    SavedState& s = store();
    // The flag is set even if there was no ad object, so this branch is taken once per save.
    if (s.getInt(keys::firstInter) == 0) {
        if (auto* a = ads()) a->ShowInterstitail();
        s.setInt(keys::firstInter, 1);
    }
    // Only absent keys are written, so existing progress survives each start.
    for (std::string_view key : {keys::LevelNbr, keys::UnlockLevel, keys::IsNextLevel})
        if (!s.hasKey(key)) s.setInt(key, 0);

    // Overlays past "UnlockLevel" keep whatever the scene gave them (all shown).
    const int open =
        openLockCount(s.getInt(keys::UnlockLevel), static_cast<int>(levelsLock.size()));
    for (int i = 0; i < open; ++i) setShown(levelsLock[static_cast<std::size_t>(i)], false);

    if (s.getInt(keys::IsNextLevel) == 1) {
        // Back from a won level's home button: straight to the level select, no banners, and
        // `loading` is left as the scene has it.
        screen(false, false, true);
        log().info("enter");
        // One-shot: cleared here so the next start shows the main menu again.
        s.setInt(keys::IsNextLevel, 0);
        return;
    }
    showMainMenu();
    if (auto* a = ads()) {
        a->showbaraBanner();
        a->showNative();
    }
}

void MenuManager::showMainMenu() {
    screen(true, false, false);
    setShown(loading, false);
}

void MenuManager::play() {
    screen(false, false, true);
    if (auto* a = ads()) {
        a->hideNative();
        a->hideRectangle();
        a->showNative();
    }
}

void MenuManager::ExitBtn() {
    if (auto* a = ads()) a->showVistaPrimeInterstitialf();
    screen(false, true, false);
}

void MenuManager::Yes() {
    engine().quit();
}

void MenuManager::No() {
    if (auto* a = ads()) a->ShowInterstitail();
    screen(true, false, false);
}

void MenuManager::openConfiguredLink(const char* key) {
    const Platform& p = engine().platform();
    // Without a configuration or a device the button quietly does nothing.
    if (!p.config || !p.device) return;
    try {
        p.device->openLink(p.config->string(key));
    } catch (const ConfigError& e) {
        // A configuration error is logged and goes no further, so the menu keeps running.
        log().error(e.what());
    }
}

void MenuManager::rateus() {
    openConfiguredLink("links.rateUs");
}

void MenuManager::moregames() {
    openConfiguredLink("links.moreGames");
}

void MenuManager::levelBack() {
    screen(true, false, false);
    store().setInt(keys::IsNextLevel, 0);
}

void MenuManager::LoadLevel(int levelnbr) {
    if (auto* a = ads()) {
        a->hideNative();
        a->showRectangle();
    }
    setShown(loading, true);
    // `loading` is not one of the three panels, so it stays visible while they are hidden.
    screen(false, false, false);
    // The load happens on the next frame, so the writes below are in place before the garage
    // starts.
    engine().loadScene(kGarageScene);
    store().setInt(keys::LevelNbr, levelnbr);
    store().setInt(keys::HasChance, 0);
    CarPositionFlags::Ispoint1trger = false;
    CarPositionFlags::Ispoint2trger = false;
}

}  // namespace parkade
