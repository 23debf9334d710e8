// Level play: contact, enter, autopilot.
#include "app/ScenarioRunner.h"
#include "app/Setup.h"

namespace parkade {

void addLevelCommands(ScenarioRunner& /*runner*/) {}

}  // namespace parkade
