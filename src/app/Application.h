#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "app/ScriptedInput.h"
#include "platform/config/Config.h"
#include "platform/core/Engine.h"
#include "platform/device/SystemDevice.h"
#include "platform/store/SavedState.h"
#include "platform/store/StoreFlusher.h"

namespace parkade {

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
    const std::filesystem::path& dataDir() const { return dataDir_; }

    static std::filesystem::path defaultDataDir();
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
    std::unique_ptr<StoreFlusher> flusher_;
    bool shutDown_ = false;
};

}  // namespace parkade
