#pragma once
#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <vector>

namespace parkade::ui {

// The see-through parts of a button's picture: a press on a pixel whose alpha is below the
// button's threshold misses the button, so a round button is round to the finger too.
class HitMask {
public:
    // Reads an RGBA PNG. On failure returns nothing and says why in `error`.
    static std::optional<HitMask> load(const std::string& file, std::string& error);

    int width() const { return width_; }
    int height() const { return height_; }
    // `uv` runs 0..1 across the picture, v upwards like canvas positions; outside it nothing is
    // opaque. `threshold` is an alpha from 0 to 1.
    bool opaqueAt(glm::vec2 uv, float threshold) const;

private:
    int width_ = 0, height_ = 0;
    std::vector<unsigned char> alpha_;  // row 0 is the picture's top
};

}  // namespace parkade::ui
