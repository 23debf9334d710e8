#pragma once
#include <array>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/DrivingKeys.h"

namespace parkade {

class SavedState;

// The keys page of the settings: one button per driving action shows its key; pressing it waits
// for the next key, which becomes that action's key (kept in the saved state); reset brings back
// the usual keys. Escape, F3, F11 and M keep their own jobs and cannot be taken.
class KeyBindings : public Behaviour {
public:
    const char* className() const override { return "KeyBindings"; }

    enum Action { Forward, Reverse, Left, Right, Brake, kActions };
    std::array<SceneObject*, kActions> buttons{};  // each a ui::Button, in Action order
    SceneObject* panel = nullptr;

    void onFrame() override;

    void Choose(int action);  // from the action's button: the next key pressed is its key
    void ResetKeys();
    void Open();
    void Close();

    // The keys saved, each action's saved key in place of its usual ones.
    static DrivingKeys fromStore(const SavedState& store);
    static const char* savedKey(int action);  // "KeyForward", ...
    static bool reserved(const std::string& key);

private:
    // Whether the captions already say what the saved keys and waiting_ would make them.
    bool captionsCurrent(const std::array<std::string, kActions>& saved) const;

    int waiting_ = -1;  // the action waiting for its key
    // What the captions were last made from, and what they were set to.
    std::array<std::string, kActions> captionKeys_;
    std::array<std::string, kActions> captions_;
    int captionWaiting_ = -2;
};

}  // namespace parkade
