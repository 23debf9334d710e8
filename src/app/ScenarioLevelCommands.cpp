// Level play: contact and enter through the real dispatch, and the level bot.
#include "app/Application.h"
#include "app/ScenarioRunner.h"
#include "app/Setup.h"
#include "platform/core/Engine.h"
#include "platform/physicsscene/PhysicsSystem.h"
#include "platform/physicsscene/RigidBody.h"
#include "platform/store/SavedState.h"

namespace parkade {

namespace {

using R = ScenarioRunner;
using L = ScenarioLine;

RigidBody& selectedCar(R& r) {
    Engine& e = r.engine();
    Behaviour* controller = e.findBehaviour("GameController");
    if (!controller) throw ScenarioError("no level is loaded (no GameController)");
    auto cars = e.registry().readField(*controller, "GameController.Car");
    const int index = r.app().store().getInt("SelectedCar");
    if (!cars || index < 0 || static_cast<std::size_t>(index) >= cars->size() || !(*cars)[static_cast<std::size_t>(index)])
        throw ScenarioError("SelectedCar " + std::to_string(index) + " has no car in the level");
    auto* body = (*cars)[static_cast<std::size_t>(index)]->get<RigidBody>();
    if (!body) throw ScenarioError("the selected car has no rigid body");
    return *body;
}

// One of the level's own active objects with that tag, else a hidden one made for the purpose.
RigidBody& objectTagged(R& r, const std::string& tag, bool trigger) {
    Engine& e = r.engine();
    for (RigidBody* rb : e.findAllByClass<RigidBody>()) {
        SceneObject& o = rb->object();
        if (o.tag == tag && rb->trigger == trigger && o.activeInHierarchy()) return *rb;
    }
    SceneObject& spawned = e.createObject("Scenario " + tag);
    spawned.hiddenFromListings = true;
    spawned.tag = tag;
    spawned.localPosition = Vec3(0, -100, 0);
    auto& rb = spawned.add<RigidBody>();
    rb.trigger = trigger;
    return rb;
}

PhysicsSystem& physics(R& r) {
    if (!r.app().physics()) throw ScenarioError("this run has no physics");
    return *r.app().physics();
}

void contact(R& r, const L& l) {
    R::requireCount(l, 1, 1);
    RigidBody& car = selectedCar(r);
    RigidBody& other = objectTagged(r, l.words[1], false);
    physics(r).dispatchContact(car, other);
    physics(r).dispatchContact(other, car);
}

void enter(R& r, const L& l) {
    R::requireCount(l, 1, 1);
    RigidBody& car = selectedCar(r);
    RigidBody& volume = objectTagged(r, l.words[1], true);
    physics(r).dispatchTrigger(volume, car);
}

}  // namespace

void addLevelCommands(ScenarioRunner& r) {
    r.addCommand("contact", contact);
    r.addCommand("enter", enter);
}

}  // namespace parkade
