/*
 * Hands one registry to the describe function of six camera behaviours, which enter their members
 * in it under their class names.
 */
#include "camera/CameraClasses.h"

#include "camera/CameraZoom.h"
#include "camera/Hori_Movement.h"
#include "camera/SmoothCameraOrbit.h"
#include "camera/Vert_Movement.h"
#include "camera/ZoomCam.h"
#include "camera/test.h"

namespace parkade {

void registerCameraClasses(Registry& r) {
    Hori_Movement::describe(r);
    Vert_Movement::describe(r);
    ZoomCam::describe(r);
    CameraZoom::describe(r);
    SmoothCameraOrbit::describe(r);
    test::describe(r);
}

}  // namespace parkade
