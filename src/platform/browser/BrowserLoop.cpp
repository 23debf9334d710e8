#include "platform/browser/BrowserLoop.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <chrono>

namespace parkade::browser {

namespace {

struct Running {
    BrowserLoop::Frame frame;
    std::chrono::steady_clock::time_point last = std::chrono::steady_clock::now();
};

void tick(void* arg) {
    auto* running = static_cast<Running*>(arg);
    const auto now = std::chrono::steady_clock::now();
    // A tab that was hidden comes back after seconds: no burst of physics steps for that.
    const float dt =
        std::clamp(std::chrono::duration<float>(now - running->last).count(), 1e-4f, 0.1f);
    running->last = now;
    if (!running->frame(dt)) {
        emscripten_cancel_main_loop();
        delete running;
    }
}

}  // namespace

void BrowserLoop::start(Frame frame) {
    // 0 fps: the page's requestAnimationFrame paces it; no simulated infinite loop, so main()
    // returns normally and the loop owns what it runs.
    emscripten_set_main_loop_arg(tick, new Running{std::move(frame)}, 0, 0);
}

}  // namespace parkade::browser
