#pragma once
#include <imgui.h>

#include <algorithm>
#include <glm/vec4.hpp>

namespace parkade::render {

// Our colours are 0..1 floats; ImGui packs 8-bit RGBA.
inline ImU32 toColour(const glm::vec4& c) {
    auto b = [](float v) { return static_cast<int>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    return IM_COL32(b(c.r), b(c.g), b(c.b), b(c.a));
}

}  // namespace parkade::render
