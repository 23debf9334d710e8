/*
 * Starts the application on construction and steps it by a fixed 1/60 s, so frames(60) plays one
 * second.
 */
#include "support/HeadlessGame.h"

#include "app/Application.h"

namespace parkade::test {

HeadlessGame::HeadlessGame(const std::string& dirPrefix, CommandLine options) : dir_(dirPrefix) {
    options.headless = true;
    options.dataDir = dir_.path().string();
    app_ = std::make_unique<Application>(options);
    app_->start();
}

// Defined here because unique_ptr needs Application complete to delete it.
HeadlessGame::~HeadlessGame() = default;

Engine& HeadlessGame::engine() const {
    return app_->engine();
}

void HeadlessGame::frames(int n) {
    for (int i = 0; i < n; ++i) app_->runFrame(kFrame);
}

}  // namespace parkade::test
