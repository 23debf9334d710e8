#pragma once
#include "platform/core/SceneObject.h"

namespace parkade {

// Scene-set references may be left empty by a scene (or a test); switching one is then a no-op.
inline void setActive(SceneObject* object, bool active) {
    if (object) object->setActive(active);
}

}  // namespace parkade
