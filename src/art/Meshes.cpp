#include "art/Meshes.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace parkade::art {

namespace {

using Vertex = MeshVertex;

constexpr float kTau = 6.2831853f;

// Fixed colours of the parts a Renderer's colour does not paint.
const Vec3 kGlass{0.16f, 0.22f, 0.30f};
const Vec3 kTrim{0.10f, 0.10f, 0.11f};
const Vec3 kTyre{0.07f, 0.07f, 0.08f};
const Vec3 kRim{0.80f, 0.82f, 0.85f};
const Vec3 kHeadLamp{1.0f, 0.97f, 0.86f};
const Vec3 kWhite{0.96f, 0.96f, 0.94f};
const Vec3 kBlack{0.09f, 0.09f, 0.10f};

struct Paint {
    Vec3 colour{1.f};
    float tint = 1.f;
    float glow = 0.f;
};
const Paint kBody{};
Paint fixed(Vec3 c, float glow = 0.f) {
    return {c, 0.f, glow};
}

class Builder {
public:
    std::vector<Vertex> v;
    Paint paint;

    void tri(Vec3 a, Vec3 b, Vec3 c, Vec3 n) {
        for (Vec3 p : {a, b, c}) v.push_back({p, n, paint.colour, {paint.tint, paint.glow}});
    }
    // A flat polygon (convex, in order), its normal turned away from `inside`.
    void face(std::initializer_list<Vec3> pts, Vec3 inside) {
        face(std::vector<Vec3>(pts), inside);
    }
    void face(const std::vector<Vec3>& p, Vec3 inside) {
        Vec3 n = glm::cross(p[1] - p[0], p[2] - p[0]);
        if (glm::dot(n, n) < 1e-12f) n = glm::cross(p[2] - p[0], p[p.size() - 1] - p[0]);
        n = glm::normalize(n);
        if (glm::dot(n, p[0] - inside) < 0) n = -n;
        for (std::size_t i = 1; i + 1 < p.size(); ++i) tri(p[0], p[i], p[i + 1], n);
    }
    void box(Vec3 lo, Vec3 hi) {
        const Vec3 c = (lo + hi) * 0.5f;
        const Vec3 p[8] = {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z},
                           {lo.x, hi.y, lo.z}, {lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z},
                           {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}};
        face({p[0], p[3], p[2], p[1]}, c);
        face({p[4], p[5], p[6], p[7]}, c);
        face({p[0], p[4], p[7], p[3]}, c);
        face({p[1], p[2], p[6], p[5]}, c);
        face({p[3], p[7], p[6], p[2]}, c);
        face({p[0], p[1], p[5], p[4]}, c);
    }
    // A frustum along y from radius r0 at y0 to r1 at y1, with caps.
    void frustum(float r0, float r1, float y0, float y1, int segments, bool caps = true) {
        const float step = kTau / static_cast<float>(segments);
        const float slope = (r0 - r1) / (y1 - y0);
        for (int i = 0; i < segments; ++i) {
            const float a0 = step * static_cast<float>(i), a1 = a0 + step;
            const Vec3 d0(std::sin(a0), 0, std::cos(a0)), d1(std::sin(a1), 0, std::cos(a1));
            const Vec3 b0 = d0 * r0 + Vec3(0, y0, 0), b1 = d1 * r0 + Vec3(0, y0, 0);
            const Vec3 t0 = d0 * r1 + Vec3(0, y1, 0), t1 = d1 * r1 + Vec3(0, y1, 0);
            const Vec3 n0 = glm::normalize(d0 + Vec3(0, slope, 0)),
                       n1 = glm::normalize(d1 + Vec3(0, slope, 0));
            for (auto [p, n] :
                 {std::pair{b0, n0}, {b1, n1}, {t1, n1}, {b0, n0}, {t1, n1}, {t0, n0}})
                v.push_back({p, n, paint.colour, {paint.tint, paint.glow}});
            if (!caps) continue;
            if (r1 > 0) tri(Vec3(0, y1, 0), t0, t1, Vec3(0, 1, 0));
            tri(Vec3(0, y0, 0), b1, b0, Vec3(0, -1, 0));
        }
    }
    // A solid from a convex side profile of (z, y) points, half `w0` wide at y0 narrowing to
    // `w1` at y1 (a car's tumblehome).
    void prism(const std::vector<glm::vec2>& profile, float w0, float w1, float y0, float y1) {
        auto width = [&](float y) {
            const float t = std::clamp((y - y0) / (y1 - y0), 0.f, 1.f);
            return w0 + (w1 - w0) * t;
        };
        glm::vec2 mid(0.f);
        for (glm::vec2 p : profile) mid += p;
        mid /= static_cast<float>(profile.size());
        const Vec3 inside(0, mid.y, mid.x);
        std::vector<Vec3> left, right;
        for (glm::vec2 p : profile) {
            left.push_back({-width(p.y), p.y, p.x});
            right.push_back({width(p.y), p.y, p.x});
        }
        face(left, inside);
        face(right, inside);
        for (std::size_t i = 0; i < profile.size(); ++i) {
            const std::size_t j = (i + 1) % profile.size();
            face({left[i], left[j], right[j], right[i]}, inside);
        }
    }
};

