#pragma once
#include <glm/vec2.hpp>
#include <vector>

namespace parkade::ui {

// One stroke or shape of an icon. Coordinates and sizes are in icon units: the icon's height is
// 1 and its centre 0, y down. A shape may sit in a frame of its own: `origin` moves its centre
// and `scale` its unit, as a small arrow inside a bigger arrow's curve.
struct IconShape {
    enum class Kind {
        FilledRect,      // points[0], points[1]: corners; `rounding`
        Rect,            // an outline; `rounding`, `thickness`
        FilledTriangle,  // points[0..2]
        Line,            // points[0] to points[1]; `thickness`
        Polyline,        // open, through every point; `thickness`
        Circle,          // an outline round `origin`; `radius`, `segments`, `thickness`
        Arc,             // from angle `from` to `to` (radians, 0 along +x); `radius`, `segments`
    };
    Kind kind = Kind::FilledRect;
    std::vector<glm::vec2> points;
    float thickness = 0.f;
    float rounding = 0.f;
    float radius = 0.f;
    float from = 0.f, to = 0.f;
    int segments = 0;
    glm::vec2 origin{0.f};
    float scale = 1.f;
};

// A small picture drawn from shapes in the widget's ink.
struct IconArt {
    std::vector<IconShape> shapes;
    // Fills the widget's upper part with its text along the bottom (a pedal), rather than
    // standing beside the text.
    bool aboveText = false;
};

// Indexed by IconId; index 0 and ids past the end draw nothing.
using IconSet = std::vector<IconArt>;

}  // namespace parkade::ui
