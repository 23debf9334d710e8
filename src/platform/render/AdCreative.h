#pragma once
#include <imgui.h>

namespace parkade::render {

// The stand-in networks' test creatives, drawn in code like the rest of the game's art: house ads
// for the game's own cars and levels, in a few variants, each with a small "Test ad" mark, so a
// banner reads as an ad and never as missing art. `variant` picks one (any integer).
class AdCreative {
public:
    AdCreative(ImDrawList& draw, ImFont* font, float scale)
        : draw_(draw), font_(font), scale_(scale) {}

    // A banner filling a to c (screen pixels): wide slots side by side, square ones stacked.
    void banner(ImVec2 a, ImVec2 c, int variant) const;
    // A full-screen ad's picture over the whole display; a video's with its playing bar
    // (`played` 0 to 1).
    void fullScreen(ImVec2 display, int variant, bool video, float played) const;

    static constexpr int kVariants = 4;

private:
    void car(ImVec2 centre, float length, ImU32 paint) const;
    void text(const char* s, float px, ImVec2 centre, float maxWidth, ImU32 colour) const;
    void callToAction(const char* s, ImVec2 a, ImVec2 c) const;
    void testMark(ImVec2 corner) const;

    ImDrawList& draw_;
    ImFont* font_;
    float scale_;
};

}  // namespace parkade::render
