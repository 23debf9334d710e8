/*
 * Ties each flag's text name to the static bool behind it, so access by name and the owner classes
 * share one variable.
 */
#include "gamestate/GameFlags.h"

#include "platform/core/Registry.h"

namespace parkade {

void registerGameFlags(Registry& r) {
    using G = GameControllerFlags;
    // The members are static, so this is a plain bool pointer that needs no object and stays valid
    // for the whole run. The text is independent of the member's name: renaming one does not
    // change the other, and a new flag needs its own line here.
    r.flag("GameController.IsPause", &G::IsPause);
    r.flag("GameController.IsWin", &G::IsWin);
    r.flag("GameController.IsLose", &G::IsLose);
    r.flag("GameController.GiveChance", &G::GiveChance);
    r.flag("GameController.resume", &G::resume);
    r.flag("GameController.skip", &G::skip);
    r.flag("GameController.poor1", &G::poor1);
    r.flag("GameController.poor2", &G::poor2);
    r.flag("GameController.viewad", &G::viewad);
    r.flag("GameController.addekhliya", &G::addekhliya);
    using P = CarPositionFlags;
    r.flag("CarPosition.Ispoint1trger", &P::Ispoint1trger);
    r.flag("CarPosition.Ispoint2trger", &P::Ispoint2trger);
    r.flag("CarPosition.IsChanceGiven", &P::IsChanceGiven);
    r.flag("CarPosition.stopcar", &P::stopcar);
    r.flag("CarSelection.GiveCash", &CarSelectionFlags::GiveCash);
    r.flag("CarSelection.poor", &CarSelectionFlags::poor);
    r.flag("drumok.ok", &drumokFlags::ok);
}

}  // namespace parkade
