/*
 * Picks a starting quality from the GL renderer's name, and turns a quality or window size into
 * the resolutions to draw at. The functions keep no state.
 */
#include "platform/render/QualityChoice.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace parkade::render {

GraphicsQualityLevel defaultQualityFor(std::string_view glRenderer) {
    std::string lower(glRenderer);
    // The names below are in lower case, so this makes the match ignore case; tolower needs the
    // unsigned char, as negative values are undefined.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* software : {"llvmpipe", "softpipe", "swrast", "software", "swiftshader"})
        if (lower.find(software) != std::string::npos) return GraphicsQualityLevel::Low;
    return GraphicsQualityLevel::High;
}

int shadowMapSize(GraphicsQualityLevel quality) {
    switch (quality) {
        case GraphicsQualityLevel::Low:
            return 0;
        case GraphicsQualityLevel::Medium:
            return 1024;
        case GraphicsQualityLevel::High:
            return 2048;
    }
    // Reached only by a value outside the enum.
    return 0;
}

int lowQualityDivisor(int width, int height) {
    constexpr long kMostPixels = 640L * 360L;
    const long pixels = static_cast<long>(std::max(width, 1)) * std::max(height, 1);
    // 1280 x 720 has exactly 4 times kMostPixels, so n stays 2; 2560 x 1440 has 16 times and ends
    // at 4.
    int n = 2;
    while (pixels > kMostPixels * n * n) ++n;
    return n;
}

float renderScale(GraphicsQualityLevel quality) {
    switch (quality) {
        case GraphicsQualityLevel::Low:
            return 0.5f;
        case GraphicsQualityLevel::Medium:
            return 0.75f;
        case GraphicsQualityLevel::High:
            return 1.f;
    }
    return 1.f;
}

}  // namespace parkade::render
