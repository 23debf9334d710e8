#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace parkade {

class Engine;

// A named object of a scene with a tag, an own active switch, a parent and a transform.
// Created and destroyed only through the Engine.
class SceneObject {
public:
    SceneObject(Engine& engine, std::uint64_t id, std::string name);
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    std::uint64_t id() const { return id_; }
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    std::string tag;
    // Created with a name but kept out of listings (editor-style hidden helpers).
    bool hiddenFromListings = false;

    bool activeSelf() const { return active_; }
    void setActive(bool active);
    // Content made the first time this object is switched on, just before it counts as active
    // (at once if it is active already): a scene can hold many large parts of which only one is
    // ever used.
    void fillWhenActivated(std::function<void(SceneObject&)> fill);
    bool waitingToFill() const { return static_cast<bool>(fill_); }
    bool activeInHierarchy() const;
    bool destroyed() const { return destroyed_; }

    SceneObject* parent() const { return parent_; }
    const std::vector<SceneObject*>& children() const { return children_; }
    SceneObject& root();
    void setParent(SceneObject* parent, bool keepWorldPose = false);

    // Local transform relative to the parent.
    Vec3 localPosition{0.f};
    Quat localRotation{1, 0, 0, 0};
    Vec3 localScale{1.f};

    Vec3 position() const;
    void setPosition(const Vec3& world);
    Quat rotation() const;
    void setRotation(const Quat& world);
    Euler eulerAngles() const;
    void setEulerAngles(const Euler& world);
    Vec3 forward() const { return forwardOf(rotation()); }

    // Where the object is drawn this frame, which may differ from where it is: physics steps at
    // 50 Hz and a picture falls between two steps, so a moving body is drawn at its pose blended
    // between them, and a camera by what it follows. Rules, tests and the hash read position()
    // and rotation(); only the renderer and the sound read these. A drawn pose holds for the
    // frame it was set in and only while the object stays where it was then (moved by game
    // code, the object is drawn where it is); children are drawn relative to their parent's
    // drawn pose.
    void setDrawnPose(const Vec3& position, const Quat& rotation);
    Vec3 drawnPosition() const;
    Quat drawnRotation() const;
    Vec3 drawnForward() const { return forwardOf(drawnRotation()); }
    void rotateAroundWorldAxis(const Vec3& axis, float degrees);
    void lookAt(const Vec3& point, const Vec3& up = Vec3(0, 1, 0));

    template <class T, class... Args>
    T& add(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        owned->steps_ = Behaviour::stepsOf<T>();
        T& ref = *owned;
        attach(std::move(owned));
        return ref;
    }
    template <class T>
    T* get() const {
        for (auto& b : behaviours_)
            if (auto* t = dynamic_cast<T*>(b.get())) return t;
        return nullptr;
    }
    Behaviour* getByClass(const std::string& className) const;
    const std::vector<std::unique_ptr<Behaviour>>& behaviours() const { return behaviours_; }

    Engine& engine() const { return engine_; }

private:
    friend class Engine;
    void attach(std::unique_ptr<Behaviour> behaviour);

    Engine& engine_;
    std::uint64_t id_;
    std::string name_;
    bool active_ = true;
    bool destroyed_ = false;
    bool keptAcrossLoads_ = false;
    SceneObject* parent_ = nullptr;
    std::vector<SceneObject*> children_;
    std::vector<std::unique_ptr<Behaviour>> behaviours_;
    std::function<void(SceneObject&)> fill_;
    struct DrawnPose {
        std::uint64_t frame = ~0ull;
        Vec3 atPosition{0.f};  // the pose it was set against
        Quat atRotation{1, 0, 0, 0};
        Vec3 position{0.f};
        Quat rotation{1, 0, 0, 0};
    };
    bool ownDrawnPose() const;
    DrawnPose drawn_;
};

// Scene-set references (panels, effects) may be left empty by a scene or a test; switching an
// empty one is then a no-op.
inline void setShown(SceneObject* object, bool shown) {
    if (object) object->setActive(shown);
}

}  // namespace parkade
