#include "platform/core/Engine.h"
#include "scenes/SceneBuilders.h"

namespace parkade {

// Until the start-up object exists the first scene moves straight on to the menu.
namespace {
class StartupPlaceholder : public Behaviour {
public:
    const char* className() const override { return "StartupPlaceholder"; }
    void onCreate() override { engine().loadScene("Menu"); }
};
}  // namespace

void buildStartupScene(Engine& engine) {
    engine.createObject("Startup").add<StartupPlaceholder>();
}

}  // namespace parkade
