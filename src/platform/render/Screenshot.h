#pragma once
#include <string>

namespace parkade::render {

// Writes the GL back buffer of the current context as a PNG; call after drawing and before the
// swap, so the picture is this frame. False when the file cannot be written.
bool writeBackBufferPng(const std::string& file, int width, int height);

}  // namespace parkade::render
