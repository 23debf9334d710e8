#pragma once
#include <optional>
#include <string>

#include "platform/core/Behaviour.h"

namespace parkade {

class Registry;

// Maps game moments to analytics event names and sends them.
class gameAnalytics : public Behaviour {
public:
    const char* className() const override { return "gameAnalytics"; }

    // The most recently created reporter; set in its creation step, never cleared by the game.
    static inline gameAnalytics* instance = nullptr;

    ~gameAnalytics() override;  // an engine torn down without destruction steps: same rule
    void onCreate() override;
    void onDestruction() override;  // clears `instance` if it is this one, so it never dangles

    void allbtns(const std::string& buttonName);
    void levelstart();
    void levelwin();
    void levelloose();
    void levelsbtns(int lev);

    // The names, apart from sending, so they can be checked for every level.
    static std::optional<std::string> winEventName(int levelIndex);
    static std::optional<std::string> loseEventName(int levelIndex);
    static std::optional<std::string> buttonEventName(const std::string& buttonName);

    static void describe(Registry& registry);

private:
    void send(const std::string& event);
};

}  // namespace parkade
