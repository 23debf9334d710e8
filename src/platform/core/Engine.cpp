#include "platform/core/Engine.h"

#include <algorithm>
#include <utility>

namespace parkade {

// The frame, in order. This is the one place the order is written down:
//   1. apply a pending scene load: unload, build the new scene, run its creation steps
//   2. advance time (frame duration x global time scale)
//   3. systems hand over worker-thread events, then the main-thread queue is drained
//   4. read input
//   5. creation steps of objects activated since, enable steps of those switched back on, then
//      start steps
//   6. physics: fixed 50 Hz steps; contact-begin and trigger-enter callbacks
//   7. per-frame steps
//   8. timed sequences, then delayed calls
//   9. late steps (cameras follow what moved this frame)
//  10. GUI passes
//  11. render, audio
//  12. destroyed objects removed; systems told the frame ended (stand-ins advance their clocks)
void Engine::runFrame(float frameDuration) {
    applyPendingLoad();

    time_.frameDuration = frameDuration;
    ++time_.frame;
    time_.realTime += frameDuration;
    time_.gameTime += static_cast<double>(time_.scaledDelta());

    for (auto* s : systems_) s->beforeQueueDrain();
    mainThread_.drain();

    for (auto* s : systems_) s->readInput();
    notePressedKeys();

    runStartSteps();

    for (auto* s : systems_) s->physics(time_.scaledDelta());

    refreshStepLists();
    forEachActive(frameList_, [](Behaviour& b) { b.onFrame(); });

    sequences_.resumeDue(time_.gameTime, time_.frame);
    resumeDelayedCalls();

    refreshStepLists();
    forEachActive(lateList_, [](Behaviour& b) { b.onLateFrame(); });
    refreshStepLists();
    runGuiPasses();

    for (auto* s : systems_) s->render();
    for (auto* s : systems_) s->audio();

    collectDestroyed();
    for (auto* s : systems_) s->frameEnded();
}

Engine::Engine() = default;

Engine::~Engine() {
    enableWatch_.clear();
    // Behaviours may touch other objects while being destroyed; end sequences first.
    for (auto& o : objects_)
        for (auto& b : o->behaviours()) endBehaviour(*b);
    objects_.clear();
}

SceneObject& Engine::createObject(std::string name, SceneObject* parent) {
    objects_.push_back(std::make_unique<SceneObject>(*this, nextId_++, std::move(name)));
    SceneObject& o = *objects_.back();
    if (parent) o.setParent(parent);
    structureChanged();
    return o;
}

void Engine::destroy(SceneObject& object) {
    if (object.destroyed_) return;
    object.destroyed_ = true;
    // It stops at once: none of its sequences or delayed calls may run later in this frame.
    for (auto& b : object.behaviours_) endBehaviour(*b);
    for (auto* child : object.children_) destroy(*child);
    destroyPending_ = true;
    structureChanged();
}

void Engine::destroy(Behaviour& behaviour) {
    if (behaviour.destroyed_ || behaviour.object_->destroyed_) return;
    behaviour.destroyed_ = true;
    endBehaviour(behaviour);
    behavioursToRemove_.push_back(&behaviour);
    destroyPending_ = true;
    structureChanged();
}

void Engine::collectDestroyedBehaviours(std::vector<std::unique_ptr<Behaviour>>& dying) {
    const std::size_t first = dying.size();
    for (Behaviour* b : std::exchange(behavioursToRemove_, {})) {
        // A behaviour of a destroyed object leaves with its object.
        if (b->object_->destroyed_) continue;
        auto& list = b->object_->behaviours_;
        auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == b; });
        if (it == list.end()) continue;
        dying.push_back(std::move(*it));
        list.erase(it);
    }
    for (std::size_t i = first; i < dying.size(); ++i)
        if (dying[i]->created_) dying[i]->onDestruction();
}

void Engine::keepAcrossLoads(SceneObject& object) {
    object.root().keptAcrossLoads_ = true;
}

std::vector<SceneObject*> Engine::objects() const {
    std::vector<SceneObject*> list;
    for (auto& o : objects_)
        if (!o->destroyed() && !o->hiddenFromListings) list.push_back(o.get());
    return list;
}

const std::vector<SceneObject*>& Engine::activeObjects() const {
    if (activeVersion_ == structureVersion_) return active_;
    activeVersion_ = structureVersion_;
    active_.clear();
    std::vector<SceneObject*> stack;
    for (auto& o : objects_)
        if (!o->parent_ && o->active_ && !o->destroyed_) stack.push_back(o.get());
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        active_.push_back(o);
        for (SceneObject* c : o->children_)
            if (c->active_ && !c->destroyed_) stack.push_back(c);
    }
    // Ids count up with creation.
    std::sort(active_.begin(), active_.end(),
              [](const SceneObject* a, const SceneObject* b) { return a->id_ < b->id_; });
    return active_;
}

SceneObject* Engine::findObject(const std::string& name) const {
    for (auto& o : objects_)
        if (!o->destroyed() && o->name() == name) return o.get();
    return nullptr;
}

