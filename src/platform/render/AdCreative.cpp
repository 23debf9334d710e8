/*
 * Draws complete ad pictures from ImGui shapes and text. Both entry points choose an ad by
 * variant, then paint backdrop, car, words and button, with the test mark after them, because a
 * draw list shows later shapes over earlier ones. Positions and box sizes are in screen pixels,
 * but the text helper takes its size in canvas units and multiplies it by `scale_`. A caller that
 * works a size out in pixels therefore divides by `scale_` first.
 */
#include "platform/render/AdCreative.h"

#include <algorithm>

namespace parkade::render {

namespace {

// One ad's words and colours. The table below is sized by kVariants, so raising that constant
// without adding a row leaves a zeroed entry with null strings.
struct HouseAd {
    const char* headline;
    const char* line;
    const char* action;
    ImU32 top, bottom;  // the backdrop's gradient
    ImU32 paint;        // the car's
};

// The game advertises itself: its cars and its levels.
const HouseAd kHouseAds[AdCreative::kVariants] = {
    {"THE SPORTS CAR", "Low, quick and waiting in the garage", "UNLOCK",
     IM_COL32(236, 118, 28, 255), IM_COL32(176, 52, 22, 255), IM_COL32(250, 214, 40, 255)},
    {"ROOFTOP LOTS", "Park six floors up. 151 levels", "PLAY", IM_COL32(52, 120, 212, 255),
     IM_COL32(22, 52, 120, 255), IM_COL32(226, 40, 36, 255)},
    {"BIG PICKUP", "Tight bays, long truck: can you?", "TRY IT", IM_COL32(58, 160, 90, 255),
     IM_COL32(20, 88, 52, 255), IM_COL32(240, 240, 244, 255)},
    {"THREE STARS", "Park it square for the third star", "PLAY", IM_COL32(128, 72, 196, 255),
     IM_COL32(60, 30, 110, 255), IM_COL32(40, 180, 230, 255)},
};

const HouseAd& adFor(int variant) {
    // The remainder keeps the sign of `variant`, so adding n and reducing again brings negatives
    // into range: -1 gives -1, then 3, the last ad; 5 gives 1.
    const int n = AdCreative::kVariants;
    return kHouseAds[((variant % n) + n) % n];
}

}  // namespace

void AdCreative::text(const char* s, float px, ImVec2 centre, float maxWidth, ImU32 colour) const {
    float size = px * scale_;
    ImVec2 extent = font_->CalcTextSizeA(size, 1e9f, 0.f, s);
    // Text that is too wide shrinks in proportion rather than wrapping or being cut: 400 pixels of
    // text in a 300 pixel space is drawn at 0.75 of its size. It is measured again because the
    // centring below needs the new width and height.
    if (extent.x > maxWidth && extent.x > 0) {
        size *= maxWidth / extent.x;
        extent = font_->CalcTextSizeA(size, 1e9f, 0.f, s);
    }
    draw_.AddText(font_, size, ImVec2(centre.x - extent.x * 0.5f, centre.y - extent.y * 0.5f),
                  colour, s);
}

// A side view, nose to the right: body, cabin with a window, two wheels.
void AdCreative::car(ImVec2 c, float length, ImU32 paint) const {
    // Car coordinates are fractions of its length from the centre, with y growing downwards. The
    // roof is at -0.3 and the wheels reach 0.12 + 0.11 = 0.23, so a car 100 long is 53 high and
    // sits slightly above its centre point.
    auto at = [&](float x, float y) { return ImVec2(c.x + x * length, c.y + y * length); };
    draw_.AddRectFilled(at(-0.5f, -0.08f), at(0.5f, 0.12f), paint, 0.06f * length);
    draw_.AddQuadFilled(at(-0.3f, -0.08f), at(-0.18f, -0.3f), at(0.16f, -0.3f), at(0.3f, -0.08f),
                        paint);
    draw_.AddQuadFilled(at(-0.24f, -0.1f), at(-0.15f, -0.26f), at(0.13f, -0.26f), at(0.23f, -0.1f),
                        IM_COL32(40, 52, 70, 255));
    draw_.AddRectFilled(at(0.42f, -0.04f), at(0.5f, 0.02f), IM_COL32(255, 250, 210, 255));
    for (const float x : {-0.3f, 0.3f}) {
        draw_.AddCircleFilled(at(x, 0.12f), 0.11f * length, IM_COL32(24, 24, 28, 255), 20);
        draw_.AddCircleFilled(at(x, 0.12f), 0.05f * length, IM_COL32(190, 190, 196, 255), 14);
    }
}

void AdCreative::callToAction(const char* s, ImVec2 a, ImVec2 c) const {
    // The corner radius is half the height on low buttons and stops at 7 canvas units on tall
    // ones.
    const float r = std::min(c.y - a.y, 14.f * scale_) * 0.5f;
    draw_.AddRectFilled(a, c, IM_COL32(255, 255, 255, 255), r);
    // The label is half the button's height. That height is in pixels already, so it is divided by
    // the scale that `text` will apply again.
    text(s, (c.y - a.y) * 0.5f / scale_, ImVec2((a.x + c.x) * 0.5f, (a.y + c.y) * 0.5f),
         (c.x - a.x) * 0.85f, IM_COL32(24, 26, 34, 255));
}

// The networks' own label on a test creative, in the top-left corner.
void AdCreative::testMark(ImVec2 corner) const {
    const ImVec2 size(58.f * scale_, 17.f * scale_);
    draw_.AddRectFilled(corner, ImVec2(corner.x + size.x, corner.y + size.y),
                        IM_COL32(255, 214, 0, 255), 3.f * scale_);
    text("Test ad", 12.f, ImVec2(corner.x + size.x * 0.5f, corner.y + size.y * 0.5f), size.x * 0.9f,
         IM_COL32(20, 20, 20, 255));
}

void AdCreative::banner(ImVec2 a, ImVec2 c, int variant) const {
    const HouseAd& ad = adFor(variant);
    const float w = c.x - a.x, h = c.y - a.y;
    // The corner colours run clockwise from the top left, so passing top twice and then bottom
    // twice gives a vertical gradient.
    draw_.AddRectFilledMultiColor(a, c, ad.top, ad.top, ad.bottom, ad.bottom);
    const ImU32 white = IM_COL32(255, 255, 255, 255);
    if (w > h * 2.f) {
        // Wide: the car, the words, the button, side by side.
        car(ImVec2(a.x + h * 0.95f, a.y + h * 0.58f), h * 1.4f, ad.paint);
        // In a 320 x 50 slot the car spans 12.5 to 82.5, the text starts at 90 and is 144.6 wide,
        // and the 70.4 wide button starts at 242.1. The 0.3 h taken from the text width is the gap
        // before the button plus the margin after it.
        const float textLeft = a.x + h * 1.8f, buttonW = std::min(w * 0.22f, h * 2.2f);
        const float textW = c.x - buttonW - h * 0.3f - textLeft;
        text(ad.headline, h * 0.36f / scale_, ImVec2(textLeft + textW * 0.5f, a.y + h * 0.34f),
             textW, white);
        text(ad.line, h * 0.22f / scale_, ImVec2(textLeft + textW * 0.5f, a.y + h * 0.72f), textW,
             IM_COL32(255, 255, 255, 220));
        callToAction(ad.action, ImVec2(c.x - buttonW - h * 0.15f, a.y + h * 0.22f),
                     ImVec2(c.x - h * 0.15f, c.y - h * 0.22f));
    } else {
        // Square: headline over the car over the button.
        text(ad.headline, w * 0.11f / scale_, ImVec2(a.x + w * 0.5f, a.y + h * 0.2f), w * 0.9f,
             white);
        text(ad.line, w * 0.06f / scale_, ImVec2(a.x + w * 0.5f, a.y + h * 0.33f), w * 0.92f,
             IM_COL32(255, 255, 255, 220));
        // The car's size follows the width but its place follows the height. At 300 x 250 it is
        // 186 long and its wheels end at about 185, just above the button's top at 192.5.
        car(ImVec2(a.x + w * 0.5f, a.y + h * 0.57f), w * 0.62f, ad.paint);
        callToAction(ad.action, ImVec2(a.x + w * 0.22f, a.y + h * 0.77f),
                     ImVec2(c.x - w * 0.22f, a.y + h * 0.92f));
    }
    testMark(ImVec2(a.x + 2.f * scale_, a.y + 2.f * scale_));
}

void AdCreative::fullScreen(ImVec2 display, int variant, bool video, float played) const {
    const HouseAd& ad = adFor(variant);
    draw_.AddRectFilledMultiColor(ImVec2(0, 0), display, ad.top, ad.top, ad.bottom, ad.bottom);
    // The car is sized by the shorter side, so it fits in portrait and landscape alike.
    const float unit = std::min(display.x, display.y);
    // The road the car stands on.
    draw_.AddRectFilled(ImVec2(0, display.y * 0.7f), ImVec2(display.x, display.y * 0.78f),
                        IM_COL32(40, 42, 48, 255));
    // Eight lane dashes, one per eighth of the width, each 5% wide with a 7.5% gap; the first
    // starts at about 3.1%.
    for (int i = 0; i < 8; ++i) {
        const float x = display.x * (static_cast<float>(i) + 0.25f) / 8.f;
        draw_.AddRectFilled(ImVec2(x, display.y * 0.735f),
                            ImVec2(x + display.x * 0.05f, display.y * 0.745f),
                            IM_COL32(240, 240, 240, 255));
    }
    // In a video the car drives across as it plays.
    const float carX = video ? display.x * (0.2f + 0.6f * played) : display.x * 0.5f;
    // The wheels reach 0.23 of the car's length below this centre, which on a 1920 x 1080 display
    // is y 815, within the road's 756 to 842.
    car(ImVec2(carX, display.y * 0.64f), unit * 0.5f, ad.paint);
    const ImU32 white = IM_COL32(255, 255, 255, 255);
    text(ad.headline, 64.f, ImVec2(display.x * 0.5f, display.y * 0.2f), display.x * 0.8f, white);
    text(ad.line, 30.f, ImVec2(display.x * 0.5f, display.y * 0.3f), display.x * 0.8f,
         IM_COL32(255, 255, 255, 220));
    callToAction(ad.action, ImVec2(display.x * 0.5f - 130.f * scale_, display.y * 0.83f),
                 ImVec2(display.x * 0.5f + 130.f * scale_, display.y * 0.83f + 64.f * scale_));
    if (video) {
        // The playing bar along the bottom edge, as a video player shows it.
        const float y = display.y - 8.f * scale_;
        draw_.AddRectFilled(ImVec2(0, y), ImVec2(display.x, display.y), IM_COL32(0, 0, 0, 140));
        // The share is clamped here so that the bar stays within the screen's width.
        draw_.AddRectFilled(ImVec2(0, y),
                            ImVec2(display.x * std::clamp(played, 0.f, 1.f), display.y),
                            IM_COL32(255, 214, 0, 255));
    }
    testMark(ImVec2(24.f * scale_, 24.f * scale_));
}

}  // namespace parkade::render
