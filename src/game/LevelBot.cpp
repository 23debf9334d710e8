#include "game/LevelBot.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "game/ObstacleMover.h"
#include "game/RectangleOverlap.h"
#include "gamestate/GameFlags.h"
#include "platform/core/Engine.h"
#include "platform/physicsscene/RigidBody.h"
#include "platform/physicsscene/VehicleController.h"
#include "platform/store/SavedState.h"

namespace parkade {

namespace {

constexpr float kPi = 3.14159265358979f;
// Radians per degree: multiply to get radians, divide to get degrees.
constexpr float kDeg = kPi / 180.0f;

constexpr float kMoverMargin = 0.5f;   // m kept between the car's body and a mover's path
constexpr float kHoldShort = 0.3f;     // m: where the car waits, short of the mover's path
constexpr float kPredictAccel = 1.5f;  // m/s^2 the crossing is planned with
constexpr float kPredictShort = 0.2f;  // m/s: the top speed planned with, a little short of the
                                       // follower's cruise
constexpr float kTimeSlack = 0.5f;     // s either side of the planned crossing
constexpr float kPlanStep = 0.05f;     // s
constexpr float kTeleport = 3.0f;      // m in one frame: the car was placed, start afresh

// A turned rectangle on the ground: centre (x, z), half sizes along its own x and z.
struct Box2 {
    glm::vec2 centre;
    glm::vec2 half;
    float yaw;
};

// Yaw 0 faces +z and 90 faces +x, so at 90 axisZ gives (1, 0) and this gives (0, -1).
glm::vec2 axisX(float yaw) {
    return {std::cos(yaw * kDeg), -std::sin(yaw * kDeg)};
}
glm::vec2 axisZ(float yaw) {
    return {std::sin(yaw * kDeg), std::cos(yaw * kDeg)};
}

bool overlap(const Box2& a, const Box2& b) {
    return rectanglesOverlap(a, b, axisX, axisZ);
}

float yawOfObject(const SceneObject& o) {
    const Vec3 f = o.forward();
    // The inverse of axisZ: a forward of (1, 0, 0) gives 90 degrees.
    return std::atan2(f.x, f.z) / kDeg;
}

glm::vec2 ground(const Vec3& p) {
    return {p.x, p.z};
}

}  // namespace

void LevelBot::describe(Registry& r) {
    r.flag("LevelBot.drive", &LevelBot::drive);
    r.field("LevelBot", "cars", &LevelBot::cars);
}

BotCarState LevelBot::stateOf(const SceneObject& car, const VehicleController& controller) const {
    // Speed goes from km/h to m/s: 36 becomes 10.
    return {ground(car.position()), yawOfObject(car), controller.speedKmh() / 3.6f};
}

void LevelBot::letGo() {
    if (controller_) {
        controller_->autopilotEngaged = false;
        controller_->autopilot = {};
    }
    controller_ = nullptr;
    follower_.reset();
    player_.reset();
}

void LevelBot::takeCar(SceneObject& car, VehicleController& controller, const LevelDef& level) {
    letGo();
    controller_ = &controller;
    const physics::VehicleTuning& t = controller.tuning;
    const BotCarGeometry geometry{t.wheelBase, t.maxSteerDeg, t.highSpeedSteerShare,
                                  t.topSpeedKmh / 3.6f, t.steerRateDeg};
    const BotCarState state = stateOf(car, controller);
    if (playerPace) {
        player_.emplace(level.route, geometry, PlayerLimits::forTry(playerTry));
        player_->reset(state);
    } else {
        follower_.emplace(level.route, geometry);
        follower_->reset(state);
    }
    lastPosition_ = state.position;
    findCrossings(controller);
}

void LevelBot::findCrossings(const VehicleController& controller) {
    crossings_.clear();
    const glm::vec2 carHalf =
        glm::vec2(controller.tuning.chassisHalfExtents.x, controller.tuning.chassisHalfExtents.z) +
        glm::vec2(kMoverMargin);
    for (const ObstacleMover* m : engine().findAllByClass<ObstacleMover>()) {
        if (!m->object().activeInHierarchy()) continue;
        const auto* body = m->object().get<RigidBody>();
        const glm::vec2 half = body
                                   ? glm::vec2(body->shape.halfExtents.x, body->shape.halfExtents.z)
                                   : glm::vec2(0.5f);
        const float yaw = yawOfObject(m->object());
        auto moverAt = [&](float openness) {
            return Box2{ground(m->from + (m->to - m->from) * openness), half, yaw};
        };
        // The mover's slide sampled once, not again for every step along every leg.
        std::vector<Box2> slide;
        for (float o = 0; o <= 1.0f; o += 0.05f) slide.push_back(moverAt(o));
        for (std::size_t leg = 0; leg < follower().legs().size(); ++leg) {
            // Where along the leg the car meets any position of the mover's slide. The car's box
            // at each step is worked out once: the search below goes over the same steps.
            const float length = follower().legs()[leg].length();
            std::vector<Box2> cars;
            float enter = -1, leave = -1;
            std::size_t first = 0, last = 0;
            for (float s = 0; s <= length; s += 0.25f) {
                cars.push_back(Box2{follower().pointOn(leg, s), carHalf, follower().yawOn(leg, s)});
                const bool meets = std::any_of(slide.begin(), slide.end(), [&](const Box2& m) {
                    return overlap(cars.back(), m);
                });
                if (!meets) continue;
                if (enter < 0) enter = s, first = cars.size() - 1;
                leave = s, last = cars.size() - 1;
            }
            if (enter < 0) continue;
            auto blocks = [&](float o) {
                const Box2 mover = moverAt(o);
                for (std::size_t i = first; i <= last; ++i)
                    if (overlap(cars[i], mover)) return true;
                return false;
            };
            // Some openness in the way, then the edges of the stretch that is.
            float inWay = 1;
            for (float o = 0; o <= 1.0f; o += 0.05f)
                if (blocks(o)) {
                    inWay = o;
                    break;
                }
            float lo = 0, hi = inWay;
            for (int i = 0; i < 20; ++i) {
                const float mid = 0.5f * (lo + hi);
                (blocks(mid) ? hi : lo) = mid;
            }
            float cleared = 2;  // past the far end: never clear again before it turns back
            if (!blocks(1)) {
                float a = inWay, b = 1;
                for (int i = 0; i < 20; ++i) {
                    const float mid = 0.5f * (a + b);
                    (blocks(mid) ? a : b) = mid;
                }
                cleared = b;
            }
            crossings_.push_back({m, leg, enter, leave, lo, cleared, false});
        }
    }
}

bool LevelBot::clearToCross(const Crossing& c, const BotCarState& car) const {
    const bool reverse = follower().legs()[c.leg].reverse;
    float s = follower().progress();
    float v = std::max(0.0f, reverse ? -car.speed : car.speed);
    float t = 0, tIn = 0;
    bool inside = s >= c.enter;
    const float top = follower().pace().cruise - kPredictShort;
    while (s < c.leave) {
        if (t > 30.0f) return false;
        v = std::min(top, v + kPredictAccel * kPlanStep);
        s += v * kPlanStep;
        t += kPlanStep;
        if (!inside && s >= c.enter) inside = true, tIn = t;
    }
    const double now = c.mover->elapsed();
    for (double tau = now + tIn - kTimeSlack; tau <= now + t + kTimeSlack; tau += kPlanStep) {
        const float o = c.mover->openness(tau);
        if (o > c.blocking && o < c.cleared) return false;
    }
    return true;
}

void LevelBot::yieldToMovers(const BotCarState& car) {
    follower().release();
    for (Crossing& c : crossings_) {
        if (c.committed || c.leg != follower().leg()) continue;
        const float s = follower().progress();
        const float speed = std::fabs(car.speed);
        const bool clear = clearToCross(c, car);
        // Once clear and too close to stop short, the car goes through whatever comes.
        const float stopping = speed * speed / (2.0f * follower().pace().stopDecel);
        if (clear && s + stopping >= c.enter - 2.0f * kHoldShort) c.committed = true;
        if (!clear && !c.committed) follower().holdAt(c.enter - kHoldShort);
    }
}

void LevelBot::onFrame() {
    if (!drive || !levels) {
        letGo();
        return;
    }
    const auto level = levelIndex(store(), levels->size());
    SceneObject* car = selectedCar(cars, store(), log(), carNote_);
    auto* controller = car ? car->get<VehicleController>() : nullptr;
    if (!level || !controller || !car->activeInHierarchy()) return;

    if (controller != controller_) takeCar(*car, *controller, (*levels)[*level]);
    const BotCarState state = stateOf(*car, *controller);
    if (glm::length(state.position - lastPosition_) > kTeleport)
        takeCar(*car, *controller, (*levels)[*level]);
    lastPosition_ = state.position;

    controller->autopilotEngaged = true;
    using G = GameControllerFlags;
    if (G::IsWin || G::IsLose || G::GiveChance || G::IsPause) {
        controller->autopilot = {0, 0, 1};  // the attempt is over (or on hold): stand still
        return;
    }
    yieldToMovers(state);
    const float dt = time().scaledDelta();
    controller->autopilot = player_ ? player_->update(state, dt) : follower_->update(state, dt);
}

}  // namespace parkade