Behaviour* Engine::findBehaviour(const std::string& className) const {
    for (auto& o : objects_)
        if (!o->destroyed() && o->activeInHierarchy())
            if (Behaviour* b = o->getByClass(className)) return b;
    return nullptr;
}

void Engine::addScene(int buildIndex, std::string name, SceneBuilder builder) {
    scenes_.push_back({buildIndex, std::move(name), std::move(builder)});
}

void Engine::loadScene(int buildIndex) {
    pending_ = buildIndex;
}

bool Engine::loadScene(const std::string& name) {
    for (auto& s : scenes_)
        if (s.name == name) {
            pending_ = s.index;
            return true;
        }
    return false;
}

bool Engine::hasScene(int buildIndex) const {
    return std::any_of(scenes_.begin(), scenes_.end(),
                       [&](const Scene& s) { return s.index == buildIndex; });
}

std::string Engine::sceneName() const {
    for (auto& s : scenes_)
        if (s.index == sceneIndex_) return s.name;
    return {};
}

void Engine::startSequence(Behaviour& owner, Sequence sequence) {
    sequences_.start(&owner, std::move(sequence), time_.gameTime, time_.frame);
}

void Engine::callLater(Behaviour& owner, std::string op, float seconds) {
    delayed_.push_back({&owner, std::move(op), time_.gameTime + seconds});
}

void Engine::quit() {
    quit_ = true;
    for (auto& o : objects_)
        if (!o->destroyed() && o->activeInHierarchy())
            for (auto& b : o->behaviours())
                if (b->created()) b->onQuit();
}

void Engine::applyPendingLoad() {
    if (!pending_) return;
    const int index = *pending_;
    pending_.reset();
    auto it = std::find_if(scenes_.begin(), scenes_.end(),
                           [&](const Scene& s) { return s.index == index; });
    if (it == scenes_.end()) {
        log_.error("no scene with build index " + std::to_string(index));
        return;
    }
    unloadScene();
    sceneIndex_ = index;
    ++sceneLoads_;
    it->builder(*this);
    for (auto* s : systems_) s->sceneBuilt();
    runCreationSteps();
}

void Engine::unloadScene() {
    for (auto* s : systems_) s->sceneUnloading();
    for (auto& o : objects_)
        if (!o->root().keptAcrossLoads_) destroy(*o);
    collectDestroyed();
}

void Engine::endBehaviour(Behaviour& b) {
    sequences_.endOwnedBy(&b);
    for (auto& d : delayed_)
        if (d.owner == &b) d.dead = true;
}

void Engine::collectDestroyed() {
    if (!destroyPending_) return;
    // Destruction steps may destroy or create objects: the dying leave objects_ before their
    // steps run, and the pass repeats until no more were destroyed.
    std::vector<std::unique_ptr<SceneObject>> dying;
    std::vector<std::unique_ptr<Behaviour>> dyingBehaviours;
    while (destroyPending_) {
        destroyPending_ = false;
        const auto firstDead = std::stable_partition(objects_.begin(), objects_.end(),
                                                     [](const auto& o) { return !o->destroyed_; });
        const std::size_t first = dying.size();
        dying.insert(dying.end(), std::make_move_iterator(firstDead),
                     std::make_move_iterator(objects_.end()));
        objects_.erase(firstDead, objects_.end());
        for (std::size_t i = first; i < dying.size(); ++i) {
            auto& behaviours = dying[i]->behaviours_;
            for (std::size_t k = 0; k < behaviours.size(); ++k) {
                Behaviour& b = *behaviours[k];
                endBehaviour(b);
                if (b.created_) b.onDestruction();
            }
        }
        collectDestroyedBehaviours(dyingBehaviours);
    }
    for (auto& o : dying)
        for (auto* s : systems_) s->objectDestroyed(*o);
    std::erase_if(delayed_, [](const DelayedCall& d) { return d.dead; });
    std::erase_if(enableWatch_,
                  [](const Behaviour* b) { return b->destroyed_ || b->object_->destroyed_; });
    // Detach survivors from destroyed parents before freeing anything.
    for (auto& o : objects_) {
        std::erase_if(o->children_, [](SceneObject* c) { return c->destroyed_; });
        if (o->parent_ && o->parent_->destroyed_) o->parent_ = nullptr;
    }
    structureChanged();
}

void Engine::runCreationSteps() {
    // Objects activated or created by a creation step get theirs in the same call: later ones in
    // this pass, earlier ones in the next.
    bool ran = true;
    while (ran) {
        ran = false;
        const std::vector<SceneObject*>* list = &activeObjects();
        for (std::size_t i = 0; i < list->size(); ++i) {
            SceneObject* o = (*list)[i];
            if (o->destroyed_ || !o->activeInHierarchy()) continue;
            const std::uint64_t version = structureVersion_;
            for (std::size_t k = 0; k < o->behaviours_.size(); ++k) {
                Behaviour& b = *o->behaviours_[k];
                if (b.created_ || b.destroyed_) continue;
                b.created_ = true;
                ran = true;
                b.onCreate();
                if (!(b.steps_ & Behaviour::kEnableStep)) continue;
                enableWatch_.push_back(&b);
                // Its creation step may have switched it off again.
                if (b.destroyed_ || !o->activeInHierarchy()) continue;
                b.enabled_ = true;
                b.onEnable();
            }
            if (structureVersion_ == version) continue;
            const std::uint64_t id = o->id_;
            list = &activeObjects();
            i = static_cast<std::size_t>(
                    std::upper_bound(
                        list->begin(), list->end(), id,
                        [](std::uint64_t v, const SceneObject* x) { return v < x->id_; }) -
                    list->begin()) -
                1;
        }
    }
}

