/*
 * Turns a program's two shader texts into one linked GL program. Each stage goes through the same
 * compile helper, then both are attached and linked. A failure at either step becomes an exception
 * carrying the driver's log, and the GL objects made so far are deleted before it leaves.
 */
#include "platform/render/GlProgram.h"

#include <epoxy/gl.h>

#include <stdexcept>
#include <string>

namespace parkade::render {

namespace {

unsigned compile(GLenum type, const std::string& source, const std::string& what) {
    const unsigned s = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    int ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        // The log has to be read before this, since deleting the shader discards it.
        glDeleteShader(s);
        throw std::runtime_error("shader " + what + ": " + log);
    }
    return s;
}

}  // namespace

unsigned buildProgram(const ShaderProgramSource& source, GlslDialect dialect) {
    const unsigned v =
        compile(GL_VERTEX_SHADER, shaderStage(dialect, source.defines, source.vertex),
                source.name + " (vertex)");
    unsigned f = 0;
    try {
        f = compile(GL_FRAGMENT_SHADER, shaderStage(dialect, source.defines, source.fragment),
                    source.name + " (fragment)");
    } catch (...) {
        // No program holds the vertex shader yet, so nothing else would free it.
        glDeleteShader(v);
        throw;
    }
    const unsigned p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // GL only marks an attached shader for deletion and frees it with its program, so the paths
    // below need not deal with the stages.
    glDeleteShader(v);
    glDeleteShader(f);
    int ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        glDeleteProgram(p);
        throw std::runtime_error("shader " + source.name + " (link): " + log);
    }
    return p;
}

}  // namespace parkade::render
