#pragma once
#include "platform/render/ShaderSources.h"

namespace parkade::render {

// Compiles and links one program in a current GL context of that dialect. Throws
// std::runtime_error naming the program and stage with the driver's log on any error.
unsigned buildProgram(const ShaderProgramSource& source, GlslDialect dialect);

}  // namespace parkade::render
