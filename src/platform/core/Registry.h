#pragma once
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/Behaviour.h"

namespace parkade {

class SceneObject;

// The argument a button, a delayed call or a scenario passes to an operation.
using OpArg = std::variant<std::monostate, int, std::string>;
enum class ArgKind { None, Int, String };

struct RegistryError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One registry of everything reachable by name: public operations ("GameController.PauseBtn"),
// scene-set fields that hold objects ("MenuManager.levelsLock"), and the game flags
// ("GameController.IsWin", "CameraHandler.IsPressing"). Scene builders, delayed calls and the
// scenario runner all go through it.
class Registry {
public:
    struct Operation {
        ArgKind arg = ArgKind::None;
        std::function<void(Behaviour&, const OpArg&)> invoke;
    };
    struct Flag {
        std::function<bool()> read;
        std::function<void(bool)> write;
    };
    using FieldReader = std::function<std::vector<SceneObject*>(Behaviour&)>;

    template <class T>
    void operation(const std::string& cls, const std::string& name, void (T::*fn)()) {
        add(cls, name, {ArgKind::None, [fn](Behaviour& b, const OpArg&) { (cast<T>(b).*fn)(); }});
    }
    template <class T>
    void operation(const std::string& cls, const std::string& name, void (T::*fn)(int)) {
        add(cls, name, {ArgKind::Int, [fn](Behaviour& b, const OpArg& a) {
                            (cast<T>(b).*fn)(std::get<int>(a));
                        }});
    }
    template <class T>
    void operation(const std::string& cls, const std::string& name,
                   void (T::*fn)(const std::string&)) {
        add(cls, name, {ArgKind::String, [fn](Behaviour& b, const OpArg& a) {
                            (cast<T>(b).*fn)(std::get<std::string>(a));
                        }});
    }
    template <class T>
    void field(const std::string& cls, const std::string& name, SceneObject* T::*member) {
        fields_[cls + "." + name] = [member](Behaviour& b) {
            return std::vector<SceneObject*>{cast<T>(b).*member};
        };
    }
    template <class T>
    void field(const std::string& cls, const std::string& name,
               std::vector<SceneObject*> T::*member) {
        fields_[cls + "." + name] = [member](Behaviour& b) { return cast<T>(b).*member; };
    }
    void flag(const std::string& fullName, bool* storage);
    void flag(const std::string& fullName, Flag accessors);

    // Calls "Class.Operation" on `target`; a bad name or argument kind throws RegistryError.
    void call(Behaviour& target, const std::string& op, const OpArg& arg = {}) const;
    const Operation* findOperation(const std::string& fullName) const;
    std::optional<std::vector<SceneObject*>> readField(Behaviour& target,
                                                       const std::string& fullName) const;
    bool hasField(const std::string& fullName) const { return fields_.count(fullName) != 0; }
    std::optional<bool> readFlag(const std::string& fullName) const;
    bool writeFlag(const std::string& fullName, bool value) const;
    std::vector<std::string> flagNames() const;
    void resetFlags() const;  // every flag false, as at application start

private:
    template <class T>
    static T& cast(Behaviour& b) {
        return static_cast<T&>(b);
    }
    void add(const std::string& cls, const std::string& name, Operation op);

    std::map<std::string, Operation> operations_;
    std::map<std::string, FieldReader> fields_;
    std::map<std::string, Flag> flags_;
};

}  // namespace parkade
