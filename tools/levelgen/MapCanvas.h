#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Geometry.h"

namespace parkade::levelgen {

// An RGB picture drawn in pixels (origin top left) for the level maps and the curve plot.
class MapCanvas {
public:
    struct Colour {
        std::uint8_t r, g, b;
    };

    MapCanvas(int width, int height, Colour background);

    // A turned rectangle: centre, half sizes along its own axes, yaw in degrees (as the level
    // file turns things, with the picture's y as the ground's z).
    void rectangle(V2 centre, V2 half, float yaw, Colour c);
    void disc(V2 centre, float radius, Colour c);
    void line(V2 a, V2 b, float width, Colour c);
    // Blocky text, `scale` pixels per font unit.
    void text(V2 topLeft, const std::string& s, float scale, Colour c);

    bool writePng(const std::string& file) const;

private:
    void put(int x, int y, Colour c);

    int width_, height_;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace parkade::levelgen
