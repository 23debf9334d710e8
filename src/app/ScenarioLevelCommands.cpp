// Level play: contact and enter through the real dispatch, placing the car, and the level bot.
#include <cmath>
#include <optional>
#include <string>

#include "app/Application.h"
#include "app/ScenarioRunner.h"
#include "app/Setup.h"
#include "game/ChaseViews.h"
#include "gamestate/SavedKeys.h"
#include "platform/core/Engine.h"
#include "platform/physicsscene/ParkingSensors.h"
#include "platform/physicsscene/PhysicsSystem.h"
#include "platform/physicsscene/RigidBody.h"
#include "platform/store/SavedState.h"

namespace parkade {

namespace {

using R = ScenarioRunner;
using L = ScenarioLine;

// Finds the car afresh for each command: the stored SelectedCar number is the index into the
// controller's list of cars. Each missing link, from the level to the rigid body, is a script
// error, so callers get a usable body.
RigidBody& selectedCar(R& r) {
    Engine& e = r.engine();
    Behaviour* controller = e.findBehaviour("GameController");
    if (!controller) throw ScenarioError("no level is loaded (no GameController)");
    auto cars = e.registry().readField(*controller, "GameController.Car");
    const int index = r.app().store().getInt(keys::SelectedCar);
    // The negative test has to come before the cast, since -1 turned into size_t would become a
    // huge index. An empty slot in the list is refused as well.
    if (!cars || index < 0 || static_cast<std::size_t>(index) >= cars->size() ||
        !(*cars)[static_cast<std::size_t>(index)])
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
        // The trigger setting must match along with the tag, as `contact` needs a solid body and
        // `enter` a trigger volume. The first match wins when several objects share the tag.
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

// The bot drives until the level is won, lost or offers the second chance, or the time is up.
void autopilot(R& r, const L& l) {
    R::requireCount(l, 1, 1);
    const float seconds = R::floatArg(l, 1);
    if (seconds <= 0) throw ScenarioError("autopilot takes a positive number of seconds");
    Registry& flags = r.engine().registry();
    // A flag the registry doesn't know counts as not raised, so a missing one doesn't stop the
    // run.
    auto raised = [&](const char* flag) { return flags.readFlag(flag).value_or(false); };
    // Switching the bot on also shows whether there is one: the write fails when the flag isn't
    // registered.
    if (!flags.writeFlag("LevelBot.drive", true))
        throw ScenarioError("this build has no level bot");
    const double until = r.engine().time().realTime + seconds - 1e-6;
    while (r.engine().time().realTime < until && !r.engine().quitRequested()) {
        // The frame runs before the flags are read, so at least one frame passes even if the level
        // was already decided.
        r.runFrames(1);
        if (raised("GameController.IsWin") || raised("GameController.IsLose") ||
            raised("GameController.GiveChance"))
            break;
    }
    // Reached after an outcome, a quit request or the time limit alike, so the bot doesn't keep
    // driving during later commands. Running out of time is not an error; a script has to check
    // the outcome with its own expectation.
    flags.writeFlag("LevelBot.drive", false);
}

void contact(R& r, const L& l) {
    R::requireCount(l, 1, 1);
    // The car is looked up before the other body, so without a level the command fails before
    // objectTagged can create anything.
    RigidBody& car = selectedCar(r);
    RigidBody& other = objectTagged(r, l.words[1], false);
    // Dispatched once in each direction, so that either body takes its turn as the first argument.
    physics(r).dispatchContact(car, other);
    physics(r).dispatchContact(other, car);
}

// The selected car set down at X Z (metres) in REF's frame, turned YAW degrees from REF's axis,
// at the height it has: a pose to judge without driving there. Velocity is left alone.
void place(R& r, const L& l) {
    R::requireCount(l, 4, 4);
    SceneObject* ref = r.resolveObject(l.words[1]);
    if (!ref) throw ScenarioError("'" + l.words[1] + "' is empty");
    SceneObject& car = selectedCar(r).object();
    // Only the yaw of REF is kept. If REF is tilted, its pitch and roll neither shift the target
    // point nor lean the car.
    const Quat frame = quatFromEuler({0, eulerFromQuat(ref->rotation()).yaw, 0});
    Vec3 at = ref->position() + frame * Vec3(R::floatArg(l, 2), 0, R::floatArg(l, 3));
    // X and Z come from REF, but the height is the car's own, read before it is moved.
    at.y = car.position().y;
    car.setPosition(at);
    // The two yaws add up: REF at 30 degrees and YAW 15 give a heading of 45. The old rotation is
    // replaced, so any pitch or roll the car had is gone.
    car.setRotation(frame * quatFromEuler({0, R::floatArg(l, 4), 0}));
}

void enter(R& r, const L& l) {
    R::requireCount(l, 1, 1);
    RigidBody& car = selectedCar(r);
    RigidBody& volume = objectTagged(r, l.words[1], true);
    // Unlike `contact` this is dispatched once, with the volume first and the car second.
    physics(r).dispatchTrigger(volume, car);
}

// Looks the sensors up on every call, so the result follows the level loaded at that moment, and
// their absence is a script error.
const ParkingSensors& sensors(R& r) {
    const auto* s = r.engine().findByClass<ParkingSensors>();
    if (!s) throw ScenarioError("no level with parking sensors is loaded");
    return *s;
}

std::string metres(std::optional<float> m) {
    return m ? std::to_string(*m) : "none";
}

// expect sensor front|rear METRES TOL, or none: what that bumper's sensor reads now.
void expectSensor(R& r, const L& l) {
    // The count is checked again in each branch: `none` takes no tolerance, while a distance
    // requires one.
    R::requireCount(l, 3, 4);
    const std::string& end = l.words[2];
    if (end != "front" && end != "rear")
        throw ScenarioError("'" + end + "' is neither front nor rear");
    const auto got = end == "front" ? sensors(r).front() : sensors(r).rear();
    const std::string what = "sensor " + end + " " + l.words[3] +
                             (l.words.size() > 4 ? " " + l.words[4] : std::string());
    if (l.words[3] == "none") {
        R::requireCount(l, 3, 3);
        // Passes only when the sensor has no reading at all. A reading of any distance, however
        // large, fails and is reported.
        r.expectThat(l, !got, what, metres(got));
        return;
    }
    R::requireCount(l, 4, 4);
    const float want = R::floatArg(l, 3), tol = R::floatArg(l, 4);
    // A missing reading fails the expectation, and testing it first keeps the empty optional from
    // being dereferenced. A reading of 0.52 against 0.5 passes with a tolerance of 0.05.
    r.expectThat(l, got && std::abs(*got - want) <= tol, what, metres(got));
}

// expect beep SECONDS TOL, continuous or silent: the sensors' beeping now.
void expectBeep(R& r, const L& l) {
    R::requireCount(l, 2, 3);
    const ParkingSensors& s = sensors(r);
    // Continuous is tested first and wins over any interval; an interval of zero or less counts as
    // silent. The resulting words are the ones a script may ask for, so they can be compared
    // directly below.
    const std::string got = s.continuous()         ? "continuous"
                            : s.beepInterval() > 0 ? std::to_string(s.beepInterval())
                                                   : "silent";
    const std::string& want = l.words[2];
    if (want == "continuous" || want == "silent") {
        R::requireCount(l, 2, 2);
        r.expectThat(l, got == want, "beep " + want, got);
        return;
    }
    R::requireCount(l, 3, 3);
    const float seconds = R::floatArg(l, 2), tol = R::floatArg(l, 3);
    // The interval must be above zero before it is compared, so a silent sensor can't pass as a
    // beep of 0 seconds within a tolerance.
    r.expectThat(l, s.beepInterval() > 0 && std::abs(s.beepInterval() - seconds) <= tol,
                 "beep " + l.words[2] + " " + l.words[3], got);
}

// expect view follow|top|reverse: the chase view drawn now.
void expectView(R& r, const L& l) {
    R::requireCount(l, 2, 2);
    const auto* views = r.engine().findByClass<ChaseViews>();
    if (!views) throw ScenarioError("no level camera with chase views is loaded");
    const std::string got = ChaseViews::name(views->shown());
    // The views are compared by name, so a misspelt view shows up as a failed expectation and not
    // as a script error.
    r.expectThat(l, got == l.words[2], "view " + l.words[2], got);
}

}  // namespace

// Registering needs no level: the handlers look up the car, sensors and views when they run, and
// raise a script error if these are missing then.
void addLevelCommands(ScenarioRunner& r) {
    r.addCommand("expect view", expectView);
    r.addCommand("expect sensor", expectSensor);
    r.addCommand("expect beep", expectBeep);
    r.addCommand("autopilot", autopilot);
    r.addCommand("contact", contact);
    r.addCommand("enter", enter);
    r.addCommand("place", place);
}

}  // namespace parkade