// Where a car's parts sit, unit box: x across, y up (-0.5 is the chassis underside), z forward.
struct CarShape {
    std::vector<glm::vec2> body;   // side profile of the lower body
    std::vector<glm::vec2> cabin;  // side profile of the glasshouse
    float cabinWidth = 0.43f;      // half width at the cabin's top
    float bedFrom = 1, bedTo = 1;  // an open bed between these z (pickup)
    float lampY = 0.05f;           // height of the head and tail lamps
    bool spoiler = false;          // a lip over the rear window (hatch)
};

CarShape hatchShape() {
    CarShape s{{{-0.5f, -0.42f},
                {0.5f, -0.42f},
                {0.5f, -0.02f},
                {0.45f, 0.13f},
                {0.18f, 0.22f},
                {-0.47f, 0.24f},
                {-0.5f, 0.1f}},
               {{0.17f, 0.22f}, {-0.46f, 0.24f}, {-0.37f, 0.65f}, {-0.06f, 0.68f}},
               0.41f};
    s.spoiler = true;
    return s;
}
CarShape saloonShape() {
    return {{{-0.5f, -0.42f},
             {0.5f, -0.42f},
             {0.5f, -0.04f},
             {0.45f, 0.1f},
             {0.2f, 0.18f},
             {-0.36f, 0.2f},
             {-0.49f, 0.14f},
             {-0.5f, 0.0f}},
            {{0.2f, 0.18f}, {-0.36f, 0.2f}, {-0.23f, 0.6f}, {0.02f, 0.62f}},
            0.41f};
}
CarShape pickupShape() {
    CarShape s{{{-0.5f, -0.4f},
                {0.5f, -0.4f},
                {0.5f, 0.05f},
                {0.46f, 0.2f},
                {0.22f, 0.26f},
                {-0.5f, 0.26f}},
               {{0.21f, 0.26f}, {-0.14f, 0.26f}, {-0.13f, 0.78f}, {0.1f, 0.78f}},
               0.44f};
    s.bedFrom = -0.48f;
    s.bedTo = -0.16f;
    s.lampY = 0.1f;
    return s;
}
CarShape sportsShape() {
    return {{{-0.5f, -0.4f},
             {0.5f, -0.4f},
             {0.5f, -0.16f},
             {0.42f, 0.04f},
             {0.12f, 0.16f},
             {-0.42f, 0.2f},
             {-0.5f, 0.08f}},
            {{0.12f, 0.16f}, {-0.38f, 0.2f}, {-0.2f, 0.5f}, {-0.06f, 0.5f}},
            0.37f,
            1,
            1,
            -0.05f};
}

// The glasshouse: painted, with glass set into its sides and ends and a painted roof.
void cabin(Builder& b, const CarShape& s) {
    b.paint = kBody;
    b.prism(s.cabin, 0.46f, s.cabinWidth, s.cabin[0].y, s.cabin[2].y);
    // Glass: the same profile drawn a little smaller in length and height, a little wider.
    glm::vec2 mid(0.f);
    for (glm::vec2 p : s.cabin) mid += p;
    mid /= static_cast<float>(s.cabin.size());
    std::vector<glm::vec2> glass;
    for (glm::vec2 p : s.cabin) glass.push_back(mid + (p - mid) * glm::vec2(0.93f, 0.84f));
    b.paint = fixed(kGlass);
    b.prism(glass, 0.465f, s.cabinWidth + 0.006f, s.cabin[0].y, s.cabin[2].y);
    // The windscreen and rear window stand proud of the painted ends.
    auto pane = [&](glm::vec2 a, glm::vec2 c) {
        const glm::vec2 d = c - a;
        glm::vec2 out = glm::normalize(glm::vec2(d.y, -d.x)) * 0.008f;
        if (glm::dot(out, (a + c) * 0.5f - mid) < 0) out = -out;
        const glm::vec2 p0 = a + d * 0.1f + out, p1 = a + d * 0.9f + out;
        auto w = [&](float y) {
            const float t = (y - s.cabin[0].y) / (s.cabin[2].y - s.cabin[0].y);
            return (0.46f + (s.cabinWidth - 0.46f) * t) * 0.86f;
        };
        const Vec3 inside(0, mid.y, mid.x);
        b.face({{-w(p0.y), p0.y, p0.x},
                {w(p0.y), p0.y, p0.x},
                {w(p1.y), p1.y, p1.x},
                {-w(p1.y), p1.y, p1.x}},
               inside);
    };
    pane(s.cabin[0], s.cabin[3]);
    pane(s.cabin[1], s.cabin[2]);
}

