/*
 * Hides both drums at the start and shows them on the first frame that finds the flag raised.
 */
#include "game/drumok.h"

#include "platform/core/SceneObject.h"

namespace parkade {

namespace {
void showDrums(drumok& d, bool shown) {
    if (d.drum1) d.drum1->setActive(shown);
    if (d.drum2) d.drum2->setActive(shown);
}
}  // namespace

void drumok::onStart() {
    // The flag is static, so a raise left from an earlier scene is dropped here.
    ok = false;
    showDrums(*this, false);
}

void drumok::onFrame() {
    if (!ok) return;
    ok = false;
    showDrums(*this, true);
}

}  // namespace parkade
