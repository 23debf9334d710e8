/*
 * Polls the saved reward once a frame and turns each rise into a timed label.
 */
#include "menus/CashNotice.h"

#include <string>

#include "gamestate/SavedKeys.h"
#include "platform/core/Engine.h"
#include "platform/store/SavedState.h"
#include "platform/ui/Widget.h"

namespace parkade {

void CashNotice::onStart() {
    // Starting from the stored balance keeps cash earned earlier from being announced.
    last_ = store().getInt(keys::reward);
    left_ = 0.f;
    if (notice) notice->setActive(false);
}

void CashNotice::onFrame() {
    const int now = store().getInt(keys::reward);
    if (now > last_ && notice) {
        if (auto* label = notice->get<ui::Label>()) label->text = "+" + std::to_string(now - last_);
        notice->setActive(true);
        left_ = showSeconds;
    }
    // Falls are recorded too: 500, 300, then 350 shows "+50".
    last_ = now;
    // Real seconds: the notice belongs to the screen, not to the game clock.
    if (left_ > 0.f) {
        left_ -= time().frameDuration;
        if (left_ <= 0.f && notice) notice->setActive(false);
    }
}

}  // namespace parkade
