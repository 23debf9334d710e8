/*
 * Sets up the level in two steps and then guards the car's motion. onCreate activates one layout
 * or leaves for the menu, onStart places the car and consumes the static checkpoint flags, and
 * onFrame turns a stop request into a lasting kinematic hold. Only ResetCarPosition or a fresh
 * start ends that hold.
 */
#include "game/CarPosition.h"

#include <algorithm>
#include <string>

#include "game/CameraHandler.h"
#include "gamestate/SavedKeys.h"
#include "platform/core/Engine.h"
#include "platform/physicsscene/RigidBody.h"
#include "platform/store/SavedState.h"

namespace parkade {

// The shortest list sets the limit, so an index below it is valid in all four: sizes 10, 10, 9 and
// 10 give 9.
std::size_t CarPosition::levelCount() const {
    return std::min({levels.size(), LevelCarPositions.size(), CarLose1Positions.size(),
                     CarLose2Positions.size()});
}

// level must be below levelCount(), since marks is indexed unchecked. A null car or mark leaves
// the pose untouched.
void CarPosition::placeCar(const std::vector<SceneObject*>& marks, std::size_t level) {
    SceneObject* car = selectedCar(Car, store(), log(), carNote_);
    const SceneObject* mark = marks[level];
    if (!car || !mark) return;
    // Pose only: velocity and controller state are left as they are.
    car->setPosition(mark->position());
    car->setRotation(mark->rotation());
}

void CarPosition::setKinematic(bool kinematic) {
    if (SceneObject* car = selectedCar(Car, store(), log(), carNote_))
        if (auto* body = car->get<RigidBody>()) body->setKinematic(kinematic);
}

void CarPosition::onCreate() {
    const auto level = levelIndex(store(), levelCount());
    // With no valid level, every layout is switched off.
    for (std::size_t i = 0; i < levels.size(); ++i)
        if (levels[i]) levels[i]->setActive(level && i == *level);
    if (!level) {
        log().error("LevelNbr " + std::to_string(store().getInt(keys::LevelNbr)) +
                    " has no layout; showing the menu");
        leaving_ = true;
        engine().loadScene(kMenuScene);
    }
}

void CarPosition::onStart() {
    if (!leaving_) {
        if (const auto level = levelIndex(store(), levelCount())) {
            if (IsChanceGiven) {
                // Reloaded for the second chance: the last checkpoint crossed picks the mark.
                if (Ispoint1trger)
                    placeCar(CarLose1Positions, *level);
                else if (Ispoint2trger)
                    placeCar(CarLose2Positions, *level);
                else
                    placeCar(LevelCarPositions, *level);
            } else {
                placeCar(LevelCarPositions, *level);
            }
        }
    }
    // Consumed here even on the way out, so a checkpoint never carries over to another level.
    Ispoint1trger = Ispoint2trger = IsChanceGiven = false;
    stopcar = false;
    holding_ = false;
}

void CarPosition::onFrame() {
    // stopcar is a one-shot request; holding_ remembers it, so the car stays frozen on later
    // frames after the flag is cleared.
    if (stopcar) holding_ = true;
    stopcar = false;
    if (holding_) setKinematic(true);
}

void CarPosition::ResetCarPosition() {
    if (const auto level = levelIndex(store(), levelCount())) placeCar(LevelCarPositions, *level);
    // Were holding_ left set, the next onFrame would make the body kinematic again.
    holding_ = false;
    setKinematic(false);
    CameraHandler::setPressing(false);
    Ispoint1trger = Ispoint2trger = false;
}

}  // namespace parkade
