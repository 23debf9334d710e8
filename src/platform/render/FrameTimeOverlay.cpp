#include "platform/render/FrameTimeOverlay.h"

#include <imgui.h>

#include <cstdio>

namespace parkade::render {

void FrameTimeOverlay::frameShown(bool f3Down) {
    if (f3Down && !f3WasDown_) shown_ = !shown_;
    f3WasDown_ = f3Down;
    const Clock::time_point now = Clock::now();
    if (last_) stats_.add(std::chrono::duration<float>(now - *last_).count());
    last_ = now;
}

void FrameTimeOverlay::paint() const {
    if (!shown_) return;
    const FrameStats::Figures& f = stats_.figures();
    char line[96];
    if (f.framesPerSecond > 0.f)
        std::snprintf(line, sizeof line, "%.0f fps   %.1f ms   worst %.1f ms", f.framesPerSecond,
                      f.meanMs, f.worstMs);
    else
        std::snprintf(line, sizeof line, "measuring...");
    // Fixed pixel size: a diagnostic that stays small and legible at any window size. Centred at
    // the top edge, where the screens keep least (their buttons sit in the corners).
    const float px = 16.f;
    const ImVec2 extent = font_->CalcTextSizeA(px, 1e9f, 0.f, line);
    const ImVec2 at((ImGui::GetIO().DisplaySize.x - extent.x) * 0.5f, 3.f);
    ImDrawList* draw = ImGui::GetForegroundDrawList();
    draw->AddRectFilled(ImVec2(at.x - 4.f, at.y - 3.f),
                        ImVec2(at.x + extent.x + 4.f, at.y + extent.y + 3.f),
                        IM_COL32(0, 0, 0, 190), 4.f);
    draw->AddText(font_, px, at, IM_COL32(255, 255, 255, 255), line);
}

}  // namespace parkade::render
