// How square a parked car stands in its bay, from the car's and the bay's poses.
#include <gtest/gtest.h>

#include "game/BayFit.h"

namespace parkade {
namespace {

Quat yawed(float degrees) {
    return quatFromEuler({0, degrees, 0});
}

TEST(BayFit, JudgesTheFootprintAgainstTheLines) {
    const Vec3 hatch{0.9f, 0.5f, 2.0f};  // half extents: 1.8 x 4.0 m
    const Vec3 bay{3.0f, 1.0f, 5.8f};
    struct Case {
        const char* what;
        Vec3 car;
        float carYaw;
        Vec3 bayAt;
        float bayYaw;
        bool inside, square;
        float angle, offset;
    } cases[] = {
        {"centred", {0, 0.6f, 0}, 0, {0, 0, 0}, 0, true, true, 0, 0},
        {"reversed in", {0, 0.6f, 0}, 180, {0, 0, 0}, 0, true, true, 0, 0},
        {"a few degrees off", {0, 0.6f, 0}, 4, {0, 0, 0}, 0, true, true, 4, 0},
        {"off the other way", {0, 0.6f, 0}, -7, {0, 0, 0}, 0, true, false, 7, 0},
        // 30 degrees swings the corners 1.78 m out on a 1.5 m half width.
        {"at thirty degrees", {0, 0.6f, 0}, 30, {0, 0, 0}, 0, false, false, 30, 0},
        {"a wheel on the line", {0.64f, 0.6f, 0}, 0, {0, 0, 0}, 0, true, true, 0, 0.64f},
        {"over the side line", {0.7f, 0.6f, 0}, 0, {0, 0, 0}, 0, false, true, 0, 0.7f},
        {"back outside the bay", {0, 0.6f, -1.2f}, 0, {0, 0, 0}, 0, false, true, 0, 0},
        {"across the bay", {0, 0.6f, 0}, 90, {0, 0, 0}, 0, false, false, 90, 0},
        // Along a turned bay, not across it: the offset is measured across the bay's own axis.
        {"a turned bay elsewhere", {10.3f, 0.6f, -4}, 92, {10, 0, -4}, 90, true, true, 2, 0},
        {"across a turned bay", {10, 0.6f, -4.5f}, 90, {10, 0, -4}, 90, true, true, 0, 0.5f},
    };
    for (const Case& c : cases) {
        const BayFit fit =
            BayFit::measure(c.car, yawed(c.carYaw), hatch, c.bayAt, yawed(c.bayYaw), bay);
        EXPECT_EQ(fit.inside(), c.inside) << c.what << ", over by " << fit.overLines;
        EXPECT_EQ(fit.square(), c.square) << c.what;
        EXPECT_NEAR(fit.angle, c.angle, 0.01f) << c.what;
        EXPECT_NEAR(fit.offset, c.offset, 1e-4f) << c.what;
    }
}

TEST(BayFit, ReadsAngleAndOffset) {
    BayFit fit;
    fit.angle = 2.6f;
    fit.offset = 0.123f;
    EXPECT_EQ(fit.text(), "ANGLE 3\u00b0   OFFSET 0.12 m");
}

}  // namespace
}  // namespace parkade
