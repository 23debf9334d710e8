#pragma once

namespace parkade::services {

class PrimeNetwork;
class VistaNetwork;

// The ad stand-ins themselves, for the platform side (frame loop, window overlay) and the
// scenario runner; the game reaches them only as PrimeAds and VistaAds. Null when a run has none.
struct AdStandIns {
    PrimeNetwork* prime = nullptr;
    VistaNetwork* vista = nullptr;
};

}  // namespace parkade::services
