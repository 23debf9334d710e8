#pragma once
#include <optional>
#include <string>
#include <vector>

#include "game/BayFit.h"
#include "game/SavedIndex.h"
#include "platform/core/Behaviour.h"

namespace parkade {

class AllAdsFunctions;
class SavedState;

// The level's clock against its par time: shown while the car is driven, and at the win turned
// into one to three stars: one for parking, one for beating par, one for parking clean and square
// (nothing touched, the whole car inside the bay's lines and along its axis). The best stars and
// time of each level are kept in the saved state; nothing else of the game reads them, so
// scoring changes no rule: touching the target still wins however the car stands.
class ParClock : public Behaviour {
public:
    const char* className() const override { return "ParClock"; }

    float parTime = 60;                  // seconds, of the current level
    SceneObject* clockLabel = nullptr;   // ui::Label on the playing screen, "0:12 / PAR 0:45"
    SceneObject* banner = nullptr;       // shown over the win celebration
    SceneObject* resultLabel = nullptr;  // ui::Label on the win panel, "TIME 0:32  PAR 0:45"
    SceneObject* starsLabel = nullptr;   // ui::Label on the win panel
    SceneObject* fitLabel = nullptr;     // ui::Label on the win panel, how square
    SceneObject* missedLabel = nullptr;  // ui::Label on the win panel, which star was missed
    SceneObject* bay = nullptr;          // with a TargetBayGlow; null: the active one at the win
    std::vector<SceneObject*> Car;       // by car index, each with a CarCollision

    void onCreate() override;
    void onFrame() override;

    // A second chance reloads the level: the clock runs on from where the attempt stopped.
    static inline float carriedSeconds = 0;

    // What the win is judged on; `fit` is absent when the level has no bay to judge by.
    struct Attempt {
        float seconds = 0;
        float par = 60;
        bool touched = false;  // anything hit since the level was chosen
        std::optional<BayFit> fit;
    };
    static int starsFor(const Attempt& attempt);
    // "MISSED: OVER PAR  ·  OVER THE LINES", or the praise of a three-star park.
    static std::string missedText(const Attempt& attempt);
    static std::string clockText(float seconds);  // "1:05"
    static std::string starsText(int stars);      // filled and empty stars, three in all
    // The saved best of a level (index from 0): stars 0 when it was never won.
    static int bestStars(const SavedState& store, int level);
    static std::string starsKey(int level);
    static std::string bestTimeKey(int level);

private:
    void finish();
    bool touched() const;
    std::optional<BayFit> fitOfCar() const;
    void show(SceneObject* object, const std::string& text);
    void showClock();

    float seconds_ = 0;
    bool clean_ = true;  // no hit yet in this level, second chances included
    bool finished_ = false;
    CarIndexNote carNote_;
    const AllAdsFunctions* ads_ = nullptr;
    // The clock label's text and the whole seconds it was made from: it changes once a second.
    std::string clockShown_;
    int clockSeconds_ = -1, clockPar_ = -1;
};

}  // namespace parkade
