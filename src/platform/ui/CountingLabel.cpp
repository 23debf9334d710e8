/*
 * Rewrites the text every frame from the scaled time gathered so far; a target of 25 halfway
 * through reads 13, since halves round up.
 */
#include "platform/ui/CountingLabel.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace parkade::ui {

void CountingLabel::onStart() {
    elapsed_ = 0.f;
    show();
}

void CountingLabel::onFrame() {
    elapsed_ += time().scaledDelta();
    show();
}

void CountingLabel::show() {
    const float share = seconds > 0.f ? std::clamp(elapsed_ / seconds, 0.f, 1.f) : 1.f;
    text = prefix + std::to_string(static_cast<int>(static_cast<float>(target) * share + 0.5f));
}

}  // namespace parkade::ui
