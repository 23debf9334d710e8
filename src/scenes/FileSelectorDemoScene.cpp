#include "fileselector/FileSelectorExample.h"
#include "fileselector/FileSelectorStyles.h"
#include "platform/config/Config.h"
#include "platform/core/Engine.h"
#include "scenes/SceneBuilders.h"
#include "scenes/UiBuild.h"

namespace parkade {

// The file selector's stand-alone demo: no game objects, only a backdrop, the demo behaviour
// and the selectors' shared look (the skin's defaults).
void buildFileSelectorDemoScene(Engine& engine) {
    // A dark backdrop, so the demo's white text reads.
    uibuild::fullScreen<ui::Panel>(engine, "Backdrop", nullptr, {0.09f, 0.10f, 0.13f, 1.f});
    engine.createObject("FileSelectorStyles").add<FileSelectorStyles>();
    auto& demo = engine.createObject("FileSelectorExample").add<FileSelectorExample>();
    if (const Config* config = engine.platform().config)
        demo.path = config->string("fileSelectorDemo.startPath", "");
}

}  // namespace parkade
