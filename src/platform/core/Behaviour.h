#pragma once
#include <string>
#include <type_traits>

#include "platform/core/Sequence.h"

namespace parkade {

class Engine;
class SceneObject;
class SavedState;
class Log;
struct GameTime;

// The other side of a physics contact, as a behaviour sees it.
struct Contact {
    SceneObject* other = nullptr;
    std::string otherTag;
};

// A component of a scene object. The engine calls its steps only while the object is active in
// the hierarchy; the frame order lives in Engine::runFrame and nowhere else.
class Behaviour {
public:
    virtual ~Behaviour() = default;
    // The class name the registry knows this behaviour by ("GameController").
    virtual const char* className() const = 0;

    virtual void onCreate() {}  // when its scene is created, before any start step of it
    // Each time it becomes active in the hierarchy: right after its creation step, and again
    // whenever its object (or an ancestor) was switched off and on. Before the start step.
    virtual void onEnable() {}
    virtual void onStart() {}      // before its first per-frame step
    virtual void onFrame() {}      // every frame
    virtual void onLateFrame() {}  // after every per-frame step and sequence of the frame
    virtual void onGuiPass() {}
    virtual void onContactBegin(const Contact&) {}
    virtual void onTriggerEnter(SceneObject& /*other*/) {}
    virtual void onDestruction() {}
    virtual void onQuit() {}

    SceneObject& object() const { return *object_; }
    Engine& engine() const;
    SavedState& store() const;
    Log& log() const;
    const GameTime& time() const;

    // Starts a timed sequence owned by this behaviour; it runs to its first wait at once.
    void startSequence(Sequence sequence);
    // Calls the registered operation `op` ("Class.Operation" or just "Operation") of this
    // behaviour after `seconds` of scaled game time.
    void callLater(const std::string& op, float seconds);

    bool created() const { return created_; }
    bool started() const { return started_; }
    bool destroyed() const { return destroyed_; }

    // Which per-frame steps a class overrides, so each phase runs only the behaviours that have
    // something to do in it.
    enum Step : unsigned { kFrameStep = 1, kLateStep = 2, kGuiStep = 4, kEnableStep = 8 };
    template <class T>
    static constexpr unsigned stepsOf() {
        using Plain = void (Behaviour::*)();
        unsigned steps = 0;
        if constexpr (!std::is_same_v<decltype(&T::onFrame), Plain>) steps |= kFrameStep;
        if constexpr (!std::is_same_v<decltype(&T::onLateFrame), Plain>) steps |= kLateStep;
        if constexpr (!std::is_same_v<decltype(&T::onGuiPass), Plain>) steps |= kGuiStep;
        if constexpr (!std::is_same_v<decltype(&T::onEnable), Plain>) steps |= kEnableStep;
        return steps;
    }
    unsigned steps() const { return steps_; }

private:
    friend class SceneObject;
    friend class Engine;
    SceneObject* object_ = nullptr;
    unsigned steps_ = kFrameStep | kLateStep | kGuiStep;
    bool created_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    bool enabled_ = false;  // as the engine last saw it; only kept for kEnableStep classes
};

}  // namespace parkade
