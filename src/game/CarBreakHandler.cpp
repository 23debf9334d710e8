/*
 * Turns the brake button into a kinematic switch: the pointer handlers only record the held state,
 * and onFrame applies it to the selected car's body. onStart first frees every listed car that has
 * a body.
 */
#include "game/CarBreakHandler.h"

#include "platform/core/SceneObject.h"
#include "platform/physicsscene/RigidBody.h"

namespace parkade {

void CarBreakHandler::onStart() {
    for (SceneObject* car : cars)
        if (car)
            if (auto* body = car->get<RigidBody>()) body->setKinematic(false);
}

void CarBreakHandler::onFrame() {
    if (SceneObject* car = selectedCar(cars, store(), log(), carNote_))
        if (auto* body = car->get<RigidBody>()) body->setKinematic(isPointerUp);
}

void CarBreakHandler::pointerisdown() {
    isPointerUp = true;
}

void CarBreakHandler::pointerisUp() {
    isPointerUp = false;
}

}  // namespace parkade
