#include "platform/core/Engine.h"
#include "scenes/SceneBuilders.h"

namespace parkade {

void buildMenuScene(Engine& engine) { engine.createObject("MenuRoot"); }

}  // namespace parkade
