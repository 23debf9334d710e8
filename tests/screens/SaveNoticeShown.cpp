// Counts the pixels of the save notice's dark red box in the bottom quarter of two pictures: the
// first (a damaged save file was set aside) must show the box, the second (a fresh start) not.
//   save_notice_shown WITH.png WITHOUT.png
#include <stb_image.h>

#include <algorithm>
#include <cstdio>

namespace {

// The box colour at its alpha over any background stays in this range.
bool noticeRed(const unsigned char* p) {
    return p[0] >= 90 && p[0] <= 170 && p[1] <= 75 && p[2] <= 75 &&
           p[0] - std::max(p[1], p[2]) >= 50;
}

long boxPixels(const char* file) {
    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load(file, &w, &h, &n, 3);
    if (!px) return -1;
    long count = 0;
    for (int y = h * 3 / 4; y < h; ++y)
        for (int x = 0; x < w; ++x) count += noticeRed(px + (static_cast<long>(y) * w + x) * 3);
    stbi_image_free(px);
    return count;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: save_notice_shown WITH.png WITHOUT.png\n");
        return 2;
    }
    const long with = boxPixels(argv[1]);
    const long without = boxPixels(argv[2]);
    std::printf("notice box pixels: %ld with the notice, %ld without\n", with, without);
    // The box is about 700 x 40 pixels in a 1280 x 720 window.
    return with >= 5000 && without >= 0 && without < 100 ? 0 : 1;
}
