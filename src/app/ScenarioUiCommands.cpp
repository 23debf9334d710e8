// Pressing UI buttons by name, through the same hit-testing a finger would go through, and what
// they read.
#include "app/Application.h"
#include "app/ScenarioRunner.h"
#include "platform/ui/Widget.h"

namespace parkade {

namespace {

using R = ScenarioRunner;
using L = ScenarioLine;

void click(R& r, const L& l) {
    R::requireCount(l, 1, 1);
    SceneObject* o = r.engine().findObject(l.words[1]);
    if (!o) throw ScenarioError("no object named " + l.words[1]);
    auto* button = o->get<ui::Button>();
    if (!button) throw ScenarioError(l.words[1] + " is not a button");
    if (!o->activeInHierarchy()) throw ScenarioError(l.words[1] + " is not shown");
    const glm::vec2 at = button->rect().centre();
    if (r.app().pointerDispatch().topmostAt(at) != button)
        throw ScenarioError(l.words[1] + " is covered by another widget");
    ScriptedInput& input = r.app().scriptedInput();
    input.state().pointer = at;
    input.pointerDown(true);
    r.runFrames(1);
    input.pointerDown(false);
    r.runFrames(1);
}

// expect text REF TEXT: what a label or a button on that object reads now.
void expectText(R& r, const L& l) {
    R::requireCount(l, 3, 3);
    SceneObject* o = r.resolveObject(l.words[2]);
    if (!o) throw ScenarioError(l.words[2] + " refers to no object");
    const std::string* got = nullptr;
    if (auto* label = o->get<ui::Label>())
        got = &label->text;
    else if (auto* button = o->get<ui::Button>())
        got = &button->text;
    if (!got) throw ScenarioError(l.words[2] + " has no label or button");
    r.expectThat(l, *got == l.words[3], "text " + l.words[2] + " \"" + l.words[3] + "\"",
                 "\"" + *got + "\"");
}

// What a player sees right now, as a PNG (runs in the window only).
void screenshot(R& r, const L& l) {
    R::requireCount(l, 1, 1);
    if (!r.app().screenshot)
        throw ScenarioError("screenshot needs the window (run without --headless)");
    if (!r.app().screenshot(l.words[1])) throw ScenarioError("could not write " + l.words[1]);
}

}  // namespace

void addUiCommands(ScenarioRunner& r) {
    r.addCommand("click", click);
    r.addCommand("screenshot", screenshot);
    r.addCommand("expect text", expectText);
}

}  // namespace parkade
