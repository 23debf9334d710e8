#pragma once

namespace parkade {

class Engine;

// The live 3D world behind the menu and the level select: the player's car parked in a small
// lot of the town the levels are set in, other cars beside it, and a camera drifting slowly round
// it (a drag turns it too). Looks only, no bodies: cheap at any quality.
void buildMenuBackdrop(Engine& engine);

}  // namespace parkade
