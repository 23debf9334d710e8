#include "platform/core/Engine.h"
#include "scenes/SceneBuilders.h"

namespace parkade {

void buildGarageScene(Engine& engine) { engine.createObject("GarageRoot"); }

}  // namespace parkade
