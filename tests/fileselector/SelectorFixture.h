/*
 * Gives selector tests a running engine, the means to act on the window and the means to read it
 * back. Actions such as click and type are queued in the GUI and take effect in the frame the
 * helper then runs. The readers work on the widgets of the last pass, so a frame must have run
 * before they show anything new. Sections of the window are found by their heading labels, so the
 * helpers depend on the texts and order of those labels.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "fileselector/FileSelector.h"
#include "platform/core/Engine.h"
#include "platform/gui/ImmediateGui.h"
#include "support/TempDir.h"

namespace parkade::test {

// An engine with the headless immediate-mode GUI, an empty scene and a temporary directory
// tree to browse. Reports of every selector land in `reports`.
class SelectorFixture : public ::testing::Test {
protected:
    using Status = FileSelector::Status;

    SelectorFixture() {
        engine.addSystem(&gui);
        engine.platform().gui = &gui;
        engine.platform().dataDir = dir.path();
        // loadScene alone leaves the load pending; applying it here means the empty scene is
        // current before the test body starts.
        engine.addScene(0, "Empty", [](Engine&) {});
        engine.loadScene(0);
        engine.applyPendingLoad();
    }

    std::string at(const std::string& relative) const { return (dir / relative).string(); }
    void makeDirs(std::initializer_list<const char*> names) {
        // Missing parents are made as well, so "a/b/c" creates three directories.
        for (const char* n : names) std::filesystem::create_directories(dir / n);
    }
    void makeFiles(std::initializer_list<std::string> names) {
        for (const std::string& n : names) writeBytes(dir / n, "x");
    }
    FileSelector::SelectFileFunction recorder() {
        return [this](Status s, const std::string& p) { reports.emplace_back(s, p); };
    }
    void getFile(const std::string& start, const std::string& extension) {
        FileSelector::GetFile(engine, start, recorder(), extension);
    }
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) engine.runFrame(1.0f / 60.0f);
    }
    void click(const std::string& label) {
        gui.clickNext(label);
        frames();
        // A click still pending after the frame means no button with that label took it. ASSERT
        // leaves just this helper; the test itself runs on.
        ASSERT_FALSE(gui.clickPending()) << "no button " << label;
    }
    void type(const std::string& text) {
        gui.typeNext(text);
        frames();
    }
    bool shown(const std::string& label) const {
        // The kind is not checked, so window titles, labels and buttons all count, but the text
        // must match in full.
        for (const auto& w : gui.lastPass())
            if (w.label == label) return true;
        return false;
    }
    // Widgets of the last pass between the label `from` and the next label in `ends`.
    std::vector<gui::GuiWidget> section(const std::string& from,
                                        const std::vector<std::string>& ends) const {
        // The result is empty if the heading was not drawn, and runs to the end of the pass if no
        // end label follows.
        std::vector<gui::GuiWidget> out;
        bool in = false;
        for (const auto& w : gui.lastPass()) {
            if (w.kind == gui::WidgetKind::Label && w.label == from) {
                in = true;
                continue;
            }
            if (!in) continue;
            // Checking the kind keeps a directory or file button with the same text from ending
            // the section.
            if (w.kind == gui::WidgetKind::Label &&
                std::find(ends.begin(), ends.end(), w.label) != ends.end())
                break;
            out.push_back(w);
        }
        return out;
    }
    static std::vector<std::string> buttons(const std::vector<gui::GuiWidget>& widgets) {
        std::vector<std::string> names;
        for (const auto& w : widgets)
            if (w.kind == gui::WidgetKind::Button) names.push_back(w.label);
        return names;
    }
    std::vector<std::string> listedDirectories() const {
        return buttons(section("Directories : ", {"Files : "}));
    }
    std::vector<std::string> listedFiles() const {
        return buttons(section("Files : ", {"Selected File : "}));
    }

    // The order of members matters: gui is built from engine, and dir, declared first, is
    // destroyed last, so the tree is still there while the engine shuts down.
    TempDir dir{"parkade-fs"};
    Engine engine;
    gui::ImmediateGui gui{engine};
    std::vector<std::pair<Status, std::string>> reports;
};

}  // namespace parkade::test
