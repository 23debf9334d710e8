#pragma once
#include <string>

namespace parkade::render {

// The GPU's name as its driver gives it, for the first run's quality. In the browser this is
// the name behind WebGL's own, which says only "WebKit WebGL" for every GPU. Needs a current GL
// context.
std::string glRendererName();

}  // namespace parkade::render
