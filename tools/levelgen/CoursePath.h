#pragma once
#include <vector>

#include "Geometry.h"

namespace parkade::levelgen {

// The centre line of a course: straights and circular arcs joined without kinks, sampled finely
// so poses can be read at any distance along it.
class CoursePath {
public:
    struct Piece {
        float s0 = 0, s1 = 0;  // distance along the path, metres
        float turn = 0;        // degrees, + towards +x; 0 for a straight
        float radius = 0;      // metres, arcs only
        bool straight() const { return turn == 0; }
        float length() const { return s1 - s0; }
    };

    explicit CoursePath(Pose2 start);

    void straight(float length);
    void arc(float radius, float degrees);

    float length() const { return samples_.back().s; }
    Pose2 end() const { return samples_.back().pose; }
    Pose2 at(float s) const;  // clamped to the path
    const std::vector<Piece>& pieces() const { return pieces_; }
    // Radius of the piece at s, 0 on straights.
    float radiusAt(float s) const;

private:
    struct Sample {
        float s;
        Pose2 pose;
    };
    std::vector<Sample> samples_;
    std::vector<Piece> pieces_;
};

}  // namespace parkade::levelgen
