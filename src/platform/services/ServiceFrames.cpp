#include "platform/services/ServiceFrames.h"

#include "platform/core/Engine.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/MessagingService.h"
#include "platform/services/PrimeNetwork.h"
#include "platform/services/PushService.h"
#include "platform/services/VistaNetwork.h"

namespace parkade::services {

void ServiceFrames::beforeQueueDrain() {
    prime_.awaitHandOver();
    messaging_.awaitHandOver();
    push_.awaitHandOver();
    analytics_.awaitDependencyCheck();
    // Vista hands its results to the frame loop itself and calls the listener from here.
    vista_.onFrame(engine_.time().frame, engine_.time().realTime);
}

void ServiceFrames::frameEnded() {
    prime_.endFrame(engine_.time().frame, engine_.time().realTime);
    messaging_.endFrame(engine_.time().frame);
}

}  // namespace parkade::services
