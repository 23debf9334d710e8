#pragma once
#include <cstdint>
#include <vector>

namespace parkade::render {

// A tileable RGBA texture of `size` x `size` (a power of two) made in code: red is asphalt grain
// with pale stones, green soft ripples for water, blue grass clumps. Alpha is 255.
std::vector<std::uint8_t> detailTexturePixels(int size);

}  // namespace parkade::render
