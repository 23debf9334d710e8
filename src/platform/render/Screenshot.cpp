/*
 * Reads the back buffer into memory as RGBA and encodes it with stb.
 */
#include "platform/render/Screenshot.h"

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <cstddef>
#include <vector>

namespace parkade::render {

bool writeBackBufferPng(const std::string& file, int width, int height) {
    if (width <= 0 || height <= 0) return false;
    // The cast makes the whole product std::size_t, not int.
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL returns the bottom row first, PNG wants the top; the setting outlasts this call.
    stbi_flip_vertically_on_write(1);
    return stbi_write_png(file.c_str(), width, height, 4, pixels.data(), width * 4) != 0;
}

}  // namespace parkade::render
