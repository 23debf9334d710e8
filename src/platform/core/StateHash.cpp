/*
 * Feeds the scene index, then the name and seven transform floats of each accepted active object,
 * through one running hash, so the order in which the engine lists objects is part of the result.
 */
#include "platform/core/StateHash.h"

#include <bit>
#include <cstdio>

#include "platform/core/Engine.h"

namespace parkade {

namespace {

// FNV-1a: small, stable across platforms and runs, enough to tell two runs apart.
class Fnv {
public:
    void bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        // The product wraps modulo 2^64, which unsigned arithmetic guarantees and the hash relies
        // on.
        for (std::size_t i = 0; i < size; ++i) value_ = (value_ ^ p[i]) * 0x100000001b3ull;
    }
    void number(float f) {
        // Hashing the bit pattern tells 0.0f from -0.0f, although the two compare equal.
        const std::uint32_t bits = std::bit_cast<std::uint32_t>(f);
        bytes(&bits, sizeof bits);
    }
    std::uint64_t value() const { return value_; }

private:
    std::uint64_t value_ = 0xcbf29ce484222325ull;
};

}  // namespace

std::uint64_t stateHash(const Engine& engine,
                        const std::function<bool(const SceneObject&)>& which) {
    Fnv h;
    const int scene = engine.sceneIndex();
    h.bytes(&scene, sizeof scene);
    for (const SceneObject* o : engine.activeObjects()) {
        if (which && !which(*o)) continue;
        h.bytes(o->name().data(), o->name().size());
        const Vec3 p = o->position();
        const Quat q = o->rotation();
        for (float f : {p.x, p.y, p.z, q.w, q.x, q.y, q.z}) h.number(f);
    }
    return h.value();
}

std::string hashText(std::uint64_t hash) {
    // Two characters of prefix, 16 digits and the closing null make 19.
    char text[19];
    std::snprintf(text, sizeof text, "0x%016llx", static_cast<unsigned long long>(hash));
    return text;
}

}  // namespace parkade