void lamps(Builder& b, const CarShape& s) {
    const float y = s.lampY;
    // A dark housing across the back, wrapping round the corners: the lamps read on any paint,
    // red included.
    b.paint = fixed(kTrim);
    b.box({-0.5f, y - 0.045f, -0.504f}, {0.5f, y + 0.105f, -0.43f});
    for (float side : {-1.f, 1.f}) {
        b.paint = fixed(kHeadLamp, 0.85f);
        b.box({side * 0.42f - 0.07f, y - 0.05f, 0.497f}, {side * 0.42f + 0.07f, y + 0.04f, 0.507f});
        b.paint = fixed(Vec3(0.95f, 0.10f, 0.08f), kTailLamp);
        const float inner = side * 0.31f, outer = side * 0.505f;
        b.box({std::min(inner, outer), y - 0.03f, -0.508f},
              {std::max(inner, outer), y + 0.09f, -0.44f});
        b.paint = fixed(kWhite, kReverseLamp);
        b.box({side * 0.25f - 0.04f, y - 0.02f, -0.508f},
              {side * 0.25f + 0.04f, y + 0.08f, -0.502f});
    }
    b.paint = fixed(kWhite);
    b.box({-0.11f, -0.19f, -0.509f}, {0.11f, -0.11f, -0.499f});
    // Front: a dark bumper and grille. Rear: a painted bumper over a dark diffuser and an
    // exhaust, so the back is not one flat slab.
    b.paint = fixed(kTrim);
    b.box({-0.49f, -0.42f, 0.48f}, {0.49f, -0.22f, 0.515f});
    b.box({-0.22f, y - 0.06f, 0.49f}, {0.22f, y + 0.03f, 0.503f});
    b.box({-0.44f, -0.42f, -0.512f}, {0.44f, -0.31f, -0.48f});
    b.paint = kBody;
    b.box({-0.495f, -0.31f, -0.522f}, {0.495f, -0.21f, -0.48f});
    b.paint = fixed(kRim * 0.55f);
    b.box({0.24f, -0.41f, -0.535f}, {0.32f, -0.35f, -0.49f});
}

void carBody(Builder& b, const CarShape& s) {
    // The painted body stops above the wheels' hubs so the tyres show below it; a dark sill
    // fills the space between the axles.
    std::vector<glm::vec2> body;
    for (glm::vec2 p : s.body) body.push_back({p.x, std::max(p.y, -0.2f)});
    b.paint = kBody;
    b.prism(body, 0.5f, 0.47f, -0.2f, 0.26f);
    b.paint = fixed(kTrim);
    b.box({-0.36f, -0.42f, -0.47f}, {0.36f, -0.2f, 0.47f});
    if (s.bedFrom < s.bedTo) {
        // The bed: a dark floor with painted sides and tailgate above the body line.
        b.paint = fixed(kTrim * 1.6f);
        b.box({-0.44f, 0.26f, s.bedFrom + 0.02f}, {0.44f, 0.27f, s.bedTo});
        b.paint = kBody;
        b.box({-0.48f, 0.26f, s.bedFrom}, {-0.43f, 0.44f, s.bedTo});
        b.box({0.43f, 0.26f, s.bedFrom}, {0.48f, 0.44f, s.bedTo});
        b.box({-0.48f, 0.26f, s.bedFrom - 0.02f}, {0.48f, 0.44f, s.bedFrom + 0.02f});
    }
    cabin(b, s);
    lamps(b, s);
    if (s.spoiler) {
        const glm::vec2 top = s.cabin[2];
        b.paint = kBody;
        b.box({-0.39f, top.y - 0.03f, top.x - 0.05f}, {0.39f, top.y + 0.01f, top.x + 0.08f});
    }
    // Wing mirrors.
    b.paint = kBody;
    const glm::vec2 base = s.cabin[0];
    for (float side : {-1.f, 1.f})
        b.box({side * 0.5f - 0.04f, base.y + 0.02f, base.x - 0.06f},
              {side * 0.5f + 0.04f, base.y + 0.09f, base.x - 0.02f});
}

