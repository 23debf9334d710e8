#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/GameTime.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/Platform.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Sequence.h"

namespace parkade {

class Engine;
using SceneBuilder = std::function<void(Engine&)>;

// Owns the scene objects, the scenes by build index and name, time, sequences, delayed calls and
// the frame loop. Runs the same way with or without a window.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Log& log() { return log_; }
    GameTime& time() { return time_; }
    Input& input() { return input_; }
    Registry& registry() { return registry_; }
    Platform& platform() { return platform_; }
    MainThreadQueue& mainThread() { return mainThread_; }
    void addSystem(EngineSystem* system) { systems_.push_back(system); }
    // Device input must be read before anything that interprets it (UI hit-testing).
    void addSystemFirst(EngineSystem* system) { systems_.insert(systems_.begin(), system); }
    void removeSystem(EngineSystem* system) { std::erase(systems_, system); }

    // Objects.
    SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
    // Destruction takes effect at the end of the frame; the object stops running at once.
    void destroy(SceneObject& object);
    // Removes one behaviour from its object at the end of the frame; it stops at once.
    void destroy(Behaviour& behaviour);
    void keepAcrossLoads(SceneObject& object);
    // Listed objects in creation order (hidden ones left out).
    std::vector<SceneObject*> objects() const;
    // Every object active in the hierarchy (hidden ones too), in creation order. Kept until the
    // structure changes and found by walking down from the roots, so the level scene's inactive
    // layouts cost nothing.
    const std::vector<SceneObject*>& activeObjects() const;
    SceneObject* findObject(const std::string& name) const;
    // The first created behaviour of that class whose object is active in the hierarchy.
    Behaviour* findBehaviour(const std::string& className) const;
    template <class T>
    T* findByClass() const {
        for (auto& o : objects_)
            if (!o->destroyed() && o->activeInHierarchy())
                if (T* t = o->get<T>()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> findAllByClass() const {
        std::vector<T*> all;
        for (auto& o : objects_)
            if (!o->destroyed())
                for (auto& b : o->behaviours())
                    if (auto* t = dynamic_cast<T*>(b.get())) all.push_back(t);
        return all;
    }

    // Scenes. A load is a request that takes effect at the start of the next frame.
    void addScene(int buildIndex, std::string name, SceneBuilder builder);
    void loadScene(int buildIndex);
    bool loadScene(const std::string& name);  // false: no scene by that name
    bool hasScene(int buildIndex) const;
    int sceneIndex() const { return sceneIndex_; }
    std::string sceneName() const;
    std::optional<int> pendingScene() const { return pending_; }
    std::uint64_t sceneLoads() const { return sceneLoads_; }

    // Time.
    void setTimeScale(float scale) { time_.timeScale = scale; }
    float timeScale() const { return time_.timeScale; }

    // Sequences and delayed calls, both counted in scaled game time.
    void startSequence(Behaviour& owner, Sequence sequence);
    void callLater(Behaviour& owner, std::string op, float seconds);
    std::size_t runningSequences() const { return sequences_.running(); }

    // One frame, in the order documented in Engine.cpp.
    void runFrame(float frameDuration);
    void applyPendingLoad();  // also used to start the first scene before the first frame
    void quit();
    bool quitRequested() const { return quit_; }

    // Structure changes (objects created, destroyed, (de)activated) bump this, so systems can
    // rebuild their caches only when needed.
    std::uint64_t structureVersion() const { return structureVersion_; }
    void structureChanged() {
        ++structureVersion_;
        if (!enableWatch_.empty()) noteSwitchedOff();
    }

private:
    struct Scene {
        int index;
        std::string name;
        SceneBuilder builder;
    };
    struct DelayedCall {
        Behaviour* owner;
        std::string op;
        double readyAt;
        bool dead = false;
    };

    void unloadScene();
    void runCreationSteps();
    void runStartSteps();
    void runEnableSteps();
    void noteSwitchedOff();
    void resumeDelayedCalls();
    void notePressedKeys();
    void collectDestroyed();
    void collectDestroyedBehaviours(std::vector<std::unique_ptr<Behaviour>>& dying);
    template <class Step>
    void forEachActive(const std::vector<Behaviour*>& list, Step step);
    void refreshStepLists();
    void runGuiPasses();
    void endBehaviour(Behaviour& b);

    Log log_;
    GameTime time_;
    Input input_;
    Registry registry_;
    Platform platform_;
    MainThreadQueue mainThread_;
    SequenceRunner sequences_{log_};
    std::vector<DelayedCall> delayed_;
    std::vector<EngineSystem*> systems_;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<Scene> scenes_;
    std::optional<int> pending_;
    int sceneIndex_ = -1;
    std::uint64_t nextId_ = 1;
    std::uint64_t sceneLoads_ = 0;
    std::uint64_t structureVersion_ = 0;
    bool quit_ = false;
    bool destroyPending_ = false;
    // Running behaviours per phase, in creation order, rebuilt after a structure change.
    std::vector<Behaviour*> frameList_, lateList_, guiList_;
    std::uint64_t stepListVersion_ = ~0ull;
    bool guiPassedLastFrame_ = false;
    mutable std::vector<SceneObject*> active_;
    mutable std::uint64_t activeVersion_ = ~0ull;
    std::set<std::string> keysBefore_;
    std::vector<Behaviour*> behavioursToRemove_;
    std::uint64_t startCheckedVersion_ = ~0ull;
    // Created behaviours whose class has an enable step, in creation order. Few, so every
    // structure change may look at all of them.
    std::vector<Behaviour*> enableWatch_;
};

}  // namespace parkade
