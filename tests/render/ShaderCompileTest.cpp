// Every shader program in both dialects, compiled and linked by the driver: desktop GL 3.3 core
// and GLSL ES 3.00 (the browser and phone builds). Needs a display (the suite runs it in Xvfb).
#include <SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/render/GlProgram.h"
#include "platform/render/ShaderSources.h"

namespace parkade::render {
namespace {

// Holds a hidden window and a GL context for one test. The attributes are set before the window is
// created because SDL reads them then. Creating the context also makes it current, so the GL calls
// that follow reach it. A failure leaves `gl` null, which the tests must check first.
struct Context {
    SDL_Window* window = nullptr;
    SDL_GLContext gl = nullptr;
    Context(int profile, int major, int minor) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, profile);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, minor);
        window = SDL_CreateWindow("shaders", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (window) gl = SDL_GL_CreateContext(window);
    }
    // The context goes before the window it was made for; either may be null after a failed start.
    ~Context() {
        if (gl) SDL_GL_DeleteContext(gl);
        if (window) SDL_DestroyWindow(window);
    }
};

class ShaderCompileTest : public ::testing::TestWithParam<GlslDialect> {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError(); }
    static void TearDownTestSuite() { SDL_Quit(); }
};

TEST_P(ShaderCompileTest, EveryProgramCompilesAndLinks) {
    const bool es = GetParam() == GlslDialect::Es300;
    // ES asks for 3.0 and core for 3.3, to match the dialect under test.
    Context c(es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE, 3, es ? 0 : 3);
    ASSERT_NE(c.gl, nullptr) << "no " << (es ? "GLES 3.0" : "GL 3.3 core")
                             << " context: " << SDL_GetError();
    const std::string version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // An ES context's version string contains "OpenGL ES". Without this check a driver could hand
    // back the other kind, and the shaders would be tested against the wrong API.
    EXPECT_EQ(version.find("OpenGL ES") != std::string::npos, es) << version;
    for (const ShaderProgramSource& program : allShaderPrograms()) {
        // Stays 0 when `buildProgram` throws, so nothing is deleted and the loop goes on to the
        // next program.
        unsigned id = 0;
        EXPECT_NO_THROW(id = buildProgram(program, GetParam())) << program.name;
        if (id) glDeleteProgram(id);
    }
}

TEST_P(ShaderCompileTest, ABrokenShaderIsReportedByName) {
    const bool es = GetParam() == GlslDialect::Es300;
    Context c(es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE, 3, es ? 0 : 3);
    ASSERT_NE(c.gl, nullptr) << SDL_GetError();
    // The vertex shader is valid, so the error must come from the fragment stage and name it.
    const ShaderProgramSource broken{"broken", "", "void main() { gl_Position = vec4(0.0); }",
                                     "out vec4 c; void main() { c = undefinedName; }"};
    try {
        buildProgram(broken, GetParam());
        FAIL() << "a fragment shader with an undefined name linked";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("broken (fragment)"), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Dialects, ShaderCompileTest,
                         ::testing::Values(GlslDialect::Core330, GlslDialect::Es300),
                         [](const auto& info) {
                             // Becomes the suffix of the test's name, so a failure shows its
                             // dialect.
                             return info.param == GlslDialect::Es300 ? "Es300" : "Core330";
                         });

TEST(ShaderSourcesTest, OnlyThePrologueNamesAVersion) {
    // `rfind` with position 0 can match only at the start, so this asks whether the prologue
    // begins with the version line.
    EXPECT_EQ(shaderPrologue(GlslDialect::Es300).rfind("#version 300 es\n", 0), 0u);
    EXPECT_EQ(shaderPrologue(GlslDialect::Core330).rfind("#version 330 core\n", 0), 0u);
    for (const ShaderProgramSource& p : allShaderPrograms()) {
        // GLSL allows `#version` only ahead of the other code, so one in a body placed after the
        // prologue would not compile.
        EXPECT_EQ(std::string(p.vertex).find("#version"), std::string::npos) << p.name;
        EXPECT_EQ(std::string(p.fragment).find("#version"), std::string::npos) << p.name;
    }
}

}  // namespace
}  // namespace parkade::render
