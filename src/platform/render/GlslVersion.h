#pragma once
#include "platform/render/ShaderSources.h"

namespace parkade::render {

// The shading language of this build's GL: desktop GL 3.3 core, or WebGL 2 (GLSL ES 3.00) in the
// browser. Our shaders take the dialect, Dear ImGui's renderer the version line.
#ifdef __EMSCRIPTEN__
inline constexpr GlslDialect kGlslDialect = GlslDialect::Es300;
inline constexpr const char* kImGuiGlslVersion = "#version 300 es";
#else
inline constexpr GlslDialect kGlslDialect = GlslDialect::Core330;
inline constexpr const char* kImGuiGlslVersion = "#version 330";
#endif

}  // namespace parkade::render
