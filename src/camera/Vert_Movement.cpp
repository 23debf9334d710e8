#include "camera/Vert_Movement.h"

#include "camera/Hori_Movement.h"
#include "platform/core/Engine.h"

namespace parkade {

void Vert_Movement::onFrame() {
    const Input& in = engine().input();
    // An upward drag (positive "Mouse Y") lowers the pivot: the view tilts the way the finger goes.
    if (!touchDragStep(in, -in.axis("Mouse Y"), time().scaledDelta(), lerpSpeed, speed, holdTimer,
                       lastTouch, false))
        return;
    if (!target) return;
    Vec3 p = target->position();
    float y = p.y + speed * moveSpeed;
    // Clamped every frame, with or without input: a pivot left outside the limits snaps in.
    if (y < cameraBottomLimit)
        y = cameraBottomLimit;
    else if (y > cameraTopLimit)
        y = cameraTopLimit;
    p.y = y;
    target->setPosition(p);
    if (y > thresholdBottom && y < thresholdTop) return;
    rotationY += speed * rotationSpeed * -0.8f;
    if (y > thresholdTop)
        rotationY = ClampAngle(rotationY, -maximumTilt, 1);
    else if (y < thresholdBottom)
        rotationY = ClampAngle(rotationY, 1, -minimumTilt);
    tilt = glm::angleAxis(glm::radians(rotationY), Vec3(-1, 0, 0));
}

float Vert_Movement::ClampAngle(float angle, float min, float max) {
    if (angle < -360) angle += 360;
    if (angle > 360) angle -= 360;
    if (angle < min) return min;
    if (angle > max) return max;
    return angle;
}

void Vert_Movement::describe(Registry& r) {
    r.field("Vert_Movement", "target", &Vert_Movement::target);
}

}  // namespace parkade
