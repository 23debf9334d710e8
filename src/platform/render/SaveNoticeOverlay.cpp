/*
 * Shows the store's latest notice near the window's bottom edge for a limited time. Each paint
 * compares the store's notice count with the last one seen, and a change restarts the timer that
 * decides whether the text is drawn.
 */
#include "platform/render/SaveNoticeOverlay.h"

#include <imgui.h>

#include "platform/core/Engine.h"
#include "platform/store/SavedState.h"

namespace parkade::render {

void SaveNoticeOverlay::paint() {
    const SavedState* store = engine_.platform().store;
    if (!store) return;
    const double now = engine_.time().realTime;
    // Comparing counts rather than texts lets a repeated notice with the same words show again.
    if (store->noticeCount() != seenCount_) {
        seenCount_ = store->noticeCount();
        shownSince_ = now;
    }
    const std::string& text = store->notice();
    // shownSince_ stays negative until a first notice is seen.
    if (text.empty() || shownSince_ < 0 || now - shownSince_ > kShownSeconds) return;
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    const float px = display.y / 720.f * 24.f;  // scales with the 1280 x 720 canvas
    const ImVec2 extent = font_->CalcTextSizeA(px, 1e9f, 0.f, text.c_str());
    // The text ends 2.2 text heights above the bottom: 52.8 pixels at 720 high, where px is 24.
    const ImVec2 at((display.x - extent.x) * 0.5f, display.y - extent.y - px * 2.2f);
    ImDrawList* draw = ImGui::GetForegroundDrawList();
    const float pad = px * 0.5f;
    draw->AddRectFilled(ImVec2(at.x - pad, at.y - pad * 0.6f),
                        ImVec2(at.x + extent.x + pad, at.y + extent.y + pad * 0.6f),
                        IM_COL32(120, 20, 16, 220), pad);
    draw->AddText(font_, px, at, IM_COL32(255, 255, 255, 255), text.c_str());
}

}  // namespace parkade::render
