// The immediate-mode GUI (the file selector's window) by the labels of what it drew.
#include <algorithm>

#include "app/Application.h"
#include "app/ScenarioRunner.h"
#include "app/Setup.h"
#include "platform/gui/ImmediateGui.h"

namespace parkade {

namespace {

using R = ScenarioRunner;
using L = ScenarioLine;

gui::ImmediateGui& theGui(R& r) {
    gui::ImmediateGui* g = r.engine().platform().gui;
    if (!g) throw ScenarioError("this run has no immediate-mode GUI");
    return *g;
}

void click(R& r, const L& l) {
    // The sub-command word counts as an argument too, so `gui click LABEL` has two and the label
    // is words[2].
    R::requireCount(l, 2, 2);
    gui::ImmediateGui& g = theGui(r);
    g.clickNext(l.words[2]);
    r.runFrames(1);
    // The click is queued before the frame so that this frame's GUI pass can take it. If it is
    // still pending afterwards no button had that label, and it is dropped so it cannot land
    // during a later line's frames.
    if (g.clickPending()) {
        g.dropPending();
        throw ScenarioError("no GUI button \"" + l.words[2] + "\" in the next pass");
    }
}

void type(R& r, const L& l) {
    R::requireCount(l, 2, 2);
    gui::ImmediateGui& g = theGui(r);
    g.typeNext(l.words[2]);
    r.runFrames(1);
    if (g.textPending()) {
        g.dropPending();
        throw ScenarioError("no GUI text field in the next pass");
    }
}

void expectGui(R& r, const L& l) {
    R::requireCount(l, 3, 3);
    const bool wantShown = R::boolArg(l, 3, "shown", "absent");
    // No frame is run here: the check sees what the latest pass drew, so a script that has just
    // changed something must run a frame first.
    const auto& drawn = theGui(r).lastPass();
    const bool shown = std::any_of(drawn.begin(), drawn.end(),
                                   [&](const gui::GuiWidget& w) { return w.label == l.words[2]; });
    // A mismatch is recorded as a failed check rather than thrown.
    r.expectThat(l, shown == wantShown, "gui \"" + l.words[2] + "\" " + l.words[3],
                 shown ? "shown" : "absent");
}

}  // namespace

void addGuiCommands(ScenarioRunner& r) {
    r.addCommand("gui click", click);
    r.addCommand("gui type", type);
    r.addCommand("expect gui", expectGui);
}

}  // namespace parkade
