/*
 * Keeps only the alpha bytes of a picture, so that a press can be tested against its see-through
 * parts without holding the whole image.
 */
#include "platform/ui/HitMask.h"

#include <stb_image.h>

#include <algorithm>
#include <cmath>

namespace parkade::ui {

std::optional<HitMask> HitMask::load(const std::string& file, std::string& error) {
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load(file.c_str(), &w, &h, &channels, 4);
    if (!pixels) {
        const char* why = stbi_failure_reason();
        error = why ? why : "unreadable";
        return std::nullopt;
    }
    HitMask mask;
    mask.width_ = w;
    mask.height_ = h;
    mask.alpha_.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    // stbi_load was asked for 4 channels, so alpha is the fourth byte of each pixel.
    for (std::size_t i = 0; i < mask.alpha_.size(); ++i) mask.alpha_[i] = pixels[i * 4 + 3];
    stbi_image_free(pixels);
    return mask;
}

bool HitMask::opaqueAt(glm::vec2 uv, float threshold) const {
    if (width_ <= 0 || height_ <= 0) return false;
    if (uv.x < 0.f || uv.x > 1.f || uv.y < 0.f || uv.y > 1.f) return false;
    // The far edge belongs to the last pixel, so a press on the rectangle's border still counts.
    const int x = std::min(width_ - 1, static_cast<int>(uv.x * static_cast<float>(width_)));
    // v runs upwards but row 0 is the top, so v = 1 gives row 0.
    const int y =
        std::min(height_ - 1, static_cast<int>((1.f - uv.y) * static_cast<float>(height_)));
    const unsigned char a =
        alpha_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + x];
    // Half a step is let off for rounding: a threshold of 0.5 asks for 127, so 127 passes and 126
    // doesn't.
    return static_cast<float>(a) >= threshold * 255.f - 0.5f;
}

}  // namespace parkade::ui
