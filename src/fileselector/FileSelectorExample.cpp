/*
 * Opens a file selector when space is pressed and shows the outcome: onFrame starts it, GotFile
 * takes its report, and onGuiPass draws whatever path was last stored. windowOpen_ links the first
 * two, so no second selector opens until the report arrives.
 */
#include "fileselector/FileSelectorExample.h"

#include "platform/core/Engine.h"
#include "platform/gui/ImmediateGui.h"

namespace parkade {

void FileSelectorExample::onStart() {
    style = gui::GuiStyle{};
    style.fontSize = 40;
    style.textColour = {1.f, 1.f, 1.f, 1.f};
    style.padding = {0.f, 0.f};
    style.wordWrap = true;
}

void FileSelectorExample::onFrame() {
    if (windowOpen_ || !engine().input().keyPressed("space")) return;
    FileSelector::GetFile(
        engine(), engine().platform().dataDir.string(),
        [this](FileSelector::Status status, const std::string& chosen) { GotFile(status, chosen); },
        ".mp3");
    windowOpen_ = true;
}

void FileSelectorExample::onGuiPass() {
    gui::ImmediateGui* g = engine().platform().gui;
    if (!g) return;
    g->label({10, 10, 1000, 1000}, "Press [spacebar] to open File Selection Window.", style);
    g->label({10, 60, 1000, 1000}, "Path : " + path, style);
}

void FileSelectorExample::GotFile(FileSelector::Status status, const std::string& chosen) {
    log().info(std::string("File Status : ") + FileSelector::statusName(status) +
               ", Path : " + chosen);
    windowOpen_ = false;
    // A cancelled or failed report also overwrites path, with whatever string came along with it.
    path = chosen;
}

}  // namespace parkade
