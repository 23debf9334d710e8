#pragma once
#include <cstddef>
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <vector>

namespace parkade::render {

// Which shadow casters have stood still since the scene's structure last changed, and so can be
// kept in a shadow map drawn once; and when that map must be drawn again: a still caster moved
// (from then on it is a moving one), or the sun's view changed. Casters are known by their index
// in the scene's list of renderers.
class StillCasters {
public:
    // The scene's renderers were listed again: every caster counts as still, the map as stale.
    void reset(std::size_t count);
    // This frame's model matrix of renderer `index` and whether it casts a shadow now; true
    // while neither has changed.
    bool still(std::size_t index, const glm::mat4& model, bool casts);
    // Whether the map of still casters, last drawn for another view or before a caster moved,
    // must be drawn for `lightViewProj`; asking for it counts it drawn.
    bool redraw(const glm::mat4& lightViewProj);

private:
    std::vector<glm::mat4> models_;
    std::vector<std::uint8_t> state_;  // unseen, still (casting or not), moving
    glm::mat4 drawnFor_{0.f};
    bool stale_ = true;
};

}  // namespace parkade::render
