// Pressing UI buttons by name, through the same hit-testing a finger would go through, or by the
// navigation keys, and what they read.
#include "app/Application.h"
#include "app/ScenarioRunner.h"
#include "platform/ui/FocusNavigation.h"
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

// press KEY [KEY...]: each key tapped in turn, down for a frame and up for a frame, as the menus'
// keyboard and gamepad navigation reads it ("right", "return", "pad a", "escape").
void press(R& r, const L& l) {
    R::requireCount(l, 1, 64);
    Input& held = r.app().scriptedInput().state();
    for (std::size_t i = 1; i < l.words.size(); ++i) {
        held.keysDown.insert(l.words[i]);
        r.runFrames(1);
        held.keysDown.erase(l.words[i]);
        r.runFrames(1);
    }
}

// expect focus NAME: the button the keyboard's focus ring is on ("none" when no ring shows).
void expectFocus(R& r, const L& l) {
    R::requireCount(l, 2, 2);
    const ui::Button* b = r.app().focusNavigation().focused();
    const std::string got = b ? b->object().name() : "none";
    r.expectThat(l, got == l.words[2], "focus " + l.words[2], got);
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
    r.addCommand("press", press);
    r.addCommand("expect focus", expectFocus);
}

}  // namespace parkade
