#pragma once
#include <string_view>

#include "platform/core/Renderer.h"

namespace parkade::render {

// The quality a first run starts with: software rasterisers get Low, anything else High.
GraphicsQualityLevel defaultQualityFor(std::string_view glRenderer);

// Shadow map edge in texels for a quality; 0 means no shadow map (blob shadows instead).
int shadowMapSize(GraphicsQualityLevel quality);

// The share of the window's width and height the scene is drawn at before it is stretched.
float renderScale(GraphicsQualityLevel quality);

// At low quality the scene is drawn at a whole fraction of the window, each pixel shown as n x n:
// n is 2, or more where a window of many device pixels (a phone's screen) would otherwise draw
// more of the scene than a 1280 x 720 window does.
int lowQualityDivisor(int width, int height);

}  // namespace parkade::render
