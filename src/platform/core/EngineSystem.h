#pragma once

namespace parkade {

class SceneObject;

// A platform system the frame loop drives (physics, service stand-ins, window, audio). Each hook
// is called at its fixed place in Engine::runFrame; the default does nothing.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void sceneUnloading() {}
    virtual void sceneBuilt() {}
    virtual void beforeQueueDrain() {}  // wait for worker threads to hand their events over
    virtual void readInput() {}
    virtual void physics(float /*scaledDelta*/) {
    }  // fixed steps with contact and trigger callbacks
    // Around the frame's GUI passes: the immediate-mode GUI opens and closes its frame here.
    virtual void beginGuiPasses() {}
    virtual void endGuiPasses() {}
    virtual void render() {}
    virtual void audio() {}
    virtual void frameEnded() {}
    // An object leaves for good; its memory is freed right after this call.
    virtual void objectDestroyed(SceneObject& /*object*/) {}
};

}  // namespace parkade
