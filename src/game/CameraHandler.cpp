#include "game/CameraHandler.h"

#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"

namespace parkade {

// An engine torn down with the level loaded runs no destruction steps; the instance must not
// outlive the gate either way.
CameraHandler::~CameraHandler() {
    if (instance == this) instance = nullptr;
}

void CameraHandler::onStart() {
    instance = this;
    IsPressing = false;
    IsStreeing = false;
}

void CameraHandler::onFrame() {
    // Written every frame, also when nothing changed, so a scene that left `child` off still
    // gets it back on the first free frame.
    if (child) child->setActive(!IsPressing && !IsStreeing);
}

void CameraHandler::onDestruction() {
    if (instance == this) instance = nullptr;
}

void CameraHandler::setPressing(bool value) {
    if (instance) instance->IsPressing = value;
}

void CameraHandler::setSteering(bool value) {
    if (instance) instance->IsStreeing = value;
}

void CameraHandler::describe(Registry& r) {
    r.field("CameraHandler", "child", &CameraHandler::child);
    r.flag("CameraHandler.IsPressing", {[] { return pressing(); }, [](bool v) { setPressing(v); }});
    r.flag("CameraHandler.IsStreeing", {[] { return steering(); }, [](bool v) { setSteering(v); }});
}

}  // namespace parkade
