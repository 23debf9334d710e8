/*
 * Lets the player put one key of their own on each driving action and saves it by action. Choose
 * starts a wait, onFrame takes the next usable key and saves it, and fromStore turns the saved
 * keys into the set used for driving. The captions are rebuilt from the store only when something
 * they show has changed.
 */
#include "game/KeyBindings.h"

#include <algorithm>
#include <cctype>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/store/SavedState.h"
#include "platform/ui/Widget.h"

namespace parkade {

namespace {

// Indexed by action, like kCaptions, so both must keep the order of the action numbers.
const char* const kSavedKeys[] = {"KeyForward", "KeyReverse", "KeyLeft", "KeyRight", "KeyBrake"};
const char* const kCaptions[] = {"FORWARD", "REVERSE", "LEFT", "RIGHT", "BRAKE"};

std::vector<std::string>& keysOf(DrivingKeys& keys, int action) {
    switch (action) {
        case KeyBindings::Forward:
            return keys.forward;
        case KeyBindings::Reverse:
            return keys.reverse;
        case KeyBindings::Left:
            return keys.left;
        case KeyBindings::Right:
            return keys.right;
        default:
            return keys.brake;
    }
}

std::string upper(std::string s) {
    // The cast to unsigned char matters: toupper is undefined for negative values, which a plain
    // char can hold.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

const char* KeyBindings::savedKey(int action) {
    return kSavedKeys[std::clamp(action, 0, kActions - 1)];
}

// Empty counts as reserved, so an action with nothing saved falls through to its usual keys in
// fromStore.
bool KeyBindings::reserved(const std::string& key) {
    return key.empty() || key == "escape" || key == "f3" || key == "f11" || key == "m";
}

DrivingKeys KeyBindings::fromStore(const SavedState& store) {
    DrivingKeys keys;
    for (int a = 0; a < kActions; ++a) {
        const std::string saved = store.getString(savedKey(a));
        // A saved key replaces the action's whole list: with "j" saved for left, the usual left
        // keys no longer steer.
        if (!reserved(saved)) keysOf(keys, a) = {saved};
    }
    return keys;
}

void KeyBindings::Choose(int action) {
    if (action >= 0 && action < kActions) waiting_ = action;
}

void KeyBindings::ResetKeys() {
    waiting_ = -1;
    for (int a = 0; a < kActions; ++a) store().setString(savedKey(a), "");
}

void KeyBindings::Open() {
    if (panel) panel->setActive(true);
}

void KeyBindings::Close() {
    // Ends the wait too, so a key pressed after closing is not taken as the new binding.
    waiting_ = -1;
    if (panel) panel->setActive(false);
}

void KeyBindings::onFrame() {
    const Input& in = engine().input();
    if (waiting_ >= 0) {
        // The window names the key that went down; a script's keys show as pressed ones.
        std::string key = in.keyWentDown;
        if (key.empty() && !in.keysPressed.empty()) key = *in.keysPressed.begin();
        // A reserved key is ignored and the wait goes on until another key comes.
        if (!key.empty() && !reserved(key)) {
            // One key, one action: whoever had it goes back to its usual keys.
            for (int a = 0; a < kActions; ++a)
                if (a != waiting_ && store().getString(savedKey(a)) == key)
                    store().setString(savedKey(a), "");
            store().setString(savedKey(waiting_), key);
            waiting_ = -1;
        }
    }
    // Read after the capture above, so a new key shows in the same frame.
    std::array<std::string, kActions> saved;
    for (int a = 0; a < kActions; ++a)
        saved[static_cast<std::size_t>(a)] = store().getString(savedKey(a));
    if (captionsCurrent(saved)) return;
    DrivingKeys keys = fromStore(store());
    for (int a = 0; a < kActions; ++a) {
        const auto i = static_cast<std::size_t>(a);
        ui::Button* b = buttons[i] ? buttons[i]->get<ui::Button>() : nullptr;
        if (!b) continue;
        std::string shown;
        // Two keys "w" and "up" are joined as "W / UP".
        for (const std::string& k : keysOf(keys, a))
            shown += (shown.empty() ? "" : " / ") + upper(k);
        b->text = std::string(kCaptions[a]) + ": " + (a == waiting_ ? "PRESS A KEY" : shown);
        captions_[i] = b->text;
    }
    captionKeys_ = saved;
    captionWaiting_ = waiting_;
}

// Compares the button texts as well as the inputs, so a caption overwritten elsewhere is restored.
// Missing buttons are passed over, or they would force a rebuild on every frame.
bool KeyBindings::captionsCurrent(const std::array<std::string, kActions>& saved) const {
    if (waiting_ != captionWaiting_ || saved != captionKeys_) return false;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const ui::Button* b = buttons[i] ? buttons[i]->get<ui::Button>() : nullptr;
        if (b && b->text != captions_[i]) return false;
    }
    return true;
}

}  // namespace parkade
