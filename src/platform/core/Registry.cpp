/*
 * Operations, fields and flags sit in separate maps keyed by "Class.Member", and registering an
 * operation or flag again under the same key replaces the earlier entry. Lookups report an unknown
 * name through null, nullopt or false, while call throws RegistryError, after checking name, class
 * and argument kind in that order.
 */
#include "platform/core/Registry.h"

namespace parkade {

void Registry::add(const std::string& cls, const std::string& name, Operation op) {
    operations_[cls + "." + name] = std::move(op);
}

void Registry::flag(const std::string& fullName, bool* storage) {
    // Both accessors keep the raw pointer, so the storage must outlive their last use.
    flags_[fullName] = {[storage] { return *storage; }, [storage](bool v) { *storage = v; }};
}

void Registry::flag(const std::string& fullName, Flag accessors) {
    flags_[fullName] = std::move(accessors);
}

const Registry::Operation* Registry::findOperation(const std::string& fullName) const {
    auto it = operations_.find(fullName);
    return it == operations_.end() ? nullptr : &it->second;
}

void Registry::call(Behaviour& target, const std::string& op, const OpArg& arg) const {
    // On a GameController, "PauseBtn" becomes "GameController.PauseBtn"; a name with a dot is
    // taken as already complete.
    const std::string full =
        op.find('.') == std::string::npos ? std::string(target.className()) + "." + op : op;
    const Operation* found = findOperation(full);
    if (!found) throw RegistryError("no operation " + full);
    // The stored wrapper downcasts with an unchecked static_cast, so the part before the dot must
    // equal the target's className exactly.
    if (full.compare(0, full.find('.'), target.className()) != 0)
        throw RegistryError(full + " called on a " + target.className());
    const ArgKind given = std::holds_alternative<int>(arg)           ? ArgKind::Int
                          : std::holds_alternative<std::string>(arg) ? ArgKind::String
                                                                     : ArgKind::None;
    if (given != found->arg) {
        static const char* names[] = {"no argument", "an integer", "a string"};
        throw RegistryError(full + " takes " + names[static_cast<int>(found->arg)]);
    }
    found->invoke(target, arg);
}

std::optional<std::vector<SceneObject*>> Registry::readField(Behaviour& target,
                                                             const std::string& fullName) const {
    auto it = fields_.find(fullName);
    if (it == fields_.end()) return std::nullopt;
    // No class check happens here: the caller must pass a target of the class named in fullName.
    return it->second(target);
}

std::optional<bool> Registry::readFlag(const std::string& fullName) const {
    auto it = flags_.find(fullName);
    if (it == flags_.end()) return std::nullopt;
    return it->second.read();
}

bool Registry::writeFlag(const std::string& fullName, bool value) const {
    auto it = flags_.find(fullName);
    if (it == flags_.end()) return false;
    it->second.write(value);
    return true;
}

std::vector<std::string> Registry::flagNames() const {
    std::vector<std::string> names;
    for (auto& [name, _] : flags_) names.push_back(name);
    return names;
}

void Registry::resetFlags() const {
    for (auto& [_, f] : flags_) f.write(false);
}

}  // namespace parkade
