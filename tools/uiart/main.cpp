// Draws the UI's button pictures: a disc for round buttons and a rounded plate for pedals, white
// with see-through corners (the game tints them and uses their alpha as the hit mask).
//   uiart OUTPUT_DIR
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Coverage of a pixel by a shape given as a signed distance (negative inside), over one pixel.
unsigned char cover(float distance) {
    return static_cast<unsigned char>(std::clamp(0.5f - distance, 0.f, 1.f) * 255.f + 0.5f);
}

bool write(const std::string& file, int w, int h, const std::vector<unsigned char>& alpha) {
    std::vector<unsigned char> rgba(static_cast<std::size_t>(w) * h * 4, 255);
    for (std::size_t i = 0; i < alpha.size(); ++i) rgba[i * 4 + 3] = alpha[i];
    return stbi_write_png(file.c_str(), w, h, 4, rgba.data(), w * 4) != 0;
}

std::vector<unsigned char> disc(int size) {
    std::vector<unsigned char> a(static_cast<std::size_t>(size) * size);
    const float r = size * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            a[static_cast<std::size_t>(y) * size + x] =
                cover(std::hypot(x + 0.5f - r, y + 0.5f - r) - (r - 1.f));
    return a;
}

std::vector<unsigned char> plate(int w, int h, float corner) {
    std::vector<unsigned char> a(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Distance to a rectangle shrunk by the corner radius, minus the radius.
            const float dx =
                std::max(std::fabs(x + 0.5f - w * 0.5f) - (w * 0.5f - corner - 1.f), 0.f);
            const float dy =
                std::max(std::fabs(y + 0.5f - h * 0.5f) - (h * 0.5f - corner - 1.f), 0.f);
            a[static_cast<std::size_t>(y) * w + x] = cover(std::hypot(dx, dy) - corner);
        }
    return a;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: uiart OUTPUT_DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    const bool ok = write(dir + "/round.png", 128, 128, disc(128)) &&
                    write(dir + "/pedal.png", 96, 128, plate(96, 128, 22.f));
    if (!ok) std::fprintf(stderr, "uiart: cannot write into %s\n", dir.c_str());
    return ok ? 0 : 1;
}
