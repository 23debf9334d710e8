#include "game/CameraHandler.h"
#include "platform/core/Engine.h"
#include "scenes/SceneBuilders.h"

namespace parkade {

void buildLevelScene(Engine& engine) {
    SceneObject& camera = engine.createObject("TouchCamera");
    SceneObject& gate = engine.createObject("CameraGate");
    gate.add<CameraHandler>().child = &camera;
}

}  // namespace parkade
