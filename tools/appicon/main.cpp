// appicon: draws the game's desktop icon (a car parked in its bay, seen from above) as a PNG.
// Shapes are signed distances sampled 4x4 per pixel, so edges are smooth at any size.
//   appicon [--maskable] SIZE FILE.png
// --maskable fills the whole square (a launcher cuts its own shape) and keeps the picture inside
// the middle 80 %, the part every cut shows.
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Colour {
    float r, g, b, a;
};

// Distance to a rounded box centred at (cx, cy) with half extents (hx, hy) and corner radius r,
// in icon units (the icon spans 0..1); negative inside.
float roundedBox(float x, float y, float cx, float cy, float hx, float hy, float r) {
    const float qx = std::abs(x - cx) - hx + r, qy = std::abs(y - cy) - hy + r;
    const float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - r;
}

Colour over(Colour under, Colour top) {
    const float a = top.a + under.a * (1.f - top.a);
    if (a <= 0.f) return {0, 0, 0, 0};
    auto mix = [&](float u, float t) { return (t * top.a + u * under.a * (1.f - top.a)) / a; };
    return {mix(under.r, top.r), mix(under.g, top.g), mix(under.b, top.b), a};
}

// The icon at one point: asphalt tile, bay lines, the car with its windows and lights.
Colour sample(float x, float y) {
    Colour c{0, 0, 0, 0};
    auto paint = [&](float d, Colour k) {
        if (d < 0.f) c = over(c, k);
    };
    paint(roundedBox(x, y, 0.5f, 0.5f, 0.47f, 0.47f, 0.16f), {0.16f, 0.20f, 0.30f, 1});
    // The bay: two side lines and the back line, open towards the bottom.
    const Colour line{0.96f, 0.84f, 0.22f, 1};
    paint(roundedBox(x, y, 0.22f, 0.52f, 0.035f, 0.33f, 0.02f), line);
    paint(roundedBox(x, y, 0.78f, 0.52f, 0.035f, 0.33f, 0.02f), line);
    paint(roundedBox(x, y, 0.5f, 0.17f, 0.315f, 0.035f, 0.02f), line);
    // The car, nose up, parked in the bay.
    paint(roundedBox(x, y, 0.5f, 0.53f, 0.17f, 0.27f, 0.09f), {0.93f, 0.36f, 0.16f, 1});
    const Colour glass{0.55f, 0.78f, 0.93f, 1};
    paint(roundedBox(x, y, 0.5f, 0.41f, 0.125f, 0.06f, 0.04f), glass);
    paint(roundedBox(x, y, 0.5f, 0.68f, 0.12f, 0.045f, 0.03f), glass);
    const Colour lamp{1.f, 0.97f, 0.80f, 1};
    paint(roundedBox(x, y, 0.40f, 0.285f, 0.03f, 0.015f, 0.01f), lamp);
    paint(roundedBox(x, y, 0.60f, 0.285f, 0.03f, 0.015f, 0.01f), lamp);
    return c;
}

}  // namespace

// The maskable icon: the tile's colour edge to edge, the picture shrunk into the safe zone.
Colour sampleMaskable(float x, float y) {
    constexpr float kSafe = 0.8f;
    const Colour picture = sample((x - 0.5f) / kSafe + 0.5f, (y - 0.5f) / kSafe + 0.5f);
    return over({0.16f, 0.20f, 0.30f, 1}, picture);
}

int main(int argc, char** argv) {
    const bool maskable = argc == 4 && std::string(argv[1]) == "--maskable";
    if (maskable) {
        --argc;
        ++argv;
    }
    if (argc != 3) {
        std::fprintf(stderr, "usage: appicon [--maskable] SIZE FILE.png\n");
        return 2;
    }
    const int size = std::atoi(argv[1]);
    if (size < 16 || size > 1024) {
        std::fprintf(stderr, "appicon: SIZE must be 16 to 1024, not '%s'\n", argv[1]);
        return 2;
    }
    constexpr int kSub = 4;
    std::vector<unsigned char> pixels(static_cast<std::size_t>(size) * size * 4);
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < kSub; ++sy)
                for (int sx = 0; sx < kSub; ++sx) {
                    const float x = (px + (sx + 0.5f) / kSub) / size;
                    const float y = (py + (sy + 0.5f) / kSub) / size;
                    const Colour k = maskable ? sampleMaskable(x, y) : sample(x, y);
                    r += k.r * k.a;
                    g += k.g * k.a;
                    b += k.b * k.a;
                    a += k.a;
                }
            unsigned char* out = &pixels[(static_cast<std::size_t>(py) * size + px) * 4];
            auto byte = [](float v) {
                return static_cast<unsigned char>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f);
            };
            // Straight (not premultiplied) alpha, as PNG wants it.
            out[0] = byte(a > 0 ? r / a : 0);
            out[1] = byte(a > 0 ? g / a : 0);
            out[2] = byte(a > 0 ? b / a : 0);
            out[3] = byte(a / (kSub * kSub));
        }
    if (!stbi_write_png(argv[2], size, size, 4, pixels.data(), size * 4)) {
        std::fprintf(stderr, "appicon: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
