// Time, calls, direct writes, mark, dump and the smoke declaration.
#include <nlohmann/json.hpp>

#include "app/Application.h"
#include "app/ScenarioRunner.h"
#include "platform/core/Engine.h"
#include "platform/core/StateHash.h"
#include "platform/physicsscene/PhysicsHash.h"
#include "platform/store/SavedState.h"

namespace parkade {

namespace {

using R = ScenarioRunner;
using L = ScenarioLine;

// The frame count goes straight to runFrames, which `seconds` below also uses, one frame at a
// time. A negative count is a script error, raised before any frame runs.
void frames(R& r, const L& l) {
    R::requireCount(l, 1, 1);
    const int n = R::intArg(l, 1);
    if (n < 0) throw ScenarioError("frames must not be negative");
    r.runFrames(n);
}

// Time is checked before each frame, so the wait overshoots by less than one frame: if realTime
// advances 0.25 a frame, `seconds 0.6` runs three. The 1e-6 taken off the deadline keeps rounding
// in the summed time from costing an extra frame. With 0 the deadline already lies in the past and
// no frame runs. A quit request ends the wait early without an error.
void seconds(R& r, const L& l) {
    R::requireCount(l, 1, 1);
    const float s = R::floatArg(l, 1);
    if (s < 0) throw ScenarioError("seconds must not be negative");
    // Frames until S unscaled seconds have passed (rounded to whole frames).
    const double until = r.engine().time().realTime + s - 1e-6;
    while (r.engine().time().realTime < until && !r.engine().quitRequested()) r.runFrames(1);
}

void dt(R& r, const L& l) {
    R::requireCount(l, 1, 1);
    const float s = R::floatArg(l, 1);
    if (s <= 0 || s > 1) throw ScenarioError("dt must be above 0 and at most 1 second");
    r.setFrameDuration(s);
}

void call(R& r, const L& l) {
    // Only a rough check, since the exact count depends on the operation's argument kind, which is
    // known once the registry has found it.
    R::requireCount(l, 1, 2);
    const std::string& full = l.words[1];
    const auto dot = full.find('.');
    if (dot == std::string::npos) throw ScenarioError("call needs Class.Operation");
    Engine& e = r.engine();
    // The registry is asked for the whole dotted text, while the target is found by the part
    // before the first dot. An unknown operation and a class with no active instance therefore
    // give different errors.
    const auto* op = e.registry().findOperation(full);
    if (!op) throw ScenarioError("no operation " + full);
    Behaviour* target = e.findBehaviour(full.substr(0, dot));
    if (!target)
        throw ScenarioError("no active " + full.substr(0, dot) + " in scene " +
                            std::to_string(e.sceneIndex()));
    // An Int or String operation needs exactly one argument after the name. For the other kinds a
    // second word is an error, and arg is passed on as default-constructed.
    OpArg arg;
    if (op->arg == ArgKind::Int) {
        R::requireCount(l, 2, 2);
        arg = R::intArg(l, 2);
    } else if (op->arg == ArgKind::String) {
        R::requireCount(l, 2, 2);
        arg = l.words[2];
    } else {
        R::requireCount(l, 1, 1);
    }
    e.registry().call(*target, full, arg);
}

void setKey(R& r, const L& l) {
    // The count covers all words after `set`, including the `key` itself: in `set key NAME 5` the
    // name is words[2] and the value words[3], which makes three. The other two-word commands
    // count the same way.
    R::requireCount(l, 3, 3);
    r.app().store().setInt(l.words[2], R::intArg(l, 3));
}
void setFloat(R& r, const L& l) {
    R::requireCount(l, 3, 3);
    r.app().store().setFloat(l.words[2], R::floatArg(l, 3));
}
void setString(R& r, const L& l) {
    R::requireCount(l, 3, 3);
    r.app().store().setString(l.words[2], l.words[3]);
}
void setFlag(R& r, const L& l) {
    R::requireCount(l, 3, 3);
    // The value is parsed before the flag is written, so a malformed one leaves the flag as it
    // was.
    const bool value = R::boolArg(l, 3);
    if (!r.engine().registry().writeFlag(l.words[2], value))
        throw ScenarioError("no flag " + l.words[2]);
}

void mark(R& r, const L& l) {
    R::requireCount(l, 0, 0);
    r.app().markWindow();
}

// Prints the same text that `expect hash` compares with, so a printed value can be copied into a
// script as the expected one.
void hash(R& r, const L& l) {
    R::requireCount(l, 0, 0);
    r.out() << "hash " << hashText(physicsStateHash(r.engine())) << "\n";
}

void smoke(R& r, const L& l) {
    R::requireCount(l, 0, 0);
    r.declareSmoke();
}

void dump(R& r, const L& l) {
    R::requireCount(l, 0, 0);
    Engine& e = r.engine();
    // The object starts empty and its lists come into being on first use. With no stored keys,
    // raised flags or active roots, `keys`, `flagsRaised` or `activeRoots` is missing from the
    // output, not empty.
    nlohmann::json j;
    j["frame"] = e.time().frame;
    j["gameTime"] = e.time().gameTime;
    j["timeScale"] = e.timeScale();
    j["scene"] = e.sceneIndex();
    SavedState& store = r.app().store();
    // The visit hands each value to the JSON object in its stored type, so numbers stay numbers
    // and strings stay strings. find can be dereferenced because the key has just come from the
    // store's own list.
    for (const auto& key : store.keys())
        std::visit([&](const auto& v) { j["keys"][key] = v; }, *store.find(key));
    for (const auto& name : e.registry().flagNames())
        if (*e.registry().readFlag(name)) j["flagsRaised"].push_back(name);
    for (SceneObject* o : e.objects())
        if (o->activeInHierarchy() && !o->parent()) j["activeRoots"].push_back(o->name());
    r.out() << j.dump(2) << "\n";
}

}  // namespace

void addBasicCommands(ScenarioRunner& r) {
    r.addCommand("frames", frames);
    r.addCommand("seconds", seconds);
    r.addCommand("dt", dt);
    r.addCommand("call", call);
    r.addCommand("set key", setKey);
    r.addCommand("set float", setFloat);
    r.addCommand("set string", setString);
    r.addCommand("set flag", setFlag);
    // Catches a `set` whose second word fits none of the names above. The size test lets a lone
    // `set` be reported with empty quotes instead of reading a word that isn't there.
    r.addCommand("set", [](R&, const L& l) {
        throw ScenarioError("set takes key, float, string or flag, not '" +
                            (l.words.size() > 1 ? l.words[1] : std::string()) + "'");
    });
    r.addCommand("mark", mark);
    r.addCommand("dump", dump);
    r.addCommand("hash", hash);
    r.addCommand("smoke", smoke);
}

}  // namespace parkade
