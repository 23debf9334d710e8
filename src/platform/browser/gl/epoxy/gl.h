// The browser build's GL header under the desktop loader's name: WebGL 2 is OpenGL ES 3.0 and
// needs no loader. ES 3.0 has no glDrawBuffer; the one-buffer form of glDrawBuffers is the same.
#pragma once
#include <GLES3/gl3.h>

inline void glDrawBuffer(GLenum buffer) {
    glDrawBuffers(1, &buffer);
}
