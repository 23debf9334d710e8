/*
 * Reads the renderer name through a JavaScript function that fills a C buffer, using the plain
 * RENDERER name where the debug extension is missing.
 */
#include <emscripten/emscripten.h>

#include "platform/render/GlRendererName.h"

namespace parkade::render {

// clang-format off
EM_JS(void, parkade_gl_renderer, (char* out, int size), {
    const info = GLctx.getExtension('WEBGL_debug_renderer_info');
    const name = info ? GLctx.getParameter(info.UNMASKED_RENDERER_WEBGL)
                      : GLctx.getParameter(GLctx.RENDERER);
    stringToUTF8(String(name || ""), out, size);
});
// clang-format on

std::string glRendererName() {
    // A longer name is cut to 255 bytes plus the terminator.
    char name[256] = {};
    parkade_gl_renderer(name, sizeof name);
    return name;
}

}  // namespace parkade::render