// Axis y, tyre radius 0.5 and width 1; rims with spokes on both faces so a turn shows.
void wheel(Builder& b) {
    b.paint = fixed(kTyre);
    b.frustum(0.5f, 0.5f, -0.5f, 0.5f, 18);
    for (float side : {-1.f, 1.f}) {
        b.paint = fixed(kRim);
        const float y0 = side * 0.5f, y1 = side * 0.51f;
        b.frustum(0.33f, 0.33f, std::min(y0, y1), std::max(y0, y1), 14, true);
        b.paint = fixed(kTrim * 2.f);
        for (int i = 0; i < 5; ++i) {
            const float a = kTau * static_cast<float>(i) / 5.f + 0.3f;
            const Vec3 dir(std::sin(a), 0, std::cos(a)), across(std::cos(a), 0, -std::sin(a));
            const float y = side * 0.515f;
            const Vec3 c0 = dir * 0.1f + Vec3(0, y, 0), c1 = dir * 0.29f + Vec3(0, y, 0);
            b.face({c0 - across * 0.035f, c1 - across * 0.05f, c1 + across * 0.05f,
                    c0 + across * 0.035f},
                   Vec3(0, 0, 0));
        }
    }
}

// A parked car fills its whole box, wheels included.
void parkedCar(Builder& b) {
    Builder inner;
    carBody(inner, saloonShape());
    for (Vertex vx : inner.v) {
        // Body and cabin (y -0.42..0.62) into the box above the wheels' centres.
        vx.position.y = -0.28f + (vx.position.y + 0.42f) * 0.74f;
        vx.normal = glm::normalize(vx.normal * Vec3(1, 1.f / 0.74f, 1));
        b.v.push_back(vx);
    }
    Builder w;
    wheel(w);
    for (float x : {-0.44f, 0.44f})
        for (float z : {-0.31f, 0.31f})
            for (Vertex vx : w.v) {
                // Axle along x: the wheel's y becomes x.
                const Vec3 p = vx.position, n = vx.normal;
                vx.position = Vec3(x + p.y * 0.12f, -0.5f + 0.14f + p.x * 0.28f, z + p.z * 0.14f);
                vx.normal = glm::normalize(Vec3(n.y, n.x, n.z));
                b.v.push_back(vx);
            }
}

// Bands along `axis` (0 x, 2 z), alternating between the Renderer's colour and `other`.
void striped(Builder& b, int axis, int bands, Vec3 other) {
    for (int i = 0; i < bands; ++i) {
        b.paint = i % 2 ? fixed(other) : kBody;
        Vec3 lo(-0.5f), hi(0.5f);
        lo[axis] = -0.5f + static_cast<float>(i) / static_cast<float>(bands);
        hi[axis] = -0.5f + static_cast<float>(i + 1) / static_cast<float>(bands);
        b.box(lo, hi);
    }
}

void cone(Builder& b) {
    b.paint = fixed(kBlack);
    b.box({-0.5f, -0.5f, -0.5f}, {0.5f, -0.44f, 0.5f});
    b.paint = kBody;
    b.frustum(0.4f, 0.05f, -0.44f, 0.5f, 14);
    // A reflective white collar.
    auto r = [](float y) { return 0.4f + (0.05f - 0.4f) * (y + 0.44f) / 0.94f + 0.008f; };
    b.paint = fixed(kWhite);
    b.frustum(r(-0.02f), r(0.16f), -0.02f, 0.16f, 14, false);
}

void drum(Builder& b) {
    b.paint = kBody;
    b.frustum(0.48f, 0.48f, -0.5f, 0.47f, 16);
    b.paint = {Vec3(0.2f), 0.6f, 0.f};
    for (float y : {-0.2f, 0.18f}) b.frustum(0.5f, 0.5f, y - 0.03f, y + 0.03f, 16, false);
    b.paint = fixed(Vec3(0.62f, 0.64f, 0.66f));
    b.frustum(0.46f, 0.46f, 0.47f, 0.5f, 16);
    b.paint = fixed(Vec3(0.3f));
    b.box({0.18f, 0.5f, -0.06f}, {0.3f, 0.53f, 0.06f});
}

void wall(Builder& b) {
    b.paint = kBody;
    b.box({-0.5f, -0.42f, -0.5f}, {0.5f, 0.42f, 0.5f});
    b.paint = fixed(Vec3(0.80f, 0.80f, 0.77f));
    b.box({-0.54f, 0.42f, -0.5f}, {0.54f, 0.5f, 0.5f});
    b.paint = fixed(Vec3(0.40f, 0.40f, 0.40f));
    b.box({-0.52f, -0.5f, -0.5f}, {0.52f, -0.42f, 0.5f});
}

