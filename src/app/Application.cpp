#include "app/Application.h"

#include <cstdlib>
#include <system_error>

#include "app/GameDataLocation.h"
#include "app/Setup.h"
#include "game/LevelData.h"
#include "gamestate/SavedKeys.h"
#include "platform/store/PrivateFiles.h"
#include "scenes/SceneCatalog.h"

namespace parkade {

namespace {

std::filesystem::path freshTemporaryDir() {
    // mkdtemp() replaces the six X characters in place, so it needs a writable buffer:
    // /tmp/parkade-XXXXXX might become /tmp/parkade-a1B2c3, and the changed string is returned.
    std::string pattern = (std::filesystem::temp_directory_path() / "parkade-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw Application::StartError("cannot create a temporary data directory");
    return pattern;
}

}  // namespace

// An empty variable counts as unset. With XDG_DATA_HOME=/data the result is /data/parkade; with
// only HOME=/home/player it is /home/player/.local/share/parkade.
std::filesystem::path Application::defaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "parkade";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "parkade";
    return std::filesystem::current_path() / "parkade-data";
}

std::filesystem::path Application::gameDataDir() {
    // Lets a test or a level designer run the game on other level data without rebuilding.
    if (const char* dir = std::getenv("PARKADE_GAME_DATA"); dir && *dir) return dir;
    const GameDataLocation where = GameDataLocation::ofThisBuild();
    if (auto dir = where.find()) return *dir;
    throw StartError("no game data for " + where.executable.string() + " (looked in " +
                     where.installedDir().string() + "; install the game with cmake --install)");
}

std::filesystem::path Application::defaultConfigFile() {
    return gameDataDir() / "config" / "parkade.json";
}

Application::Application(const CommandLine& options)
    : options_(options),
      device_(engine_.log(), options.headless),
      scriptedInput_(engine_),
      pointerDispatch_(engine_),
      focusNavigation_(engine_, pointerDispatch_) {
    try {
        config_ = Config::load(options.config.empty() ? defaultConfigFile()
                                                      : std::filesystem::path(options.config));
    } catch (const ConfigError& e) {
        throw StartError(e.what());
    }
    if (!options.dataDir.empty()) {
        dataDir_ = options.dataDir;
    } else if (!options.script.empty()) {
        // A scenario starts as a fresh install unless told where the data lives.
        dataDir_ = freshTemporaryDir();
        ownsDataDir_ = true;
    } else {
        dataDir_ = defaultDataDir();
    }
    std::error_code ec;
    store::createPrivateDirectories(dataDir_, ec);
    if (ec) throw StartError("data directory " + dataDir_.string() + ": " + ec.message());

    engine_.log().setEcho(std::getenv("PARKADE_LOG") != nullptr);
    engine_.log().setFile(dataDir_ / "parkade.log");
    store_ = std::make_unique<SavedState>(
        dataDir_ / "save.db", [this](const std::string& line) { engine_.log().error(line); });
    // The touch camera writes its angle nearly every frame; it alone waits for the slow flush.
    flusher_ = std::make_unique<StoreFlusher>(engine_, *store_,
                                              std::vector<std::string>{std::string(keys::xangle)});

    Platform& p = engine_.platform();
    p.store = store_.get();
    p.device = &device_;
    p.config = &config_;
    p.dataDir = dataDir_;
    p.gameDataDir = gameDataDir();

    // A script drives the input, in the window too.
    if (options.headless || !options.script.empty()) engine_.addSystem(&scriptedInput_);
    // After every input source: they read what the devices or the script said this frame.
    engine_.addSystem(&mixFromSettings_);
    engine_.addSystem(&awayPause_);
    engine_.addSystem(&keysFromSettings_);
    engine_.addSystem(&pointerDispatch_);
    engine_.addSystem(&focusNavigation_);
    engine_.addSystem(flusher_.get());

    installServices(*this);
    installPhysics(*this);
    installGui(*this);
    registerGameClasses(engine_.registry());
    addGameScenes(engine_);
    try {
        // The demo stands alone and never reads a level, so a bad level file cannot stop it.
        if (options.fileSelectorDemo)
            checkFileSelectorDemoConfig(engine_);
        else
            checkLevelFile(engine_);
    } catch (const LevelDataError& e) {
        throw StartError(e.what());
    } catch (const ConfigError& e) {
        throw StartError(e.what());
    }
}

Application::~Application() {
    // The flush has to finish before the directory holding save.db is removed. The error code
    // keeps a failed removal from throwing out of the destructor.
    shutdown();
    if (ownsDataDir_) {
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }
}

void Application::start() {
    if (options_.autopilot) engine_.registry().writeFlag("LevelBot.drive", true);
    // The demo stands alone: no start-up scene, no ads.
    engine_.loadScene(options_.fileSelectorDemo ? kFileSelectorDemoScene : kStartupScene);
    // loadScene() only queues, so the opening scene is put in place here; otherwise the level
    // request below would replace it before it ran.
    engine_.applyPendingLoad();
    // The option counts levels from 1 and the store from 0, so level 5 is saved as 4. Without a
    // chosen car, 0 is stored.
    if (options_.level) {
        // Play-testing jump: the start-up scene still ran (it creates the ad manager), then the
        // level replaces it on the first frame.
        store_->setInt(keys::LevelNbr, *options_.level - 1);
        store_->setInt(keys::SelectedCar, options_.car.value_or(0));
        store_->setInt(keys::HasChance, 0);
        engine_.loadScene(kLevelScene);
    }
}

void Application::runFrame(float frameDuration) {
    engine_.runFrame(frameDuration);
}

void Application::shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    engine_.quit();
    store_->flush(SavedState::kPatientWait);
}

void Application::markWindow() {
    engine_.log().markWindow();
    for (auto& hook : markHooks_) hook();
}

void Application::addSystem(std::unique_ptr<EngineSystem> system) {
    // The engine gets a raw pointer, read before the move empties the unique_ptr; systems_ keeps
    // the object alive.
    engine_.addSystem(system.get());
    systems_.push_back(std::move(system));
}

}  // namespace parkade
