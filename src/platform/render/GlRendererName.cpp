/*
 * Asks the driver for its renderer string; a null answer becomes empty text.
 */
#include "platform/render/GlRendererName.h"

#include <epoxy/gl.h>

namespace parkade::render {

std::string glRendererName() {
    const char* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name ? name : "";
}

}  // namespace parkade::render
