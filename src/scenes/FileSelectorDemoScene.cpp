#include "fileselector/FileSelectorExample.h"
#include "fileselector/FileSelectorStyles.h"
#include "platform/config/Config.h"
#include "platform/core/Engine.h"
#include "scenes/SceneBuilders.h"
#include "scenes/SceneCatalog.h"
#include "scenes/UiBuild.h"

namespace parkade {

namespace {

// Shown after "Path : " until the first selection; a configuration may leave it out.
std::string startPath(Engine& engine) {
    const Config* config = engine.platform().config;
    return config ? config->string("fileSelectorDemo.startPath", "") : "";
}

}  // namespace

void checkFileSelectorDemoConfig(Engine& engine) {
    startPath(engine);
}

// The file selector's stand-alone demo: no game objects, only a backdrop, the demo behaviour
// and the selectors' shared look (the skin's defaults).
void buildFileSelectorDemoScene(Engine& engine) {
    // A dark backdrop, so the demo's white text reads.
    uibuild::fullScreen<ui::Panel>(engine, "Backdrop", nullptr, {0.09f, 0.10f, 0.13f, 1.f});
    engine.createObject("FileSelectorStyles").add<FileSelectorStyles>();
    auto& demo = engine.createObject("FileSelectorExample").add<FileSelectorExample>();
    demo.path = startPath(engine);
}

}  // namespace parkade
