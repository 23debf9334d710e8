/*
 * Feeds frame times to a probe and mirrors the level under test into the saved settings, until the
 * probe is done or the saved values differ from those last written here.
 */
#include "app/FirstRunQuality.h"

#include <algorithm>
#include <utility>

#include "gamestate/SavedKeys.h"
#include "platform/core/Renderer.h"
#include "platform/store/SavedState.h"

namespace parkade {

bool FirstRunQuality::wanted(const SavedState& store) {
    return !store.hasKey(kGraphicsQualityKey) || (store.hasKey(keys::GraphicsQualityAuto) &&
                                                  store.getInt(keys::GraphicsQualityAuto) == 0);
}

FirstRunQuality::FirstRunQuality(SavedState& store, Clock now)
    : store_(store), now_(std::move(now)) {
    written_ = static_cast<int>(probe_.measuring());
    store_.setInt(kGraphicsQualityKey, written_);
    // 0 marks a measurement in progress: wanted() takes it as unfinished, so a run closed now
    // measures again.
    store_.setInt(keys::GraphicsQualityAuto, 0);
}

void FirstRunQuality::frameEnded() {
    if (!measuring_) return;
    if (store_.getInt(kGraphicsQualityKey) != written_ ||
        store_.getInt(keys::GraphicsQualityAuto) != 0) {
        // The player chose: theirs for good, whatever way the pick arrived.
        store_.setInt(keys::GraphicsQualityAuto, -1);
        measuring_ = false;
        return;
    }
    const double now = now_();
    // last_ starts at -1, so the first frame only sets the starting time and adds no sample.
    if (last_ >= 0.0) probe_.addFrame(static_cast<float>(now - last_));
    last_ = now;
    if (const int level = static_cast<int>(probe_.measuring()); level != written_) {
        written_ = level;
        store_.setInt(kGraphicsQualityKey, written_);
    }
    if (!probe_.done()) return;
    // At least 1, because a saved 0 would read as unfinished and start the measurement again.
    store_.setInt(keys::GraphicsQualityAuto, std::max(1, probe_.measuredFps()));
    measuring_ = false;
}

}  // namespace parkade
