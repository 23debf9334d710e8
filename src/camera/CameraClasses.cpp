#include "camera/CameraClasses.h"

#include "camera/Hori_Movement.h"
#include "camera/Vert_Movement.h"

namespace parkade {

void registerCameraClasses(Registry& r) {
    Hori_Movement::describe(r);
    Vert_Movement::describe(r);
}

}  // namespace parkade
