// Expectations on saved state, flags, scenes, time, objects and the log.
#include <algorithm>
#include <cmath>
#include <sstream>

#include "app/Application.h"
#include "app/ScenarioRunner.h"
#include "platform/core/Engine.h"
#include "platform/core/Renderer.h"
#include "platform/core/StateHash.h"
#include "platform/physicsscene/PhysicsHash.h"
#include "platform/store/SavedState.h"

namespace parkade {

namespace {

using R = ScenarioRunner;
using L = ScenarioLine;

// The value found stands on the left, so `key NAME < 5` holds when the stored number is below 5.
// Equality here is exact, which is why expectFloat handles == and != itself. An unknown operator
// is a script error, not a failed expectation.
template <class T>
bool compare(const std::string& op, T got, T want) {
    if (op == "==") return got == want;
    if (op == "!=") return got != want;
    if (op == "<") return got < want;
    if (op == "<=") return got <= want;
    if (op == ">") return got > want;
    if (op == ">=") return got >= want;
    throw ScenarioError("'" + op + "' is not one of == != < <= > >=");
}

// Default stream formatting keeps six significant digits, so 0.1234567 is reported as 0.123457.
// Two values can look equal in a report and still differ by more than a tight tolerance.
std::string str(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

std::string str(const Vec3& v) {
    return str(v.x) + " " + str(v.y) + " " + str(v.z);
}

// The last two arguments of expectThat are the wording of the expectation and what was found
// instead; the handlers below follow the same pattern. The comparison runs on whatever getInt
// returns even when the key is missing, and the report then says "absent" so that this can be told
// from a stored number.
void expectKey(R& r, const L& l) {
    R::requireCount(l, 4, 4);
    SavedState& s = r.app().store();
    const int got = s.getInt(l.words[2]);
    const bool holds = compare(l.words[3], got, R::intArg(l, 4));
    r.expectThat(l, holds, "key " + l.words[2] + " " + l.words[3] + " " + l.words[4],
                 s.hasKey(l.words[2]) ? std::to_string(got) : "absent");
}

void expectFloat(R& r, const L& l) {
    R::requireCount(l, 4, 5);
    const float got = r.app().store().getFloat(l.words[2]);
    const float want = R::floatArg(l, 4);
    // The tolerance is the optional fifth argument and matters for == and != alone. With the
    // default 1e-4, a stored 0.30005 equals 0.3, being 0.00005 away, and so fails != 0.3.
    const float tol = l.words.size() > 5 ? R::floatArg(l, 5) : 1e-4f;
    const std::string& op = l.words[3];
    // The two equality operators are settled here with the tolerance. Everything else goes to
    // compare, which orders the floats directly and throws on an operator it doesn't know.
    const bool holds = op == "=="   ? std::fabs(got - want) <= tol
                       : op == "!=" ? std::fabs(got - want) > tol
                                    : compare(op, got, want);
    r.expectThat(l, holds, "float " + l.words[2] + " " + op + " " + l.words[4], str(got));
}

void expectString(R& r, const L& l) {
    R::requireCount(l, 4, 4);
    if (l.words[3] != "==") throw ScenarioError("strings compare with == only");
    SavedState& s = r.app().store();
    const std::string got = s.getString(l.words[2]);
    // The key must exist as well as match, so a missing key fails even when the expected text
    // equals what getString returns for it.
    r.expectThat(l, s.hasKey(l.words[2]) && got == l.words[4],
                 "string " + l.words[2] + " == \"" + l.words[4] + "\"",
                 s.hasKey(l.words[2]) ? "\"" + got + "\"" : "absent");
}

void expectNoKey(R& r, const L& l) {
    R::requireCount(l, 2, 2);
    const bool has = r.app().store().hasKey(l.words[2]);
    r.expectThat(l, !has, "no key " + l.words[2], "present");
}

void expectFlag(R& r, const L& l) {
    R::requireCount(l, 3, 3);
    const bool want = R::boolArg(l, 3);
    auto got = r.engine().registry().readFlag(l.words[2]);
    // A misspelt flag name stops the script with an error. Reporting it as a failed expectation
    // would make it look like a flag with the wrong value.
    if (!got) throw ScenarioError("no flag " + l.words[2]);
    r.expectThat(l, *got == want, "flag " + l.words[2] + " " + l.words[3], *got ? "true" : "false");
}

void expectScene(R& r, const L& l) {
    R::requireCount(l, 2, 2);
    const int got = r.engine().sceneIndex();
    r.expectThat(l, got == R::intArg(l, 2), "scene " + l.words[2], std::to_string(got));
}

void expectTimeScale(R& r, const L& l) {
    R::requireCount(l, 2, 2);
    const float got = r.engine().timeScale();
    const float want = R::floatArg(l, 2);
    // The small tolerance allows for float rounding, so a scale computed in the game need not
    // match the parsed number bit for bit.
    r.expectThat(l, std::fabs(got - want) <= 1e-6f, "timescale " + l.words[2], str(got));
}

// What the sound system is told: `away`/`muted` true or false, or the `engine`/`effects` gain.
void expectSound(R& r, const L& l) {
    R::requireCount(l, 3, 3);
    const SoundMix& mix = r.engine().platform().sound;
    const std::string& what = l.words[2];
    if (what == "away" || what == "muted") {
        const bool got = what == "away" ? mix.away : mix.muted;
        r.expectThat(l, got == R::boolArg(l, 3), "sound " + what + " " + l.words[3],
                     got ? "true" : "false");
        return;
    }
    // Other names must be turned away before the gain is chosen, because the choice below takes
    // everything that isn't `engine` to be `effects`.
    if (what != "engine" && what != "effects")
        throw ScenarioError("'" + what + "' is not away, muted, engine or effects");
    const float got = what == "engine" ? mix.engineGain() : mix.effectsGain();
    r.expectThat(l, std::fabs(got - R::floatArg(l, 3)) <= 1e-3f, "sound " + what + " " + l.words[3],
                 str(got));
}

void expectActive(R& r, const L& l) {
    R::requireCount(l, 3, 3);
    const bool want = R::boolArg(l, 3);
    // A null result means the reference names nothing at the moment. That is a script error here
    // and in the other object checks, even when the expected value is false.
    SceneObject* o = r.resolveObject(l.words[2]);
    if (!o) throw ScenarioError(l.words[2] + " refers to no object");
    // The object's own switch: a panel hidden by its parent still counts as shown.
    const bool got = o->activeSelf();
    r.expectThat(l, got == want, "active " + l.words[2] + " " + l.words[3], got ? "true" : "false");
}

void expectPos(R& r, const L& l) {
    R::requireCount(l, 6, 6);
    SceneObject* o = r.resolveObject(l.words[2]);
    if (!o) throw ScenarioError(l.words[2] + " refers to no object");
    const Vec3 want(R::floatArg(l, 3), R::floatArg(l, 4), R::floatArg(l, 5));
    const float tol = R::floatArg(l, 6);
    const Vec3 got = o->position();
    // The tolerance is a straight-line distance, not a limit for each axis. Being off by 0.3 in x
    // and 0.4 in y counts as 0.5, so a tolerance of 0.45 fails although both offsets are below it.
    r.expectThat(l, glm::length(got - want) <= tol, "pos " + l.words[2] + " " + str(want),
                 str(got));
}

void expectEuler(R& r, const L& l) {
    R::requireCount(l, 6, 6);
    SceneObject* o = r.resolveObject(l.words[2]);
    if (!o) throw ScenarioError(l.words[2] + " refers to no object");
    const Euler got = o->eulerAngles();
    const float want[3] = {R::floatArg(l, 3), R::floatArg(l, 4), R::floatArg(l, 5)};
    const float have[3] = {got.pitch, got.yaw, got.roll};
    const float tol = R::floatArg(l, 6);
    bool holds = true;
    // Each angle is judged by itself, and the difference is wrapped before its size is taken. A
    // yaw of 359 against an expected 1 differs by 358, which wraps to -2 and passes with a
    // tolerance of 2. Angles are compared as eulerAngles gives them, so a different triple
    // describing the same rotation doesn't match.
    for (int i = 0; i < 3; ++i) holds &= std::fabs(wrapDegrees180(have[i] - want[i])) <= tol;
    r.expectThat(l, holds, "euler " + l.words[2],
                 str(got.pitch) + " " + str(got.yaw) + " " + str(got.roll));
}

// expect fov REF DEGREES TOL: the field of view of the camera on that object.
void expectFov(R& r, const L& l) {
    R::requireCount(l, 4, 4);
    SceneObject* o = r.resolveObject(l.words[2]);
    if (!o) throw ScenarioError(l.words[2] + " refers to no object");
    const Camera* camera = o->get<Camera>();
    // An object without a camera is a script error, kept apart from a camera whose angle is wrong.
    if (!camera) throw ScenarioError(l.words[2] + " has no camera");
    const float want = R::floatArg(l, 3), tol = R::floatArg(l, 4);
    r.expectThat(l, std::fabs(camera->fieldOfView - want) <= tol,
                 "fov " + l.words[2] + " " + l.words[3], str(camera->fieldOfView));
}

void expectNear(R& r, const L& l) {
    R::requireCount(l, 4, 4);
    SceneObject* a = r.resolveObject(l.words[2]);
    SceneObject* b = r.resolveObject(l.words[3]);
    if (!a || !b) throw ScenarioError("a reference names no object");
    // Height counts too: the distance runs between the two object positions in all three
    // dimensions, and a distance equal to the limit still passes.
    const float d = glm::length(a->position() - b->position());
    r.expectThat(l, d <= R::floatArg(l, 4),
                 "near " + l.words[2] + " " + l.words[3] + " within " + l.words[4],
                 "distance " + str(d));
}

// expect drawn REF OTHER DX DY DZ TOL: where REF is drawn this frame, from where OTHER is.
void expectDrawn(R& r, const L& l) {
    R::requireCount(l, 7, 7);
    SceneObject* a = r.resolveObject(l.words[2]);
    SceneObject* b = r.resolveObject(l.words[3]);
    if (!a || !b) throw ScenarioError("a reference names no object");
    const Vec3 want(R::floatArg(l, 4), R::floatArg(l, 5), R::floatArg(l, 6));
    // The offset is the plain difference of the two drawn positions. It isn't turned into OTHER's
    // frame, so DX, DY and DZ keep their directions when OTHER rotates. The tolerance is again a
    // distance, as in expectPos.
    const Vec3 got = a->drawnPosition() - b->drawnPosition();
    r.expectThat(l, glm::length(got - want) <= R::floatArg(l, 7),
                 "drawn " + l.words[2] + " from " + l.words[3] + " " + str(want), str(got));
}

// Counts lines in the log's current window whose whole text equals the given one. A part of a line
// or a different case doesn't count, and lines outside the window are not seen. The three log
// expectations below all rest on this count.
long logCount(R& r, const std::string& text) {
    auto lines = r.engine().log().window();
    return std::count_if(lines.begin(), lines.end(),
                         [&](const LogLine& line) { return line.text == text; });
}

void expectLog(R& r, const L& l) {
    R::requireCount(l, 2, 2);
    const long n = logCount(r, l.words[2]);
    // One matching line is enough and repeats do no harm. Use `logcount` when the exact number
    // matters.
    r.expectThat(l, n > 0, "log \"" + l.words[2] + "\"", "no such line");
}

void expectNoLog(R& r, const L& l) {
    R::requireCount(l, 2, 2);
    const long n = logCount(r, l.words[2]);
    r.expectThat(l, n == 0, "no log \"" + l.words[2] + "\"", std::to_string(n) + " such lines");
}

void expectLogCount(R& r, const L& l) {
    R::requireCount(l, 3, 3);
    const long n = logCount(r, l.words[2]);
    // The number must match exactly, so a count of 0 asks the same as `nolog`.
    r.expectThat(l, n == R::intArg(l, 3), "logcount \"" + l.words[2] + "\" " + l.words[3],
                 std::to_string(n));
}

// Compares hash texts, so the expected word must be written exactly as hashText formats it. A
// failure reports the current hash, the same text the `hash` command prints.
void expectHash(R& r, const L& l) {
    R::requireCount(l, 2, 2);
    const std::string got = hashText(physicsStateHash(r.engine()));
    r.expectThat(l, got == l.words[2], "hash " + l.words[2], got);
}

}  // namespace

// Each name includes its second word, and the handlers count that word as their first argument.
// These are not all the expectations: `view`, `sensor` and `beep` are added by addLevelCommands.
void addExpectCommands(ScenarioRunner& r) {
    r.addCommand("expect hash", expectHash);
    r.addCommand("expect key", expectKey);
    r.addCommand("expect float", expectFloat);
    r.addCommand("expect string", expectString);
    r.addCommand("expect nokey", expectNoKey);
    r.addCommand("expect flag", expectFlag);
    r.addCommand("expect scene", expectScene);
    r.addCommand("expect timescale", expectTimeScale);
    r.addCommand("expect active", expectActive);
    r.addCommand("expect sound", expectSound);
    r.addCommand("expect pos", expectPos);
    r.addCommand("expect euler", expectEuler);
    r.addCommand("expect fov", expectFov);
    r.addCommand("expect near", expectNear);
    r.addCommand("expect drawn", expectDrawn);
    r.addCommand("expect log", expectLog);
    r.addCommand("expect nolog", expectNoLog);
    r.addCommand("expect logcount", expectLogCount);
    // This handler throws whenever it runs, so the runner has to prefer the two-word names;
    // otherwise every `expect` line would end here. A new expectation needs its own two-word entry
    // to be reachable.
    r.addCommand("expect", [](R&, const L& l) {
        throw ScenarioError("unknown expectation '" +
                            (l.words.size() > 1 ? l.words[1] : std::string()) + "'");
    });
}

}  // namespace parkade
