#pragma once
#include <utility>
#include <vector>

#include "Geometry.h"

namespace parkade::levelgen {

// Whether a course keeps clear of itself: every part of it (the lane, its edges and the hazards
// beside it) stays a safe distance from every part that is not its neighbour along the drive, and
// from the pieces of the lot at its end. The course is read as slices across it, a metre apart.
class CourseOverlap {
public:
    struct Slice {
        float s = 0;               // distance along the course
        V2 left{0.f}, right{0.f};  // its outermost reach on either side
    };

    CourseOverlap(std::vector<Slice> slices, float safe)
        : slices_(std::move(slices)), safe_(safe) {}

    // Two slices too close where the course between them is longer than the half circle they
    // would span: the course has folded back onto itself.
    bool foldsOnto() const;
    // A disc too close to any slice before `before` along the course.
    bool meets(V2 centre, float radius, float before) const;
    // The same for a turned rectangle (half sizes across and along its yaw).
    bool meetsBox(V2 centre, float yaw, V2 half, float before) const;

private:
    std::vector<Slice> slices_;
    float safe_;
};

}  // namespace parkade::levelgen
