#include "ads/AllAdsFunctions.h"
#include "ads/AllAdsInitialize.h"
#include "platform/config/Config.h"
#include "platform/core/Engine.h"
#include "scenes/SceneBuilders.h"
#include "scenes/UiBuild.h"

namespace parkade {

namespace {

// What the player looks at for the three seconds the services get to start.
void splash(Engine& e) {
    using ui::Anchor;
    SceneObject& screen =
        uibuild::fullScreen<ui::Panel>(e, "Splash", nullptr, {0.56f, 0.74f, 0.90f, 1.f}).object();
    uibuild::label(e, "SplashTitle", &screen, Anchor::Center, {0, 60}, "PARKADE", 96, 700,
                   glm::vec4(0.f));
    uibuild::label(e, "SplashLine", &screen, Anchor::Center, {0, -60}, "park it, level by level",
                   32, 700, glm::vec4(0.f));
}

}  // namespace

// The start-up object comes first, so its creation step asks for the manager before the
// manager's own creation step has run (Instance() finds and registers it).
void buildStartupScene(Engine& engine) {
    auto& startup = engine.createObject("AllAdsInitialize").add<AllAdsInitialize>();
    if (const Config* config = engine.platform().config) startup.configure(*config);
    engine.createObject("AllAdsFunctions").add<AllAdsFunctions>();
    splash(engine);
}

}  // namespace parkade
