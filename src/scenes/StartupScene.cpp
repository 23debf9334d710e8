#include "ads/AllAdsFunctions.h"
#include "ads/AllAdsInitialize.h"
#include "platform/config/Config.h"
#include "platform/core/Engine.h"
#include "scenes/SceneBuilders.h"

namespace parkade {

// The start-up object comes first, so its creation step asks for the manager before the
// manager's own creation step has run (Instance() finds and registers it).
void buildStartupScene(Engine& engine) {
    auto& startup = engine.createObject("AllAdsInitialize").add<AllAdsInitialize>();
    if (const Config* config = engine.platform().config) startup.configure(*config);
    engine.createObject("AllAdsFunctions").add<AllAdsFunctions>();
}

}  // namespace parkade
