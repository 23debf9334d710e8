#include "fileselector/FileSelectorExample.h"
#include "fileselector/FileSelectorStyles.h"
#include "platform/config/Config.h"
#include "platform/core/Engine.h"
#include "scenes/SceneBuilders.h"

namespace parkade {

// The file selector's stand-alone demo: no game objects, only the demo behaviour and the
// selectors' shared look (the skin's defaults).
void buildFileSelectorDemoScene(Engine& engine) {
    engine.createObject("FileSelectorStyles").add<FileSelectorStyles>();
    auto& demo = engine.createObject("FileSelectorExample").add<FileSelectorExample>();
    if (const Config* config = engine.platform().config)
        demo.path = config->string("fileSelectorDemo.startPath", "");
}

}  // namespace parkade
