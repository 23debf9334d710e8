#pragma once
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "support/TempDir.h"

namespace parkade {
class Application;
class Engine;
}  // namespace parkade

namespace parkade::test {

// The whole game headless with the app's real wiring, started, in a fresh data directory of its
// own; `options` may ask for a level or a car (headless and the data directory are set here).
class HeadlessGame {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    explicit HeadlessGame(const std::string& dirPrefix, CommandLine options = {});
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    Application& app() { return *app_; }
    Engine& engine() const;
    void frames(int n);

private:
    TempDir dir_;
    std::unique_ptr<Application> app_;
};

}  // namespace parkade::test