// A painted outline on the ground (the bay) with a low glowing rim along three sides; the
// open side (-z) is where the car comes in.
void parkingBay(Builder& b) {
    b.paint = {Vec3(1.f), 1.f, 0.f};
    const float t = 0.04f, y = -0.5f;
    b.box({-0.5f, y, -0.5f}, {-0.5f + t, y + 0.02f, 0.5f});
    b.box({0.5f - t, y, -0.5f}, {0.5f, y + 0.02f, 0.5f});
    b.box({-0.5f, y, 0.5f - t}, {0.5f, y + 0.02f, 0.5f});
    b.paint = {Vec3(1.f), 1.f, 0.9f};
    const float h = 0.12f, w = t * 0.3f;
    b.box({-0.5f, y, -0.5f}, {-0.5f + w, y + h, 0.5f});
    b.box({0.5f - w, y, -0.5f}, {0.5f, y + h, 0.5f});
    b.box({-0.5f, y, 0.5f - w}, {0.5f, y + h, 0.5f});
}

void railing(Builder& b) {
    b.paint = kBody;
    b.box({-0.5f, 0.42f, -0.5f}, {0.5f, 0.5f, 0.5f});
    b.box({-0.5f, -0.05f, -0.3f}, {0.5f, 0.0f, 0.3f});
    for (int i = 0; i <= 6; ++i) {
        const float x = -0.48f + 0.96f * static_cast<float>(i) / 6.f;
        b.box({x - 0.012f, -0.5f, -0.4f}, {x + 0.012f, 0.42f, 0.4f});
    }
}

// A block of flats or offices: walls in the Renderer's colour, rows of windows, a roof ledge.
void building(Builder& b) {
    b.paint = kBody;
    b.box(Vec3(-0.5f), Vec3(0.5f));
    b.paint = fixed(Vec3(0.82f, 0.82f, 0.80f));
    b.box({-0.51f, 0.47f, -0.51f}, {0.51f, 0.5f, 0.51f});
    const int rows = 6, cols = 5;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const float y0 = -0.42f + 0.85f * static_cast<float>(r) / rows, y1 = y0 + 0.08f;
            const float u0 = -0.42f + 0.85f * static_cast<float>(c) / cols, u1 = u0 + 0.1f;
            b.paint =
                fixed((r + c) % 4 == 0 ? Vec3(0.90f, 0.86f, 0.62f) : Vec3(0.30f, 0.42f, 0.55f));
            for (float s : {-1.f, 1.f}) {
                const float f = s * 0.503f;
                b.face({{u0, y0, f}, {u1, y0, f}, {u1, y1, f}, {u0, y1, f}}, Vec3(0));
                b.face({{f, y0, u0}, {f, y0, u1}, {f, y1, u1}, {f, y1, u0}}, Vec3(0));
            }
        }
}

void tree(Builder& b) {
    b.paint = fixed(Vec3(0.45f, 0.30f, 0.18f));
    b.frustum(0.07f, 0.05f, -0.5f, -0.1f, 6);
    b.paint = kBody;
    b.frustum(0.48f, 0.0f, -0.25f, 0.2f, 7);
    b.frustum(0.38f, 0.0f, -0.02f, 0.5f, 7);
}

void lampPost(Builder& b) {
    b.paint = fixed(Vec3(0.28f, 0.30f, 0.33f));
    b.frustum(0.05f, 0.035f, -0.5f, 0.46f, 6);
    b.box({-0.03f, 0.44f, -0.02f}, {0.03f, 0.48f, 0.35f});
    b.paint = fixed(Vec3(1.0f, 0.95f, 0.78f), 0.9f);
    b.box({-0.06f, 0.41f, 0.22f}, {0.06f, 0.44f, 0.4f});
}

void sphere(Builder& b) {
    constexpr int kRings = 6, kSegments = 10;
    for (int r = 0; r < kRings; ++r)
        for (int s = 0; s < kSegments; ++s) {
            auto at = [](int ri, int si) {
                const float th = 3.14159265f * static_cast<float>(ri) / kRings;
                const float ph = kTau * static_cast<float>(si) / kSegments;
                return Vec3(std::sin(th) * std::sin(ph), std::cos(th),
                            std::sin(th) * std::cos(ph)) *
                       0.5f;
            };
            const Vec3 a = at(r, s), c = at(r + 1, s), d = at(r + 1, s + 1), e = at(r, s + 1);
            for (Vec3 p : {a, c, d, a, d, e})
                b.v.push_back({p, glm::normalize(p), b.paint.colour, {b.paint.tint, b.paint.glow}});
        }
}

