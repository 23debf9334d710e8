#include "RouteBuilder.h"

#include <algorithm>
#include <cmath>

namespace parkade::levelgen {

namespace {
constexpr float kArcSpacing = 1.5f;  // metres
}

void RouteBuilder::add(V2 p, bool reverse) {
    if (glm::length(p - last()) < 0.05f) return;
    points_.push_back({p.x, p.y, reverse});
}

void RouteBuilder::follow(const CoursePath& leg, float from, bool reverse) {
    for (const CoursePath::Piece& piece : leg.pieces()) {
        if (piece.s1 <= from) continue;
        const float a = std::max(from, piece.s0);
        if (piece.straight()) {
            add(leg.at(piece.s1).p, reverse);
            continue;
        }
        const int n = std::max(1, static_cast<int>(std::ceil((piece.s1 - a) / kArcSpacing)));
        for (int i = 1; i <= n; ++i)
            add(leg.at(a + (piece.s1 - a) * static_cast<float>(i) / static_cast<float>(n)).p,
                reverse);
    }
}

}  // namespace parkade::levelgen
