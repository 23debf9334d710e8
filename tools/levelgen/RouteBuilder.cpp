/*
 * Turns path legs into route waypoints, with one rule that drops points too close together.
 */
#include "RouteBuilder.h"

#include <algorithm>
#include <cmath>

namespace parkade::levelgen {

void RouteBuilder::add(V2 p, bool reverse) {
    if (glm::length(p - last()) < 0.05f) return;
    points_.push_back({p.x, p.y, reverse});
}

void RouteBuilder::follow(const CoursePath& leg, float from, bool reverse, float to) {
    for (const CoursePath::Piece& piece : leg.pieces()) {
        // Pieces outside the stretch are skipped, and those across its ends are cut to it.
        if (piece.s1 <= from || piece.s0 >= to) continue;
        const float a = std::max(from, piece.s0), b = std::min(to, piece.s1);
        if (piece.straight()) {
            add(leg.at(b).p, reverse);
            continue;
        }
        // A 4 m arc gets ceil(4 / 1.5) = 3 equal steps of 1.33 m.
        const int n = std::max(1, static_cast<int>(std::ceil((b - a) / kArcStep)));
        for (int i = 1; i <= n; ++i)
            add(leg.at(a + (b - a) * static_cast<float>(i) / static_cast<float>(n)).p, reverse);
    }
}

}  // namespace parkade::levelgen
