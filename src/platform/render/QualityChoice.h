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

}  // namespace parkade::render
