#include "app/Setup.h"

namespace parkade {

// Ad networks, analytics, push and messaging stand-ins.
void installServices(Application& /*app*/) {}

}  // namespace parkade
