#pragma once
#include <string>

#include "fileselector/FileSelector.h"
#include "platform/core/Behaviour.h"
#include "platform/gui/GuiStyle.h"

namespace parkade {

// The file selector's demonstration: the space bar opens a selector for ".mp3" files, and the
// chosen path is shown on screen and written to the log.
class FileSelectorExample : public Behaviour {
public:
    const char* className() const override { return "FileSelectorExample"; }

    // Shown after "Path : " until a selector reports; the scene sets it from the configuration.
    std::string path;
    bool windowOpen() const { return windowOpen_; }

    void GotFile(FileSelector::Status status, const std::string& path);

    void onStart() override;
    void onFrame() override;
    void onGuiPass() override;

private:
    gui::GuiStyle style;
    bool windowOpen_ = false;
};

}  // namespace parkade
