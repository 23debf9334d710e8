#include "platform/render/AdOverlay.h"

#include <imgui.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/AdCreative.h"
#include "platform/services/BannerPlacement.h"
#include "platform/services/BannerView.h"
#include "platform/services/PrimeNetwork.h"
#include "platform/services/VistaNetwork.h"
#include "platform/ui/Widget.h"

namespace parkade::render {

namespace {

void text(ImFont* font, ImVec2 at, const std::string& s, float px, ImU32 colour) {
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    const float scale = ui::canvasScale(display.x, display.y);
    ImGui::GetForegroundDrawList()->AddText(font, px * scale, at, colour, s.c_str());
}

// How often a shown banner changes its creative.
constexpr double kRefreshSeconds = 10;

}  // namespace

void AdOverlay::paint() {
    paintBanners();
    paintFullScreen();
}

void AdOverlay::paintBanners() {
    if (!ads_.prime) return;
    ImDrawList* draw = ImGui::GetForegroundDrawList();
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    const float scale = ui::canvasScale(display.x, display.y);
    const AdCreative creative(*draw, font_, scale);
    const double now = engine_.time().realTime;
    std::size_t index = 0;
    for (const services::BannerView& view : ads_.prime->bannerViews()) {
        if (!view.visible()) {
            ++index;
            continue;
        }
        const ImVec2 canvas(display.x / scale, display.y / scale);
        const services::BannerRect r =
            services::bannerRect(view.size(), view.position(), canvas.x, canvas.y);
        const float x = r.minX * scale, y = display.y - r.maxY * scale;
        const float w = (r.maxX - r.minX) * scale, h = (r.maxY - r.minY) * scale;
        if (view.loaded()) {
            // The network refreshes a banner's creative every so often, as real ones do.
            const int variant = static_cast<int>(index) + static_cast<int>(now / kRefreshSeconds);
            creative.banner(ImVec2(x, y), ImVec2(x + w, y + h), variant);
        } else {
            draw->AddRectFilled(ImVec2(x, y), ImVec2(x + w, y + h), IM_COL32(200, 200, 200, 200));
        }
        draw->AddRect(ImVec2(x, y), ImVec2(x + w, y + h), IM_COL32(90, 90, 90, 255));
        ++index;
    }
}

namespace {

// An interstitial can be closed this long after it opened; a rewarded video can be skipped at any
// time, for no reward.
constexpr double kCloseAfterSeconds = 3;

// The stand-in's own buttons, `s` pixels high round `c`: a chevron to skip, a cross to close.
void skipArrow(ImDrawList& d, ImVec2 c, float s, ImU32 ink) {
    auto at = [&](float x, float y) { return ImVec2(c.x + x * s, c.y + y * s); };
    d.AddTriangleFilled(at(0.45f, 0.f), at(-0.3f, -0.45f), at(-0.3f, 0.45f), ink);
}

void closeCross(ImDrawList& d, ImVec2 c, float s, ImU32 ink) {
    auto at = [&](float x, float y) { return ImVec2(c.x + x * s, c.y + y * s); };
    d.AddLine(at(-0.3f, -0.3f), at(0.3f, 0.3f), ink, s * 0.14f);
    d.AddLine(at(0.3f, -0.3f), at(-0.3f, 0.3f), ink, s * 0.14f);
}

bool pressedIn(const Input& in, ImVec2 a, ImVec2 c, float scale, float height) {
    if (!in.pointerPressed) return false;
    const ImVec2 p(in.pointer.x * scale, height - in.pointer.y * scale);
    return p.x >= a.x && p.x <= c.x && p.y >= a.y && p.y <= c.y;
}

}  // namespace

void AdOverlay::paintFullScreen() {
    static const std::vector<services::AdOnScreen> none;
    const services::AdOnScreen* top = services::adOnTop(ads_.prime ? ads_.prime->onScreen() : none,
                                                        ads_.vista ? ads_.vista->onScreen() : none);
    if (!top) return;
    ImDrawList* draw = ImGui::GetForegroundDrawList();
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    const float scale = ui::canvasScale(display.x, display.y);
    const auto frame = engine_.time().frame;
    const services::AdOnScreen& ad = *top;
    const double now = engine_.time().realTime;
    const int left = services::countdownSeconds(ad, frame, now);
    const double open = services::secondsOpen(ad, frame, now);
    const float played = open + left > 0 ? static_cast<float>(open / (open + left)) : 1.f;
    AdCreative(*draw, font_, scale)
        .fullScreen(display, static_cast<int>(ad.serial), ad.skippable, played);
    // The countdown beside the network's mark, where players look for how long is left.
    const std::string countdown =
        std::string(ad.skippable ? "Video ad  \u00b7  reward in " : "Ad  \u00b7  ends in ") +
        std::to_string(left) + " s";
    const ImVec2 pill(96 * scale, 24 * scale);
    const float px = 24.f * scale;
    const ImVec2 extent = font_->CalcTextSizeA(px, 1e9f, 0.f, countdown.c_str());
    draw->AddRectFilled(pill, ImVec2(pill.x + extent.x + 28 * scale, pill.y + 40 * scale),
                        IM_COL32(0, 0, 0, 170), 20 * scale);
    draw->AddText(font_, px, ImVec2(pill.x + 14 * scale, pill.y + 20 * scale - extent.y * 0.5f),
                  IM_COL32(255, 255, 255, 255), countdown.c_str());
    if (!ad.skippable && services::secondsOpen(ad, frame, now) < kCloseAfterSeconds) return;
    // Top right, where players look for the way out.
    const ImVec2 size(ad.skippable ? 190 * scale : 72 * scale, 72 * scale);
    const ImVec2 a(display.x - size.x - 24 * scale, 24 * scale), c(a.x + size.x, a.y + size.y);
    draw->AddRectFilled(a, c, IM_COL32(240, 240, 245, 255), 12 * scale);
    const ImU32 ink = IM_COL32(20, 20, 30, 255);
    if (ad.skippable) {
        text(font_, ImVec2(a.x + 22 * scale, a.y + 16 * scale), "SKIP", 34.f, ink);
        skipArrow(*draw, ImVec2(c.x - 40 * scale, (a.y + c.y) * 0.5f), 36 * scale, ink);
    } else {
        closeCross(*draw, ImVec2((a.x + c.x) * 0.5f, (a.y + c.y) * 0.5f), 46 * scale, ink);
    }
    if (pressedIn(engine_.input(), a, c, scale, display.y)) {
        // Closing an interstitial or skipping a video ends it now; Vista reports "skipped". The
        // ad on top is Vista's when it has one (its list comes last).
        if (ads_.vista && !ads_.vista->onScreen().empty())
            ads_.vista->skipShown();
        else if (ads_.prime)
            ads_.prime->closeShown();
    }
}

}  // namespace parkade::render
