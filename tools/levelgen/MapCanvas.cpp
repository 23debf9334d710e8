/*
 * Draws filled shapes and blocky text into a row-by-row RGB byte buffer and saves it as a PNG.
 * Shapes are tested pixel by pixel and text is filled from font quads, all written through put,
 * which clips at the picture's border. Nothing is blended, so later drawing covers earlier.
 */
#include "MapCanvas.h"

#include <stb_easy_font.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace parkade::levelgen {

MapCanvas::MapCanvas(int width, int height, Colour background)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width * height * 3)) {
    for (std::size_t i = 0; i < pixels_.size(); i += 3) {
        pixels_[i] = background.r;
        pixels_[i + 1] = background.g;
        pixels_[i + 2] = background.b;
    }
}

void MapCanvas::put(int x, int y, Colour c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    // Three bytes a pixel, rows from the top: in a picture 100 wide, x 5, y 2 starts at byte 615.
    const std::size_t i = static_cast<std::size_t>((y * width_ + x) * 3);
    pixels_[i] = c.r;
    pixels_[i + 1] = c.g;
    pixels_[i + 2] = c.b;
}

void MapCanvas::rectangle(V2 centre, V2 half, float yaw, Colour c) {
    const V2 ax = sideways(yaw), az = heading(yaw);
    // Half the diagonal bounds the rectangle at any yaw: halves 3 and 4 give 5, plus 1 for
    // rounding.
    const float reach = glm::length(half) + 1.0f;
    for (int y = static_cast<int>(centre.y - reach); y <= static_cast<int>(centre.y + reach); ++y)
        for (int x = static_cast<int>(centre.x - reach); x <= static_cast<int>(centre.x + reach);
             ++x) {
            const V2 d = V2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f) - centre;
            // Thin things still show as one pixel.
            if (std::fabs(glm::dot(d, ax)) <= std::max(half.x, 0.5f) &&
                std::fabs(glm::dot(d, az)) <= std::max(half.y, 0.5f))
                put(x, y, c);
        }
}

void MapCanvas::disc(V2 centre, float radius, Colour c) {
    // Marks the centre first; the loop below works from the centre cut to whole pixels.
    rectangle(centre, V2(0.f), 0, c);
    const int r = static_cast<int>(std::ceil(radius));
    for (int y = -r; y <= r; ++y)
        for (int x = -r; x <= r; ++x)
            if (static_cast<float>(x * x + y * y) <= radius * radius)
                put(static_cast<int>(centre.x) + x, static_cast<int>(centre.y) + y, c);
}

void MapCanvas::line(V2 a, V2 b, float width, Colour c) {
    const float length = glm::length(b - a);
    // Too short to have a direction to take a yaw from, so nothing is drawn.
    if (length < 1e-3f) return;
    rectangle((a + b) * 0.5f, V2(width * 0.5f, length * 0.5f), yawOf(b - a), c);
}

void MapCanvas::text(V2 topLeft, const std::string& s, float scale, Colour c) {
    std::vector<char> buffer(s.size() * 400 + 64);
    std::string copy = s;
    const int quads = stb_easy_font_print(0, 0, copy.data(), nullptr, buffer.data(),
                                          static_cast<int>(buffer.size()));
    // Must match the 16-byte vertex stb_easy_font writes, four to a quad.
    struct Vertex {
        float x, y, z;
        unsigned char rgba[4];
    };
    const auto* v = reinterpret_cast<const Vertex*>(buffer.data());
    for (int q = 0; q < quads; ++q) {
        const Vertex& a = v[q * 4];
        // Corners 0 and 2 are opposite, enough for an upright box.
        const Vertex& b = v[q * 4 + 2];
        // The far edge is left out: at scale 2 from 0, a quad from 3 to 4 fills pixels 6 and 7.
        for (int y = static_cast<int>(topLeft.y + a.y * scale);
             y < static_cast<int>(topLeft.y + b.y * scale); ++y)
            for (int x = static_cast<int>(topLeft.x + a.x * scale);
                 x < static_cast<int>(topLeft.x + b.x * scale); ++x)
                put(x, y, c);
    }
}

bool MapCanvas::writePng(const std::string& file) const {
    return stbi_write_png(file.c_str(), width_, height_, 3, pixels_.data(), width_ * 3) != 0;
}

}  // namespace parkade::levelgen
