#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Probe.h"
#include "platform/core/Engine.h"
#include "platform/core/Sequence.h"
#include "platform/store/SavedState.h"

namespace parkade::test {

inline constexpr float kFrame = 1.0f / 60.0f;  // seconds, the headless frame time

// Coroutine bodies take their state by value: a lambda's captures would die before the sequence.
inline Sequence afterWait(float seconds, std::function<void()> then) {
    co_await WaitSeconds{seconds};
    then();
}
inline Sequence everyFrame(int times, std::function<void(int)> each) {
    for (int i = 0; i < times; ++i) {
        co_await NextFrame{};
        each(i);
    }
}

// An engine with an in-memory store, stepped at a fixed frame time. Scenes are made of probes.
class CoreFixture : public ::testing::Test {
protected:
    CoreFixture() {
        engine.platform().store = &store;
        engine.registry().operation("Probe", "Ping", &Probe::Ping);
        engine.registry().operation("Probe", "Fail", &Probe::Fail);
    }

    Probe& probe(const std::string& name, SceneObject* parent = nullptr) {
        return engine.createObject(name, parent).add<Probe>(journal, name);
    }
    void scene(int index, std::string name, std::function<void()> build) {
        engine.addScene(index, std::move(name), [build](Engine&) { build(); });
    }
    // What the application does before the first frame.
    void startOn(int index) {
        engine.loadScene(index);
        engine.applyPendingLoad();
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) engine.runFrame(kFrame);
    }
    std::uint64_t frame() { return engine.time().frame; }

    SavedState store;
    Journal journal;
    Engine engine;  // last: its behaviours point at the journal and the store
};

}  // namespace parkade::test
