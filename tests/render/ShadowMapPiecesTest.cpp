/*
 * Checks two pieces behind the shadow map: the view it is drawn from and the decision to draw it
 * again. The view must move in steps, so that small camera movements give an identical matrix, yet
 * still cover the ground around the focus. The caster tests play frames in order: each caster is
 * reported through `still`, then `redraw` is asked once with the sun's view. What it answers
 * depends on the frames before, so the order of the steps matters.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/ShadowView.h"
#include "platform/render/StillCasters.h"

namespace parkade::render {
namespace {

const Vec3 kSun = glm::normalize(Vec3(0.35f, -1.0f, 0.25f));

// Dividing by w gives normalised device coordinates, where the map spans -1 to 1 on each axis.
Vec3 clip(const glm::mat4& m, const Vec3& p) {
    const glm::vec4 c = m * glm::vec4(p, 1.f);
    return Vec3(c) / c.w;
}

bool inside(const Vec3& c) {
    return std::abs(c.x) <= 1.f && std::abs(c.y) <= 1.f && std::abs(c.z) <= 1.f;
}

TEST(ShadowViewTest, HoldsStillBetweenStepsAndCoversTheFocus) {
    constexpr float reach = 40.f, step = 4.f;
    const Vec3 focus(13.3f, 0.f, -7.9f);
    const glm::mat4 view = shadowViewProj(focus, kSun, reach, step);
    // A glide of a few centimetres keeps the same map; a whole step moves it.
    EXPECT_EQ(shadowViewProj(focus + Vec3(0.03f, 0.f, 0.02f), kSun, reach, step), view);
    // One and a half steps is 6 m, enough to cross a step boundary wherever the focus lies between
    // two.
    EXPECT_NE(shadowViewProj(focus + Vec3(step * 1.5f, 0.f, 0.f), kSun, reach, step), view);
    // Wherever the focus lies in its step, the ground around it is in the map, and so is
    // what stands up to 100 m above it towards the sun.
    for (const Vec3& at : {focus, focus + Vec3(1.9f, 0, -1.7f), Vec3(-250.f, 0.f, 310.f)}) {
        const glm::mat4 m = shadowViewProj(at, kSun, reach, step);
        // The sideways offsets stop at 36 m, reach less one step, since the stepped view may lag
        // the focus. The offsets along the sun's ray test the depth range instead.
        for (const Vec3& offset : {Vec3(0), Vec3(reach - step, 0, 0), Vec3(0, 0, step - reach),
                                   -kSun * 100.f, kSun * 100.f})
            EXPECT_TRUE(inside(clip(m, at + offset)))
                << at.x << "," << at.z << " + " << offset.x << "," << offset.y << "," << offset.z;
        EXPECT_FALSE(inside(clip(m, at + Vec3(reach * 1.5f, 0, 0))));
    }
}

TEST(StillCastersTest, MapIsRedrawnOnlyWhenAStillCasterOrTheViewChanges) {
    const glm::mat4 view(1.f), otherView = glm::translate(glm::mat4(1.f), Vec3(4, 0, 0));
    const glm::mat4 here(1.f), there = glm::translate(glm::mat4(1.f), Vec3(0, 0, 1));
    StillCasters casters;
    casters.reset(3);
    // Plays one frame's reports: slot 0 is a wall that must always count as still, slot 1 the car,
    // slot 2 the lamp. Only the car's answer is returned.
    auto frame = [&](const glm::mat4& car, bool lampCasts, const glm::mat4& lamp) {
        EXPECT_TRUE(casters.still(0, here, true));  // a wall
        const bool carStill = casters.still(1, car, true);
        casters.still(2, lamp, lampCasts);
        return carStill;
    };
    struct Step {
        const char* what;
        glm::mat4 car;
        bool lampCasts;
        glm::mat4 lamp;
        glm::mat4 sun;
        bool carStill, redraw;
    };
    const Step steps[] = {
        {"first frame", here, false, here, view, true, true},
        {"nothing moved", here, false, here, view, true, false},
        {"the car drove off", there, false, here, view, false, true},
        {"the car drove back", here, false, here, view, false, false},
        {"a non-caster moved", here, false, there, view, false, false},
        {"the sun's view stepped", here, false, there, otherView, false, true},
        {"the moved lamp casts now, drawn as moving", here, true, there, otherView, false, false},
    };
    // Driving off forces a redraw because the map still holds the car. Coming back does not: once
    // moved, the car counts as moving even in its old place. The lamp moved before it cast, so it
    // too is left out of the map when it starts casting.
    for (const Step& s : steps) {
        EXPECT_EQ(frame(s.car, s.lampCasts, s.lamp), s.carStill) << s.what;
        EXPECT_EQ(casters.redraw(s.sun), s.redraw) << s.what;
    }
    // The sun's view is the same as in the last step, so only the reset can cause this redraw, and
    // the car is accepted as still again.
    casters.reset(3);
    frame(here, false, here);
    EXPECT_TRUE(casters.redraw(otherView)) << "listed again";
}

TEST(StillCastersTest, ACasterThatStopsCastingLeavesTheMap) {
    const glm::mat4 view(1.f), here(1.f);
    StillCasters casters;
    casters.reset(1);
    casters.still(0, here, true);
    EXPECT_TRUE(casters.redraw(view));
    // A lamp switched on casts no shadow: the map drawn with it must go.
    EXPECT_FALSE(casters.still(0, here, false));
    // Neither the view nor the transform has changed, so the redraw comes from the lost caster
    // alone.
    EXPECT_TRUE(casters.redraw(view));
}

}  // namespace
}  // namespace parkade::render
