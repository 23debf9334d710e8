/*
 * Builds the texture from a hash of whole-number grid points: the hash gives repeatable values,
 * interpolation smooths them, and octaves of that are mixed with per-pixel hash values into each
 * colour channel. Only the coordinates and fixed seeds go in, so one size gives the same bytes on
 * each call. The edges meet because every pattern repeats a whole number of times across the tile.
 */
#include "platform/render/DetailTexture.h"

#include <algorithm>
#include <cmath>

namespace parkade::render {

namespace {

// A repeatable hash of a lattice point, 0..1; the lattice wraps at `period` so the texture tiles.
float lattice(int x, int y, int period, unsigned seed) {
    // The second remainder handles negatives: with period 8, -1 becomes 7 and 8 becomes 0.
    x = ((x % period) + period) % period;
    y = ((y % period) + period) % period;
    // Unsigned arithmetic, because the products are meant to wrap, which would be undefined for
    // signed integers.
    unsigned h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u +
                 seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.f;
}

float valueNoise(float x, float y, int period, unsigned seed) {
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    // This easing has zero slope at both ends, so neighbouring cells join without a visible
    // crease.
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float a = lattice(x0, y0, period, seed), b = lattice(x0 + 1, y0, period, seed);
    const float c = lattice(x0, y0 + 1, period, seed), d = lattice(x0 + 1, y0 + 1, period, seed);
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

// Octaves of value noise over a tile of `cells` lattice cells.
float fractal(float u, float v, int cells, unsigned seed) {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int octave = 0; octave < 4; ++octave) {
        // Doubling keeps each period whole: 8 cells give 8, 16, 32 and 64. The weights add up to
        // 0.9375, and dividing by that total restores the 0..1 range.
        const int period = cells << octave;
        sum += amp * valueNoise(u * static_cast<float>(period), v * static_cast<float>(period),
                                period, seed + static_cast<unsigned>(octave));
        norm += amp;
        amp *= 0.5f;
    }
    return sum / norm;
}

std::uint8_t byte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f);
}

}  // namespace

std::vector<std::uint8_t> detailTexturePixels(int size) {
    std::vector<std::uint8_t> out(static_cast<std::size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Divided by `size`, not `size - 1`: the last column stops one pixel short of 1, where
            // the next tile's column 0 carries on.
            const float u = static_cast<float>(x) / static_cast<float>(size);
            const float v = static_cast<float>(y) / static_cast<float>(size);
            float grain = fractal(u, v, 8, 1) * 0.6f + lattice(x, y, size, 7) * 0.4f;
            if (lattice(x, y, size, 11) > 0.985f) grain = 1.f;  // pale stones in the tar
            // Four full waves across the tile close at the seam; the noise term shifts the phase
            // by up to two waves to bend them.
            const float ripple =
                0.5f + 0.5f * std::sin(6.2831853f * (4 * u + 2 * fractal(u, v, 4, 3)));
            const float grass = fractal(u, v, 16, 5) * 0.7f + lattice(x, y, size, 9) * 0.3f;
            std::uint8_t* p = &out[(static_cast<std::size_t>(y) * size + x) * 4];
            p[0] = byte(grain);
            p[1] = byte(ripple);
            p[2] = byte(grass);
            p[3] = 255;
        }
    return out;
}

}  // namespace parkade::render