void Engine::runStartSteps() {
    // Nothing can be waiting for its creation or start step unless objects were created,
    // activated or given behaviours since the last look; the level scene has 18 000 objects, so
    // the walk is skipped on the usual frame.
    if (startCheckedVersion_ == structureVersion_) return;
    const std::uint64_t version = structureVersion_;
    runCreationSteps();
    runEnableSteps();
    std::vector<Behaviour*> due;
    for (SceneObject* o : activeObjects()) {
        for (auto& b : o->behaviours_)
            if (b->created_ && !b->started_ && !b->destroyed_) due.push_back(b.get());
    }
    for (Behaviour* b : due) {
        if (b->object_->destroyed_ || !b->object_->activeInHierarchy()) continue;
        b->started_ = true;
        b->onStart();
    }
    // A start step that changed the structure leaves the check for the next frame.
    if (structureVersion_ == version) startCheckedVersion_ = version;
}

void Engine::runEnableSteps() {
    // Indexing: an enable step may create objects whose creation adds to the list.
    for (std::size_t i = 0; i < enableWatch_.size(); ++i) {
        Behaviour* b = enableWatch_[i];
        if (b->enabled_ || b->destroyed_ || b->object_->destroyed_ ||
            !b->object_->activeInHierarchy())
            continue;
        b->enabled_ = true;
        b->onEnable();
    }
}

// Switched off and on within one frame still counts as a fresh enable.
void Engine::noteSwitchedOff() {
    for (Behaviour* b : enableWatch_)
        if (b->enabled_ && (b->destroyed_ || !b->object_->activeInHierarchy())) b->enabled_ = false;
}

// The GUI library's frame costs a few percent of a level frame: it runs only while a behaviour
// draws a GUI, and once more after the last one goes, so nothing it drew stays on screen.
void Engine::runGuiPasses() {
    const bool drawing = !guiList_.empty();
    if (!drawing && !guiPassedLastFrame_) return;
    guiPassedLastFrame_ = drawing;
    for (auto* s : systems_) s->beginGuiPasses();
    forEachActive(guiList_, [](Behaviour& b) { b.onGuiPass(); });
    for (auto* s : systems_) s->endGuiPasses();
}

void Engine::refreshStepLists() {
    if (stepListVersion_ == structureVersion_) return;
    stepListVersion_ = structureVersion_;
    frameList_.clear();
    lateList_.clear();
    guiList_.clear();
    for (SceneObject* o : activeObjects())
        for (auto& b : o->behaviours_) {
            if (b->steps_ & Behaviour::kFrameStep) frameList_.push_back(b.get());
            if (b->steps_ & Behaviour::kLateStep) lateList_.push_back(b.get());
            if (b->steps_ & Behaviour::kGuiStep) guiList_.push_back(b.get());
        }
}

template <class Step>
void Engine::forEachActive(const std::vector<Behaviour*>& list, Step step) {
    const std::uint64_t version = structureVersion_;
    // Indexing, not iterators: nothing rebuilds the list during the phase, but stay defensive.
    for (std::size_t i = 0; i < list.size(); ++i) {
        Behaviour* b = list[i];
        if (!b->started_ || b->destroyed_) continue;
        if (structureVersion_ != version &&
            (b->object_->destroyed_ || !b->object_->activeInHierarchy()))
            continue;
        step(*b);
    }
}

void Engine::notePressedKeys() {
    // Input sources overwrite the whole Input each frame, so the memory of the last frame's keys
    // lives here.
    input_.keysPressed.clear();
    for (const std::string& k : input_.keysDown)
        if (!keysBefore_.count(k)) input_.keysPressed.insert(k);
    keysBefore_ = input_.keysDown;
}

void Engine::resumeDelayedCalls() {
    const std::size_t count = delayed_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (delayed_[i].dead || time_.gameTime + 1e-9 < delayed_[i].readyAt) continue;
        delayed_[i].dead = true;
        Behaviour* owner = delayed_[i].owner;
        const std::string op = delayed_[i].op;
        try {
            registry_.call(*owner, op);
        } catch (const RegistryError& e) {
            log_.error(std::string("delayed call failed: ") + e.what());
        } catch (const std::exception& e) {
            // Like a failing sequence: this call ends, the frame and the other calls go on.
            log_.exception(e.what(), owner->className());
        }
    }
    std::erase_if(delayed_, [](const DelayedCall& d) { return d.dead; });
}

}  // namespace parkade
