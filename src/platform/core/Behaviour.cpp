/*
 * Forwards a behaviour's requests to the engine reached through its scene object, so object_ must
 * be set before any of these calls.
 */
#include "platform/core/Behaviour.h"

#include "platform/core/Engine.h"

namespace parkade {

Engine& Behaviour::engine() const {
    return object_->engine();
}
SavedState& Behaviour::store() const {
    return *engine().platform().store;
}
Log& Behaviour::log() const {
    return engine().log();
}
const GameTime& Behaviour::time() const {
    return engine().time();
}

void Behaviour::startSequence(Sequence sequence) {
    engine().startSequence(*this, std::move(sequence));
}

// `op` reaches the registry only once the delay has passed; destroying this behaviour earlier
// cancels the call.
void Behaviour::callLater(const std::string& op, float seconds) {
    engine().callLater(*this, op, seconds);
}

}  // namespace parkade
