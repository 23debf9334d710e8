#pragma once
#include <vector>

#include "platform/core/Behaviour.h"

namespace parkade {

class AllAdsFunctions;

// The menu scene: main menu, exit dialog, level select with its lock overlays, loading screen.
// Works only in its start step and in the operations its buttons call.
class MenuManager : public Behaviour {
public:
    const char* className() const override { return "MenuManager"; }

    SceneObject* Menu = nullptr;
    SceneObject* Exit = nullptr;
    SceneObject* levels = nullptr;
    SceneObject* loading = nullptr;
    // Element i covers the button of level index i.
    std::vector<SceneObject*> levelsLock;

    void onStart() override;

    void showMainMenu();
    void play();
    void ExitBtn();
    void Yes();
    void No();
    void rateus();
    void moregames();
    void levelBack();
    void LoadLevel(int levelnbr);

    // How many overlays, counted from index 0, a start with this "UnlockLevel" opens.
    static int openLockCount(int unlockLevel, int lockCount);

private:
    AllAdsFunctions* ads() const;
    void screen(bool menu, bool exit, bool levelSelect);
    void openConfiguredLink(const char* key);
};

}  // namespace parkade