// Flat on the floor of its box (a coat of paint), pointing +z: a shaft and a head.
void arrow(Builder& b) {
    b.paint = kBody;
    const float y = -0.5f;
    const Vec3 up(0, 1, 0), below(0, -1, 0);
    b.face({{-0.14f, y, -0.5f}, {0.14f, y, -0.5f}, {0.14f, y, 0.05f}, {-0.14f, y, 0.05f}}, below);
    b.tri({-0.45f, y, 0.05f}, {0.45f, y, 0.05f}, {0.f, y, 0.5f}, up);
}

// Bands at 45 degrees in the Renderer's colour over white paint, flat on the box's floor; tiles
// laid edge to edge continue each other's bands.
void roofHatch(Builder& b) {
    const float y = -0.5f;
    const Vec3 below(0, -1, 0);
    b.paint = fixed(kWhite);
    b.face({{-0.5f, y, -0.5f}, {0.5f, y, -0.5f}, {0.5f, y, 0.5f}, {-0.5f, y, 0.5f}}, below);
    b.paint = kBody;
    // Each band is a strip x - z in [c, c + w], clipped to the tile and lifted off the white.
    const float w = 0.25f, lift = y + 0.004f;
    for (float c : {-1.f, -0.5f, 0.f, 0.5f}) {
        std::vector<Vec3> poly;
        // Walk the tile's square and keep the part of the band inside it.
        const glm::vec2 square[4] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
        std::vector<glm::vec2> pts(square, square + 4);
        for (int edge = 0; edge < 2; ++edge) {
            const float bound = edge == 0 ? c : c + w;
            const float sign = edge == 0 ? 1.f : -1.f;  // keep x - z >= c, then x - z <= c + w
            std::vector<glm::vec2> kept;
            for (std::size_t i = 0; i < pts.size(); ++i) {
                const glm::vec2 a = pts[i], d = pts[(i + 1) % pts.size()];
                const float fa = sign * (a.x - a.y - bound), fd = sign * (d.x - d.y - bound);
                if (fa >= 0) kept.push_back(a);
                if ((fa >= 0) != (fd >= 0)) kept.push_back(a + (d - a) * (fa / (fa - fd)));
            }
            pts = kept;
        }
        if (pts.size() < 3) continue;
        for (glm::vec2 p : pts) poly.push_back({p.x, lift, p.y});
        b.face(poly, Vec3(0, -1, 0));
    }
}

