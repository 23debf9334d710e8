/*
 * Generates the unit-sized triangle lists that SceneRenderer uploads to the GPU. buildMesh picks
 * the recipe for a kind; box, quad and frustum append to one vector, so a shape can be made of
 * several parts, as the car body is. Nothing is indexed: triangles repeat their shared corners,
 * each with its own normal, which keeps the edges between flat faces sharp.
 */
#include "platform/window/Meshes.h"

#include <cmath>

namespace parkade::render {

namespace {

// The corners must run counter-clockwise seen from outside, because the normal is the cross
// product of b - a and c - a. The Plane has (0, 0, 1) and (1, 0, 1) there, which gives (0, 1, 0),
// straight up.
void quad(std::vector<Vertex>& v, Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
    const Vec3 n = glm::normalize(glm::cross(b - a, c - a));
    for (Vec3 p : {a, b, c, a, c, d}) v.push_back({p, n});
}

void box(std::vector<Vertex>& v, Vec3 lo, Vec3 hi) {
    const Vec3 p[8] = {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z},
                       {lo.x, hi.y, lo.z}, {lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z},
                       {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}};
    quad(v, p[0], p[3], p[2], p[1]);  // -z
    quad(v, p[4], p[5], p[6], p[7]);  // +z
    quad(v, p[0], p[4], p[7], p[3]);  // -x
    quad(v, p[1], p[2], p[6], p[5]);  // +x
    quad(v, p[3], p[7], p[6], p[2]);  // +y
    quad(v, p[0], p[1], p[5], p[4]);  // -y
}

// A frustum along y from radius r0 at y0 to r1 at y1, with caps.
void frustum(std::vector<Vertex>& v, float r0, float r1, float y0, float y1, int segments) {
    const float step = 6.2831853f / static_cast<float>(segments);
    for (int i = 0; i < segments; ++i) {
        const float a0 = step * static_cast<float>(i), a1 = a0 + step;
        const Vec3 d0(std::sin(a0), 0, std::cos(a0)), d1(std::sin(a1), 0, std::cos(a1));
        const Vec3 b0 = d0 * r0 + Vec3(0, y0, 0), b1 = d1 * r0 + Vec3(0, y0, 0);
        const Vec3 t0 = d0 * r1 + Vec3(0, y1, 0), t1 = d1 * r1 + Vec3(0, y1, 0);
        // Tilts the side normals to match the taper: 0 for a cylinder, (0.5 - 0.04) / 1 = 0.46 for
        // the cone. y0 and y1 must differ.
        const float slope = (r0 - r1) / (y1 - y0);
        const Vec3 n0 = glm::normalize(d0 + Vec3(0, slope, 0)),
                   n1 = glm::normalize(d1 + Vec3(0, slope, 0));
        for (auto [p, n] : {std::pair{b0, n0}, {b1, n1}, {t1, n1}, {b0, n0}, {t1, n1}, {t0, n0}})
            v.push_back({p, n});
        // A radius of 0 at the top would make this cap's triangles empty, so it is left out.
        if (r1 > 0)
            for (Vec3 p : {Vec3(0, y1, 0), t1, t0}) v.push_back({p, Vec3(0, 1, 0)});
        for (Vec3 p : {Vec3(0, y0, 0), b0, b1}) v.push_back({p, Vec3(0, -1, 0)});
    }
}

}  // namespace

std::vector<Vertex> buildMesh(MeshKind kind) {
    std::vector<Vertex> v;
    switch (kind) {
        case MeshKind::Box:
        case MeshKind::ParkingBay:
            box(v, Vec3(-0.5f), Vec3(0.5f));
            break;
        case MeshKind::Plane:
            quad(v, {-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f});
            break;
        case MeshKind::Cylinder:
        case MeshKind::Drum:
        case MeshKind::Wheel:
            frustum(v, 0.5f, 0.5f, -0.5f, 0.5f, 24);
            break;
        case MeshKind::Cone:
            frustum(v, 0.5f, 0.04f, -0.5f, 0.5f, 16);
            break;
        case MeshKind::CarBody:
            // Lower body and a narrower cabin set back from the nose (+z is the front).
            box(v, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.1f, 0.5f});
            box(v, {-0.42f, 0.1f, -0.32f}, {0.42f, 0.5f, 0.18f});
            break;
    }
    return v;
}

}  // namespace parkade::render
