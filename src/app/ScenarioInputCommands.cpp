// Input for the following frames: pointer, axes, touches, keys and held vehicle inputs.
#include <algorithm>

#include "app/Application.h"
#include "app/ScenarioRunner.h"
#include "app/ScriptedInput.h"

namespace parkade {

namespace {

using R = ScenarioRunner;
using L = ScenarioLine;

// Gives the one Input that the scripted input holds, by reference. The commands below edit it in
// place and change just their own part, so a script can combine, say, a held key with a driving
// input.
Input& held(R& r) {
    return r.app().scriptedInput().state();
}

void pointer(R& r, const L& l) {
    R::requireCount(l, 1, 3);
    r.app().scriptedInput().pointerDown(R::boolArg(l, 1, "down", "up"));
    // Four words mean that both coordinates were given. With `pointer up` alone the position is
    // not written here, so the release needs no repeated coordinates.
    if (l.words.size() == 4) held(r).pointer = {R::floatArg(l, 2), R::floatArg(l, 3)};
}

void axis(R& r, const L& l) {
    R::requireCount(l, 2, 2);
    held(r).axes[l.words[1]] = R::floatArg(l, 2);
}

void touches(R& r, const L& l) {
    R::requireCount(l, 1, 1);
    const int n = R::intArg(l, 1);
    if (n < 0 || n > 10) throw ScenarioError("touches takes 0 to 10");
    auto& list = held(r).touches;
    // Resizing keeps the touches already there: going from 3 to 1 drops the last two, and 0
    // empties the list. Finger ids are then set to the list index, which `touch` relies on too.
    list.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) list[static_cast<std::size_t>(i)].fingerId = i;
}

void touch(R& r, const L& l) {
    R::requireCount(l, 4, 6);
    const int i = R::intArg(l, 1);
    if (i < 0 || i > 9) throw ScenarioError("touch index takes 0 to 9");
    static const std::pair<const char*, TouchPhase> phases[] = {
        {"began", TouchPhase::Began},
        {"moved", TouchPhase::Moved},
        {"stationary", TouchPhase::Stationary},
        {"ended", TouchPhase::Ended}};
    auto found = std::find_if(std::begin(phases), std::end(phases),
                              [&](auto& p) { return l.words[2] == p.first; });
    if (found == std::end(phases))
        throw ScenarioError("'" + l.words[2] + "' is not began, moved, stationary or ended");
    auto& list = held(r).touches;
    // The list grows to reach the index. `touch 2` on an empty list makes three entries, of which
    // only the last is filled in here.
    if (list.size() <= static_cast<std::size_t>(i)) list.resize(static_cast<std::size_t>(i) + 1);
    Touch& t = list[static_cast<std::size_t>(i)];
    t.fingerId = i;
    t.phase = found->second;
    t.position = {R::floatArg(l, 3), R::floatArg(l, 4)};
    // Movement is taken only when all six arguments are present, and is otherwise reset to zero so
    // that an earlier delta doesn't linger on the touch.
    t.deltaPosition =
        l.words.size() == 7 ? glm::vec2(R::floatArg(l, 5), R::floatArg(l, 6)) : glm::vec2(0.f);
}

void key(R& r, const L& l) {
    R::requireCount(l, 2, 2);
    if (R::boolArg(l, 2, "down", "up"))
        held(r).keysDown.insert(l.words[1]);
    else
        held(r).keysDown.erase(l.words[1]);
}

void drive(R& r, const L& l) {
    R::requireCount(l, 3, 3);
    const float throttle = R::floatArg(l, 1), steer = R::floatArg(l, 2), brake = R::floatArg(l, 3);
    // Written as what is allowed, both ends included, so a NaN fails as well. The check comes
    // before the assignment: a line with one bad value changes none of the three inputs.
    auto in = [](float v, float lo) { return v >= lo && v <= 1.0f; };
    if (!in(throttle, -1) || !in(steer, -1) || !in(brake, 0))
        throw ScenarioError("drive takes throttle -1..1, steer -1..1, brake 0..1");
    held(r).driving = {throttle, steer, brake};
}

// The window losing the focus (or minimised) and getting it back.
void window(R& r, const L& l) {
    R::requireCount(l, 1, 1);
    held(r).away = R::boolArg(l, 1, "away", "back");
}

}  // namespace

void addInputCommands(ScenarioRunner& r) {
    r.addCommand("window", window);
    r.addCommand("pointer", pointer);
    r.addCommand("axis", axis);
    r.addCommand("touches", touches);
    r.addCommand("touch", touch);
    r.addCommand("key", key);
    r.addCommand("drive", drive);
}

}  // namespace parkade
