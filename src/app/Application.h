#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "app/AwayPause.h"
#include "app/CommandLine.h"
#include "app/KeysFromSettings.h"
#include "app/MixFromSettings.h"
#include "app/ScriptedInput.h"
#include "platform/config/Config.h"
#include "platform/core/Engine.h"
#include "platform/device/SystemDevice.h"
#include "platform/services/AdStandIns.h"
#include "platform/store/SavedState.h"
#include "platform/store/StoreFlusher.h"
#include "platform/ui/FocusNavigation.h"
#include "platform/ui/PointerDispatch.h"

namespace parkade {

class PhysicsSystem;

// The whole game in one object: engine, saved state, configuration, device and service
// stand-ins, wired together and started on scene 0. The window and the headless loop both drive
// it one frame at a time.
class Application {
public:
    struct StartError : std::runtime_error {
        using std::runtime_error::runtime_error;
    };
    // Throws StartError with one clear line (bad configuration, unusable data directory).
    explicit Application(const CommandLine& options);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    void start();
    void runFrame(float frameDuration);
    // Application quit: quit steps, then the saved state is flushed.
    void shutdown();
    // Resets the scenario window of log lines, analytics events and ad counters.
    void markWindow();

    Engine& engine() { return engine_; }
    SavedState& store() { return *store_; }
    const Config& config() const { return config_; }
    ScriptedInput& scriptedInput() { return scriptedInput_; }
    SystemDevice& device() { return device_; }
    ui::PointerDispatch& pointerDispatch() { return pointerDispatch_; }
    ui::FocusNavigation& focusNavigation() { return focusNavigation_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }

    // Areas wired in by the Setup functions keep what they make here, alive for the run.
    void addSystem(std::unique_ptr<EngineSystem> system);
    template <class T>
    T& keep(std::unique_ptr<T> object) {
        T& ref = *object;
        kept_.push_back(std::shared_ptr<void>(std::move(object)));
        return ref;
    }
    void onMark(std::function<void()> hook) { markHooks_.push_back(std::move(hook)); }
    bool headless() const { return options_.headless; }
    // Set by the window: writes what is on screen as a PNG (false when there is no window).
    std::function<bool(const std::string&)> screenshot;
    // The ad stand-ins with their test controls, for the scenario runner and the window.
    services::AdStandIns& adStandIns() { return adStandIns_; }
    PhysicsSystem* physics() { return physics_; }
    void setPhysics(PhysicsSystem* physics) { physics_ = physics; }

    static std::filesystem::path defaultDataDir();
    // The game's own data (levels, default configuration): installed next to the binary, or
    // data/ of the source tree for a binary in its build tree. Throws StartError when neither.
    static std::filesystem::path gameDataDir();
    static std::filesystem::path defaultConfigFile();

private:
    CommandLine options_;
    std::filesystem::path dataDir_;
    bool ownsDataDir_ = false;  // a scenario's fresh temporary directory, removed at the end
    Config config_;
    Engine engine_;
    std::unique_ptr<SavedState> store_;
    SystemDevice device_;
    ScriptedInput scriptedInput_;
    MixFromSettings mixFromSettings_{engine_};
    AwayPause awayPause_{engine_};
    KeysFromSettings keysFromSettings_{engine_};
    std::unique_ptr<StoreFlusher> flusher_;
    ui::PointerDispatch pointerDispatch_;
    ui::FocusNavigation focusNavigation_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::vector<std::shared_ptr<void>> kept_;
    std::vector<std::function<void()>> markHooks_;
    services::AdStandIns adStandIns_;
    PhysicsSystem* physics_ = nullptr;
    bool shutDown_ = false;
};

}  // namespace parkade
