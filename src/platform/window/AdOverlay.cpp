/*
 * Draws the ads currently showing on ImGui's foreground list, above the rest of the UI. Banners
 * come first and full-screen covers after them, so a cover also hides the banners. Nothing is kept
 * between frames: each paint asks the ad networks again and skips one that is absent. Sizes are
 * given in canvas pixels and scaled by the display's height.
 */
#include "platform/window/AdOverlay.h"

#include <imgui.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/services/BannerView.h"
#include "platform/services/PrimeNetwork.h"
#include "platform/services/VistaNetwork.h"
#include "platform/ui/Widget.h"

namespace parkade::render {

namespace {

// `px` is in canvas pixels while `at` is already in display pixels. On a display 1440 high the
// scale is 2, so 28 is drawn at 56.
void text(ImFont* font, ImVec2 at, const std::string& s, float px, ImU32 colour) {
    const float scale = ImGui::GetIO().DisplaySize.y / ui::kCanvasHeight;
    ImGui::GetForegroundDrawList()->AddText(font, px * scale, at, colour, s.c_str());
}

}  // namespace

void AdOverlay::paint() {
    paintBanners();
    paintFullScreen();
}

void AdOverlay::paintBanners() {
    const Platform& p = engine_.platform();
    if (!p.prime) return;
    ImDrawList* draw = ImGui::GetForegroundDrawList();
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    const float scale = display.y / ui::kCanvasHeight;
    for (const services::BannerView& view : p.prime->bannerViews()) {
        if (!view.visible()) continue;
        const float w = view.size().width * scale, h = view.size().height * scale;
        using services::AdPosition;
        const AdPosition pos = view.position();
        const bool right = pos == AdPosition::TopRight || pos == AdPosition::BottomRight;
        const bool bottom = pos == AdPosition::BottomLeft || pos == AdPosition::BottomRight ||
                            pos == AdPosition::Bottom;
        const bool centred = pos == AdPosition::Top || pos == AdPosition::Bottom;
        // On a 1920 x 1080 display the scale is 1.5, so a 320 x 50 banner becomes 480 x 75. At
        // Bottom it gets x = 720 and y = 1005. A position that is neither centred nor right goes
        // to the left edge.
        const float x = centred ? (display.x - w) * 0.5f : right ? display.x - w : 0.f;
        const float y = bottom ? display.y - h : 0.f;
        draw->AddRectFilled(
            ImVec2(x, y), ImVec2(x + w, y + h),
            view.loaded() ? IM_COL32(250, 245, 225, 235) : IM_COL32(200, 200, 200, 200));
        draw->AddRect(ImVec2(x, y), ImVec2(x + w, y + h), IM_COL32(90, 90, 90, 255));
        text(font_, ImVec2(x + 6, y + 4),
             "Ad " + std::to_string(view.size().width) + "x" + std::to_string(view.size().height),
             16.f, IM_COL32(60, 60, 60, 255));
    }
}

void AdOverlay::paintFullScreen() {
    const Platform& p = engine_.platform();
    std::vector<services::AdOnScreen> shown;
    if (p.prime) shown = p.prime->onScreen();
    if (p.vista) shown.insert(shown.end(), p.vista->onScreen().begin(), p.vista->onScreen().end());
    ImDrawList* draw = ImGui::GetForegroundDrawList();
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    const auto frame = engine_.time().frame;
    for (const services::AdOnScreen& ad : shown) {
        draw->AddRectFilled(ImVec2(0, 0), display, IM_COL32(15, 15, 25, 240));
        // Held at 0 once the closing frame is reached, so the countdown does not run past its end.
        const auto left = ad.closesAtFrame > frame ? ad.closesAtFrame - frame : 0;
        text(font_, ImVec2(display.x * 0.3f, display.y * 0.42f), "Advertisement: " + ad.placement,
             40.f, IM_COL32(255, 255, 255, 255));
        // Rounds up at 60 frames to the second: 61 frames left show 2 s, 60 show 1 s, and only 0
        // shows 0 s.
        text(font_, ImVec2(display.x * 0.3f, display.y * 0.52f),
             "closes in " + std::to_string((left + 59) / 60) + " s", 28.f,
             IM_COL32(200, 200, 200, 255));
    }
}

}  // namespace parkade::render
