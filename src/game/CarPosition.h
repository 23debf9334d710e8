#pragma once
#include <vector>

#include "game/SavedIndex.h"
#include "gamestate/GameFlags.h"
#include "platform/core/Behaviour.h"

namespace parkade {

class SceneObject;

// Turns the one level scene into the current level: keeps only that level's layout, puts the
// selected car on its start mark (or on a checkpoint's restart mark for a second chance) and
// stops the car dead when the collision rules ask for it.
class CarPosition : public Behaviour, public CarPositionFlags {
public:
    const char* className() const override { return "CarPosition"; }

    // Per-level lists, by level index; the marks' world poses are the car's poses.
    std::vector<SceneObject*> levels;
    std::vector<SceneObject*> LevelCarPositions;
    std::vector<SceneObject*> CarLose1Positions;  // after "Trigger1"
    std::vector<SceneObject*> CarLose2Positions;  // after "Trigger2"
    std::vector<SceneObject*> Car;                // by car index; each carries a RigidBody

    void onCreate() override;
    void onStart() override;
    void onFrame() override;

    void ResetCarPosition();

private:
    std::size_t levelCount() const;
    void placeCar(const std::vector<SceneObject*>& marks, std::size_t level);
    void setKinematic(bool kinematic);

    bool leaving_ = false;  // "LevelNbr" has no layout: the menu is on its way
    // A hit holds the car until the level is decided: the brake pedal rewrites the switch on every
    // frame, and a crashed car that drives on looks broken.
    bool holding_ = false;
    CarIndexNote carNote_;
};

}  // namespace parkade
