#include "game/CarCollision.h"

#include "gamestate/GameFlags.h"
#include "gamestate/SavedKeys.h"
#include "gamestate/Tags.h"
#include "platform/core/Device.h"
#include "platform/core/Engine.h"
#include "platform/core/Renderer.h"
#include "platform/store/SavedState.h"

namespace parkade {

namespace {
const glm::vec4 kRed{1, 0, 0, 1};
const glm::vec4 kWhite{1, 1, 1, 1};
constexpr float kFlash = 0.35f;      // seconds per colour
constexpr float kZoneDelay = 0.15f;  // seconds from entering a lose zone to the decision
}  // namespace

void CarCollision::onContactBegin(const Contact& contact) {
    const std::string& tag = contact.otherTag;
    if (tag != tags::Environment && tag != tags::WinCollider) {
        hitObject = contact.other;
        // "Vibration" 0 means on; every hit shakes, not only the first.
        if (store().getInt(keys::Vibration) == 0)
            if (Device* device = engine().platform().device) device->vibrate();
        if (!IsCollisionOccure) {
            startSequence(CarHitCroutine());
            IsCollisionOccure = true;
            CarPositionFlags::stopcar = true;
        }
    }
    if (tag == tags::WinCollider) {
        GameControllerFlags::IsWin = true;
        CarPositionFlags::stopcar = true;
    }
}

void CarCollision::onTriggerEnter(SceneObject& other) {
    if (other.tag == tags::DrumCollider) drumokFlags::ok = true;
    if (other.tag == tags::LoseCollider) {
        log().info("loosehit");
        // No guard: two colliders of the car entering make two decisions, chance then loss.
        startSequence(loosehit());
    }
}

void CarCollision::chanceDecision() {
    if (store().getInt(keys::HasChance) != 0) {
        GameControllerFlags::IsLose = true;
    } else {
        GameControllerFlags::GiveChance = true;
        store().setInt(keys::HasChance, store().getInt(keys::HasChance) + 1);
    }
}

void CarCollision::paintHitObject(const glm::vec4& colour) {
    // Something without a renderer has nothing to flash; the decision is made all the same.
    if (hitObject)
        if (auto* renderer = hitObject->get<Renderer>()) renderer->colour = colour;
}

// The hit object flashes red and white twice over; the chance or the loss is decided between
// the two flashes.
Sequence CarCollision::CarHitCroutine() {
    for (int flash = 0; flash < 2; ++flash) {
        if (flash == 1) chanceDecision();
        co_await NextFrame{};
        paintHitObject(kRed);
        co_await WaitSeconds{kFlash};
        paintHitObject(kWhite);
        co_await WaitSeconds{kFlash};
        paintHitObject(kRed);
        co_await WaitSeconds{kFlash};
        paintHitObject(kWhite);
    }
}

Sequence CarCollision::loosehit() {
    co_await WaitSeconds{kZoneDelay};
    chanceDecision();
}

}  // namespace parkade
