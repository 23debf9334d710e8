#pragma once
#include "platform/core/EngineSystem.h"

namespace parkade {
class Engine;
}

namespace parkade::services {

class PrimeNetwork;
class VistaNetwork;
class AnalyticsService;
class PushService;
class MessagingService;

// Drives the stand-ins from the frame loop. Frame N's due events are raised on the workers at
// the end of frame N; the start of frame N + 1 waits until they have been handed over before the
// main-thread queue is drained, so the same script always gives the same run.
class ServiceFrames : public EngineSystem {
public:
    ServiceFrames(Engine& engine, PrimeNetwork& prime, VistaNetwork& vista,
                  AnalyticsService& analytics, PushService& push, MessagingService& messaging)
        : engine_(engine),
          prime_(prime),
          vista_(vista),
          analytics_(analytics),
          push_(push),
          messaging_(messaging) {}

    void beforeQueueDrain() override;
    void frameEnded() override;

private:
    Engine& engine_;
    PrimeNetwork& prime_;
    VistaNetwork& vista_;
    AnalyticsService& analytics_;
    PushService& push_;
    MessagingService& messaging_;
};

}  // namespace parkade::services
