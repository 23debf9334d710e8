#pragma once
#include <cstdint>

struct ImFont;

namespace parkade {
class Engine;
}

namespace parkade::render {

// A few words at the bottom of the window when progress could not be saved or a damaged save
// file was set aside, so the player hears of it without reading a log. Each new notice of the
// store shows for a while, then goes.
class SaveNoticeOverlay {
public:
    SaveNoticeOverlay(Engine& engine, ImFont* font) : engine_(engine), font_(font) {}
    // Needs an ImGui frame in progress.
    void paint();

    static constexpr double kShownSeconds = 8.0;  // of real time

private:
    Engine& engine_;
    ImFont* font_;
    std::uint64_t seenCount_ = 0;
    double shownSince_ = -1;
};

}  // namespace parkade::render
