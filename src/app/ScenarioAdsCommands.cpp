// Ad stand-in controls and expectations (ads, expect shows/loads/banner/event/eventcount).
#include "app/ScenarioRunner.h"
#include "app/Setup.h"

namespace parkade {

void addAdsCommands(ScenarioRunner& /*runner*/) {}

}  // namespace parkade
