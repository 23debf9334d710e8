/*
 * Sets the object's rotation from the first touch, as the angles saved when the swipe began plus
 * the finger's whole travel since then.
 */
#include "camera/newHorizental.h"

#include "platform/core/Engine.h"
#include "platform/ui/Widget.h"

namespace parkade {

void newHorizental::onStart() {
    xAngle = yAngle = 0;
    object().setEulerAngles({yAngle, xAngle, 0});
}

void newHorizental::onFrame() {
    const auto& touches = engine().input().touches;
    if (touches.empty()) return;
    const Touch& t = touches[0];
    if (t.phase == TouchPhase::Began) {
        FirstPoint = Vec3(t.position, 0);
        // Saved so that a new swipe continues from the current angles instead of jumping back to
        // zero.
        xAngleTemp = xAngle;
        yAngleTemp = yAngle;
    }
    if (t.phase != TouchPhase::Moved) return;
    SecondPoint = Vec3(t.position, 0);
    // Touches are in canvas pixels, so the canvas is the screen they are measured against.
    const glm::vec2 screen = engine().input().canvas;
    // On a screen 400 wide, 100 pixels to the right add 45 degrees.
    xAngle = xAngleTemp + (SecondPoint.x - FirstPoint.x) * 180.f / screen.x;
    yAngle = yAngleTemp + (SecondPoint.y - FirstPoint.y) * 90.f / screen.y;
    object().setEulerAngles({yAngle, xAngle, 0});
}

}  // namespace parkade
