/*
 * Sorts shadow casters by index into unseen, still and moving, and tracks whether the map of still
 * ones is stale. Calling redraw() after a frame's still() calls lets it see what they changed,
 * since it clears the flag they raise.
 */
#include "platform/render/StillCasters.h"

namespace parkade::render {

namespace {
constexpr std::uint8_t kUnseen = 0, kStill = 1, kStillCasting = 2, kMoving = 3;
}

void StillCasters::reset(std::size_t count) {
    models_.assign(count, glm::mat4(0.f));
    state_.assign(count, kUnseen);
    stale_ = true;
}

bool StillCasters::still(std::size_t index, const glm::mat4& model, bool casts) {
    if (index >= state_.size()) {
        models_.resize(index + 1, glm::mat4(0.f));
        state_.resize(index + 1, kUnseen);
    }
    std::uint8_t& state = state_[index];
    if (state == kMoving) return false;
    const std::uint8_t now = casts ? kStillCasting : kStill;
    // The matrices are compared exactly, and only reset() leads back from kMoving. A caster that
    // cast nothing leaves the map valid when it moves.
    if (state != kUnseen && (state != now || models_[index] != model)) {
        // From now on drawn with the moving casters; the map holds its shadow where it stood.
        if (state == kStillCasting) stale_ = true;
        state = kMoving;
        return false;
    }
    if (state == kUnseen && casts) stale_ = true;
    state = now;
    models_[index] = model;
    return true;
}

bool StillCasters::redraw(const glm::mat4& lightViewProj) {
    if (!stale_ && lightViewProj == drawnFor_) return false;
    stale_ = false;
    drawnFor_ = lightViewProj;
    return true;
}

}  // namespace parkade::render
