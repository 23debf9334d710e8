/*
 * Keeps a slider and the field of view of the camera on the same object in step, and drives the
 * shared CameraHandler pressing flag. Each frame the slider may first take in an outside zoom,
 * then the wheel, and its value is then written to the camera.
 */
#include "camera/CameraZoom.h"

#include <algorithm>

#include "game/CameraHandler.h"
#include "platform/core/Engine.h"
#include "platform/core/Renderer.h"
#include "platform/ui/Widget.h"

namespace parkade {

namespace {
ui::Slider* sliderOf(SceneObject* o) {
    return o ? o->get<ui::Slider>() : nullptr;
}
}  // namespace

void CameraZoom::onStart() {
    if (ui::Slider* s = sliderOf(ZoomSlider)) s->setRange(maxIn, maxOut);
}

void CameraZoom::onFrame() {
    ui::Slider* s = sliderOf(ZoomSlider);
    Camera* cam = object().get<Camera>();
    if (!s || !cam) return;
    // Sorted because std::clamp needs low <= high, whichever way round the slider's range was
    // given.
    const float low = std::min(s->minValue, s->maxValue), high = std::max(s->minValue, s->maxValue);
    // A field of view other than the last one written came from elsewhere. written_ starts at -1,
    // so the first write always comes from the slider.
    if (adoptOtherZoom && written_ >= 0 && cam->fieldOfView != written_)
        s->value = std::clamp(cam->fieldOfView, low, high);
    // Wheel up zooms in, as it does everywhere else.
    const float wheel = engine().input().axis("Mouse ScrollWheel");
    if (wheelStep != 0 && wheel != 0)
        s->value = std::clamp(s->value - wheel * wheelStep, low, high);
    cam->fieldOfView = written_ = s->value;
}

void CameraZoom::ValueChangeCheck() {
    CameraHandler::setPressing(true);
}

// Nothing cancels an earlier scheduled `ok`: two releases within 1.5 s clear the flag twice.
void CameraZoom::pointerIsUp() {
    callLater("ok", kReleaseDelay);
}

void CameraZoom::ok() {
    CameraHandler::setPressing(false);
}

void CameraZoom::chaneBoolwithdelay() {
    CameraHandler::setPressing(true);
    callLater("ok", kReleaseDelay);
}

void CameraZoom::describe(Registry& r) {
    r.field("CameraZoom", "ZoomSlider", &CameraZoom::ZoomSlider);
    r.operation("CameraZoom", "ValueChangeCheck", &CameraZoom::ValueChangeCheck);
    r.operation("CameraZoom", "pointerIsUp", &CameraZoom::pointerIsUp);
    r.operation("CameraZoom", "ok", &CameraZoom::ok);
    r.operation("CameraZoom", "chaneBoolwithdelay", &CameraZoom::chaneBoolwithdelay);
}

}  // namespace parkade
