#pragma once
#include <cstdint>
#include <type_traits>

namespace parkade {

// The game names its art (meshes, icons) with enums of its own and hands the art to the
// renderer at start-up; components only carry an index into it. An enum becomes an id of the
// kind its header declares with `ArtEnum`: `template <> struct ArtEnum<MeshKind> { using Tag =
// MeshTag; };`, so a mesh name cannot land in an icon field.
struct MeshTag {};
struct IconTag {};
template <class Enum>
struct ArtEnum {};

template <class Tag>
struct ArtId {
    std::uint16_t index = 0;
    constexpr ArtId() = default;
    constexpr explicit ArtId(std::uint16_t i) : index(i) {}
    template <class Enum>
    requires std::is_same_v<typename ArtEnum<Enum>::Tag, Tag>
    constexpr ArtId(Enum e) : index(static_cast<std::uint16_t>(e)) {}
    bool operator==(const ArtId&) const = default;
};

using MeshId = ArtId<MeshTag>;
using IconId = ArtId<IconTag>;  // 0: no icon

}  // namespace parkade
