#pragma once
#include <string>
#include <vector>

namespace parkade::render {

// Desktop GL 3.3 core, or GLSL ES 3.00 for the browser and phone builds.
enum class GlslDialect { Core330, Es300 };

// One shader program's stages, without the version line: `defines` are prepended after it.
struct ShaderProgramSource {
    std::string name;
    std::string defines;
    const char* vertex;
    const char* fragment;
};

// The version line and precision statements of a dialect: the only place they are written.
std::string shaderPrologue(GlslDialect dialect);
// A full stage source: prologue, defines, body.
std::string shaderStage(GlslDialect dialect, const std::string& defines, const char* body);

// Every program the scene renderer links, in every variant it uses (one per quality).
ShaderProgramSource litProgram(int quality);
// The same without the detail texture, for painted surfaces, which show none: a fetch less
// per pixel on every car, wall and building. Low's lit program has none already.
ShaderProgramSource litPlainProgram(int quality);
// Low quality's program for the few see-through surfaces (water, glows): the detail texture
// stays on them so water still moves.
ShaderProgramSource litLowSurfaceProgram();
ShaderProgramSource depthProgram();
// `plain`: low quality's sky, coloured per vertex on a grid: draw `plainSkyVertexCount()`
// vertices (no arrays); the other is one triangle.
ShaderProgramSource skyProgram(bool plain = false);
int plainSkyVertexCount();
ShaderProgramSource presentProgram();
// Low quality's: each pixel of a scene drawn at 1/n of the window shown as n x n.
ShaderProgramSource presentWholeProgram();
std::vector<ShaderProgramSource> allShaderPrograms();

}  // namespace parkade::render
