#include "game/WinFireworks.h"

#include "platform/core/Engine.h"
#include "platform/core/Renderer.h"

namespace parkade {

namespace {

constexpr float kGravity = 3.5f;  // m/s², light: sparks hang in the air a while
constexpr float kSparkSize = 0.5f;
constexpr float kSpread = 5.f;  // m either way of the centre: not into the win camera
const glm::vec4 kBurstColours[] = {{1.0f, 0.85f, 0.25f, 1.f},
                                   {1.0f, 0.35f, 0.55f, 1.f},
                                   {0.35f, 0.85f, 1.0f, 1.f},
                                   {0.55f, 1.0f, 0.40f, 1.f},
                                   {0.85f, 0.50f, 1.0f, 1.f}};

}  // namespace

float WinFireworks::random(float lo, float hi) {
    seed_ = seed_ * 1664525u + 1013904223u;
    return lo + (hi - lo) * static_cast<float>(seed_ >> 8) / 16777216.f;
}

void WinFireworks::onStart() {
    state_.assign(sparks.size(), Spark{});
    for (SceneObject* s : sparks)
        if (auto* r = s->get<Renderer>()) r->size = Vec3(0.f);
    untilBurst_ = 0;
}

void WinFireworks::burst() {
    if (sparks.empty()) return;
    // Low and wide round the bay: the win panel covers the sky straight above it.
    const Vec3 at =
        centre + Vec3(random(-kSpread, kSpread), random(1.8f, 4.f), random(-kSpread, kSpread));
    const glm::vec4 colour = kBurstColours[static_cast<std::size_t>(random(0.f, 4.999f))];
    for (int i = 0; i < sparksPerBurst; ++i) {
        const std::size_t k = next_;
        next_ = (next_ + 1) % sparks.size();
        // An even spread over the sphere, so each burst reads as a round flower.
        const float y = random(-1.f, 1.f), a = random(0.f, 6.2831853f);
        const float ring = std::sqrt(1.f - y * y);
        state_[k] = {Vec3(ring * std::cos(a), y, ring * std::sin(a)) * random(4.f, 6.f), 0.f,
                     random(1.1f, 1.6f)};
        sparks[k]->setPosition(at);
        if (auto* r = sparks[k]->get<Renderer>()) {
            r->colour = colour;
            r->glow = 1.f;
        }
    }
}

void WinFireworks::onFrame() {
    const float dt = engine().time().frameDuration;
    untilBurst_ -= dt;
    if (untilBurst_ <= 0) {
        burst();
        untilBurst_ += burstEvery;
    }
    for (std::size_t k = 0; k < sparks.size() && k < state_.size(); ++k) {
        Spark& s = state_[k];
        auto* r = sparks[k]->get<Renderer>();
        if (!r || s.life <= 0) continue;
        s.age += dt;
        s.velocity.y -= kGravity * dt;
        s.velocity *= 1.f - 1.2f * dt;  // air drag slows the flower's growth
        sparks[k]->localPosition += s.velocity * dt;
        // Burnt out, or come down to the target's height: never a spark in the ground.
        if (s.age >= s.life || sparks[k]->position().y < centre.y) {
            s.life = 0;
            r->size = Vec3(0.f);
            continue;
        }
        r->size = Vec3(kSparkSize * (1.f - s.age / s.life));
    }
}

}  // namespace parkade
