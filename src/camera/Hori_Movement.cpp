/*
 * Turns a held pointer into a speed that eases out after release, and applies that speed as yaw to
 * the target and to the stored "xangle" by the same amount.
 */
#include "camera/Hori_Movement.h"

#include <algorithm>

#include "gamestate/SavedKeys.h"
#include "platform/core/Engine.h"
#include "platform/store/SavedState.h"

namespace parkade {

bool touchDragStep(const Input& input, float axis, float frameTime, float lerpSpeed, float& speed,
                   float& holdTimer, int& lastTouch, bool extraHoldCount) {
    const int touches = static_cast<int>(input.touches.size());
    // lastTouch keeps the guard up for one more frame when a pinch drops from two fingers to one,
    // so the pinch leaves no speed behind.
    if (touches >= 2 || lastTouch >= 2) {
        lastTouch = touches;
        speed = 0;
        return false;
    }
    if (touches == 0) lastTouch = 0;
    if (input.pointerDown) holdTimer += 1;
    // A drag counts only after three held frames, so a tap does not stop a turn at once.
    if (input.pointerDown && holdTimer > 3) {
        if (extraHoldCount) holdTimer += 1;
        speed = axis;
    } else {
        // At 0.02 s and a lerpSpeed of 5, speed loses a tenth per frame; the clamp stops a long
        // frame from reversing it.
        speed += (0 - speed) * std::clamp(frameTime * lerpSpeed, 0.f, 1.f);
    }
    if (input.pointerReleased) holdTimer = 0;
    return true;
}

void Hori_Movement::onStart() {
    store().setFloat(keys::xangle, 0.f);
}

void Hori_Movement::onFrame() {
    const Input& in = engine().input();
    if (!touchDragStep(in, in.axis("Mouse X"), time().scaledDelta(), lerpSpeed, speed, holdTimer,
                       lastTouch, true))
        return;
    if (!target) return;
    const float turn = speed * rotationSpeed;
    target->rotateAroundWorldAxis(Vec3(0, 1, 0), turn);
    store().setFloat(keys::xangle, store().getFloat(keys::xangle) + turn);
}

void Hori_Movement::describe(Registry& r) {
    r.field("Hori_Movement", "target", &Hori_Movement::target);
}

}  // namespace parkade