// The storeys of a multi-storey car park: four concrete floors over dark open bays between
// slim pillars, the top floor being the lot's own deck. Walls only: it is seen from the street,
// and floors under the lot would cost a software rasteriser the lot's area again per floor.
void carParkDeck(Builder& b) {
    constexpr int kStoreys = 4;
    const float storey = 1.f / kStoreys;
    auto walls = [&b](Vec3 lo, Vec3 hi) {
        const Vec3 c = (lo + hi) * 0.5f;
        b.face({{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {lo.x, hi.y, lo.z}}, c);
        b.face({{lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}}, c);
        b.face({{lo.x, lo.y, lo.z}, {lo.x, lo.y, hi.z}, {lo.x, hi.y, hi.z}, {lo.x, hi.y, lo.z}}, c);
        b.face({{hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {hi.x, hi.y, lo.z}}, c);
    };
    b.paint = fixed(Vec3(0.10f, 0.11f, 0.13f));
    walls({-0.49f, -0.5f, -0.49f}, {0.49f, 0.5f, 0.49f});
    for (int s = 0; s < kStoreys; ++s) {
        const float top = 0.5f - storey * static_cast<float>(s);
        b.paint = kBody;
        walls({-0.5f, top - storey * 0.32f, -0.5f}, {0.5f, top, 0.5f});
        // Pillars along every face, in the same concrete: their outer faces are what shows.
        const float lo = top - storey, hi = top - storey * 0.32f;
        for (int i = 0; i <= 8; ++i) {
            const float u = -0.5f + static_cast<float>(i) / 8.f;
            for (float side : {-0.5f, 0.5f}) {
                b.face({{u - 0.006f, lo, side},
                        {u + 0.006f, lo, side},
                        {u + 0.006f, hi, side},
                        {u - 0.006f, hi, side}},
                       Vec3(u, 0, 0));
                b.face({{side, lo, u - 0.006f},
                        {side, lo, u + 0.006f},
                        {side, hi, u + 0.006f},
                        {side, hi, u - 0.006f}},
                       Vec3(0, 0, u));
            }
        }
    }
}

void blob(Builder& b) {
    constexpr int kSegments = 16;
    for (int i = 0; i < kSegments; ++i) {
        const float a0 = kTau * static_cast<float>(i) / kSegments;
        const float a1 = kTau * static_cast<float>(i + 1) / kSegments;
        b.tri(Vec3(0), Vec3(std::sin(a0), 0, std::cos(a0)) * 0.5f,
              Vec3(std::sin(a1), 0, std::cos(a1)) * 0.5f, Vec3(0, 1, 0));
    }
}

// The garage's room, seen from inside: a tiled floor, walls with a dark plinth, pillars and a
// glowing strip, and a ceiling of light panels. Everything faces inwards; the renderer scales
// it to the room's size.
void showroomFloor(Builder& b) {
    constexpr int kTiles = 20;
    constexpr float kStep = 1.f / kTiles, kGap = kStep * 0.015f;
    const Vec3 below(0, -1, 0);
    b.paint = fixed(Vec3(0.50f, 0.51f, 0.54f));
    b.face({{-0.5f, -0.501f, -0.5f},
            {0.5f, -0.501f, -0.5f},
            {0.5f, -0.501f, 0.5f},
            {-0.5f, -0.501f, 0.5f}},
           below);
    for (int i = 0; i < kTiles; ++i)
        for (int k = 0; k < kTiles; ++k) {
            b.paint = fixed((i + k) % 2 ? Vec3(0.30f, 0.31f, 0.34f) : Vec3(0.36f, 0.37f, 0.40f));
            const float x0 = -0.5f + kStep * static_cast<float>(i) + kGap;
            const float z0 = -0.5f + kStep * static_cast<float>(k) + kGap;
            const float x1 = x0 + kStep - 2 * kGap, z1 = z0 + kStep - 2 * kGap;
            b.face({{x0, -0.5f, z0}, {x1, -0.5f, z0}, {x1, -0.5f, z1}, {x0, -0.5f, z1}}, below);
        }
}

// One wall along x at z = -0.5, facing +z; the others are this one turned.
void showroomWall(Builder& b, glm::mat2 turn) {
    auto at = [&](float x, float y, float z) {
        const glm::vec2 p = turn * glm::vec2(x, z);
        return Vec3(p.x, y, p.y);
    };
    auto panel = [&](float x0, float x1, float y0, float y1, float z, Paint paint) {
        b.paint = paint;
        b.face({at(x0, y0, z), at(x1, y0, z), at(x1, y1, z), at(x0, y1, z)}, at(0, 0, -1));
    };
    // A little glow keeps the walls bright where the sun does not reach them.
    panel(-0.5f, 0.5f, -0.5f, 0.5f, -0.5f, fixed(Vec3(0.86f, 0.86f, 0.88f), 0.3f));
    panel(-0.5f, 0.5f, -0.5f, -0.4f, -0.499f, fixed(Vec3(0.20f, 0.21f, 0.24f)));
    panel(-0.5f, 0.5f, -0.12f, -0.1f, -0.499f, fixed(kHeadLamp, 0.9f));
    b.paint = fixed(Vec3(0.64f, 0.65f, 0.68f));
    for (float x : {-0.3f, -0.1f, 0.1f, 0.3f}) {
        const Vec3 lo = at(x - 0.012f, -0.499f, -0.499f), hi = at(x + 0.012f, 0.499f, -0.49f);
        b.box(glm::min(lo, hi), glm::max(lo, hi));
    }
}

void showroomCeiling(Builder& b) {
    const Vec3 above(0, 1, 0);
    b.paint = fixed(Vec3(0.22f, 0.23f, 0.26f));
    b.face({{-0.5f, 0.5f, -0.5f}, {0.5f, 0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, {-0.5f, 0.5f, 0.5f}},
           above);
    b.paint = fixed(kHeadLamp, 1.f);
    for (float x : {-0.3f, -0.1f, 0.1f, 0.3f})
        b.face({{x - 0.015f, 0.499f, -0.4f},
                {x + 0.015f, 0.499f, -0.4f},
                {x + 0.015f, 0.499f, 0.4f},
                {x - 0.015f, 0.499f, 0.4f}},
               above);
}

void showroom(Builder& b) {
    showroomFloor(b);
    for (int quarter = 0; quarter < 4; ++quarter) {
        const float a = kTau * 0.25f * static_cast<float>(quarter);
        showroomWall(b, glm::mat2(std::cos(a), std::sin(a), -std::sin(a), std::cos(a)));
    }
    showroomCeiling(b);
}

}  // namespace

const std::vector<MeshKind>& allMeshKinds() {
    static const std::vector<MeshKind> kinds{
        MeshKind::Box,         MeshKind::Cylinder,  MeshKind::Cone,       MeshKind::Plane,
        MeshKind::Drum,        MeshKind::CarBody,   MeshKind::Wheel,      MeshKind::ParkingBay,
        MeshKind::CarSaloon,   MeshKind::CarPickup, MeshKind::CarSports,  MeshKind::Barrier,
        MeshKind::StripedGate, MeshKind::Railing,   MeshKind::Building,   MeshKind::Tree,
        MeshKind::LampPost,    MeshKind::Sphere,    MeshKind::ShadowBlob, MeshKind::ParkedCar,
        MeshKind::Wall,        MeshKind::Arrow,     MeshKind::RoofHatch,  MeshKind::CarParkDeck,
        MeshKind::Showroom};
    return kinds;
}

namespace {

// Every triangle wound anticlockwise seen from the side its normals face, so the renderer can
// skip back faces.
void windOutwards(std::vector<Vertex>& v) {
    for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
        const Vec3 n = v[i].normal + v[i + 1].normal + v[i + 2].normal;
        const Vec3 g =
            glm::cross(v[i + 1].position - v[i].position, v[i + 2].position - v[i].position);
        if (glm::dot(g, n) < 0) std::swap(v[i + 1], v[i + 2]);
    }
}

std::vector<Vertex> buildUnwound(MeshKind kind);

}  // namespace

std::vector<MeshVertex> buildMesh(MeshKind kind) {
    std::vector<Vertex> v = buildUnwound(kind);
    windOutwards(v);
    return v;
}

namespace {

std::vector<Vertex> buildUnwound(MeshKind kind) {
    Builder b;
    switch (kind) {
        case MeshKind::Plane:
            b.face({{-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}},
                   Vec3(0, -1, 0));
            break;
        case MeshKind::Cylinder:
            b.frustum(0.5f, 0.5f, -0.5f, 0.5f, 20);
            break;
        case MeshKind::Drum:
            drum(b);
            break;
        case MeshKind::Wheel:
            wheel(b);
            break;
        case MeshKind::Cone:
            cone(b);
            break;
        case MeshKind::CarBody:
            carBody(b, hatchShape());
            break;
        case MeshKind::CarSaloon:
            carBody(b, saloonShape());
            break;
        case MeshKind::CarPickup:
            carBody(b, pickupShape());
            break;
        case MeshKind::CarSports:
            carBody(b, sportsShape());
            break;
        case MeshKind::ParkedCar:
            parkedCar(b);
            break;
        case MeshKind::Barrier:
            striped(b, 2, 5, kWhite);
            break;
        case MeshKind::StripedGate:
            striped(b, 0, 7, kBlack);
            break;
        case MeshKind::Wall:
            wall(b);
            break;
        case MeshKind::ParkingBay:
            parkingBay(b);
            break;
        case MeshKind::Railing:
            railing(b);
            break;
        case MeshKind::Building:
            building(b);
            break;
        case MeshKind::Tree:
            tree(b);
            break;
        case MeshKind::LampPost:
            lampPost(b);
            break;
        case MeshKind::Sphere:
            sphere(b);
            break;
        case MeshKind::ShadowBlob:
            blob(b);
            break;
        case MeshKind::Arrow:
            arrow(b);
            break;
        case MeshKind::RoofHatch:
            roofHatch(b);
            break;
        case MeshKind::CarParkDeck:
            carParkDeck(b);
            break;
        case MeshKind::Showroom:
            showroom(b);
            break;
        case MeshKind::Box:
        default:
            b.box(Vec3(-0.5f), Vec3(0.5f));
            break;
    }
    return b.v;
}

}  // namespace

MeshSet sceneMeshes() {
    MeshSet set(allMeshKinds().size());
    for (MeshKind kind : allMeshKinds()) {
        MeshData m{buildMesh(kind)};
        switch (kind) {
            case MeshKind::ShadowBlob:
                m.blended = m.onlyWithoutShadowMap = true;
                m.castsShadow = false;
                break;
            case MeshKind::ParkingBay:
                m.blended = true;
                m.castsShadow = false;
                break;
            case MeshKind::Plane:
            case MeshKind::Arrow:
            case MeshKind::RoofHatch:
                m.castsShadow = false;  // paint and ground: nothing to cast
                break;
            case MeshKind::Showroom:
                m.castsShadow = false;  // its ceiling would put the whole room in shadow
                break;
            default:
                break;
        }
        set.at(static_cast<std::size_t>(kind)) = std::move(m);
    }
    return set;
}

}  // namespace parkade::art
