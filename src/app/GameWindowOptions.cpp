#include "app/GameWindowOptions.h"

#include "app/Application.h"
#include "art/Icons.h"
#include "art/Meshes.h"

namespace parkade {

window::GameWindow::Options gameWindowOptions(Application& app) {
    window::GameWindow::Options w;
    w.ads = app.adStandIns();
    w.meshes = art::sceneMeshes();
    w.icons = art::gameIcons();
    return w;
}

}  // namespace parkade
