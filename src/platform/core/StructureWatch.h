#pragma once
#include <cstdint>

namespace parkade {

class Engine;

// Tells a cache of scene objects when to rebuild: only after objects were created, destroyed,
// switched on or off or given behaviours. The level scene holds 18 000 objects, far too many to
// walk on every frame.
class StructureWatch {
public:
    // True on the first call and whenever the structure changed since the last true.
    bool changed(const Engine& engine);
    // The next changed() is true again (a scene unloads, a cache was cleared).
    void reset() { seen_ = kNever; }

private:
    static constexpr std::uint64_t kNever = ~0ull;
    std::uint64_t seen_ = kNever;
};

}  // namespace parkade
