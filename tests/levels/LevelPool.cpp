// levelpool: drives every candidate the level generator offers (the fixed first levels too) with
// every car and writes the bot's time and margin and the player-pace driver's time per layout
// (tools/levelgen/pool-bot.tsv), which levelgen orders the levels by and sets their par from. With
// --levels it measures the levels of a file the same way, for levelstats. Candidates are played
// from level files of their own, in the places after the fixed first levels, so the bot meets each
// exactly as it would in the game.
#include <sys/wait.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <numeric>
#include <set>
#include <sstream>

#include "BotRun.h"
#include "BotTable.h"
#include "LevelGenerator.h"
#include "LevelMeasure.h"
#include "app/Application.h"
#include "game/CarTuning.h"
#include "support/TempDir.h"

namespace {

using namespace parkade;
using namespace parkade::levelgen;
namespace fs = std::filesystem;

constexpr double kLimitSeconds = 240.0;
constexpr int kPlayerTries = 3;
constexpr std::size_t kFixed = LevelGenerator::kFixedLevels;
constexpr std::size_t kPlaces = static_cast<std::size_t>(kLevelCount) - kFixed;

// Game data like the real one, but for the levels: one batch of candidates.
fs::path writeBatch(const fs::path& dir, const std::vector<PoolLevel>& pool, std::size_t batch,
                    const fs::path& gameData) {
    const fs::path root = dir / ("batch" + std::to_string(batch));
    fs::create_directories(root / "levels");
    for (const auto& entry : fs::directory_iterator(gameData))
        if (entry.path().filename() != "levels")
            fs::create_directory_symlink(fs::absolute(entry.path()),
                                         root / entry.path().filename());
    std::vector<LevelDef> levels;
    for (std::size_t i = 0; i < kFixed; ++i) levels.push_back(pool[i].level);
    for (std::size_t c = kFixed + batch * kPlaces; c < pool.size() && levels.size() < kLevelCount;
         ++c)
        levels.push_back(pool[c].level);
    levels.resize(static_cast<std::size_t>(kLevelCount), levels.back());
    std::ofstream(root / "levels" / "levels.json", std::ios::binary) << formatLevelsFile(levels);
    return root;
}

// The car's body along a run. In the bay, the last metres, the wall behind the target is always
// about the target's depth from the nose: the room that counts there is beside the car.
std::vector<Footprint> bodiesOf(const std::vector<testing::BotRun::Pose>& trace,
                                const physics::VehicleTuning& car) {
    constexpr float kInBay = 3.0f, kEnds = 0.6f;  // m, as the layout's own measures
    std::vector<float> left(trace.size(), 0.0f);  // m still to drive from each pose
    for (std::size_t i = trace.size(); i-- > 1;)
        left[i - 1] =
            left[i] + std::hypot(trace[i].x - trace[i - 1].x, trace[i].z - trace[i - 1].z);
    std::vector<Footprint> bodies;
    for (std::size_t i = 0; i < trace.size(); ++i) {
        Footprint f;
        f.centre = {trace[i].x, trace[i].z};
        f.half = {car.chassisHalfExtents.x,
                  car.chassisHalfExtents.z - (left[i] < kInBay ? kEnds : 0.0f)};
        f.yaw = trace[i].yaw;
        bodies.push_back(f);
    }
    return bodies;
}

// Share of the run spent with the car's centre within 15 m of the target's.
float nearBayShare(const std::vector<testing::BotRun::Pose>& trace, const LevelDef& level) {
    constexpr float kNearBay = 15.0f;
    std::size_t near = 0;
    for (const auto& p : trace)
        if (std::hypot(p.x - level.target.centre.x, p.z - level.target.centre.z) < kNearBay) ++near;
    return trace.empty() ? 0.0f : static_cast<float>(near) / static_cast<float>(trace.size());
}

BotRow drive(const LevelDef& level, int number, std::string& failures) {
    BotRow row;
    for (int car = 0; car < kBotCars; ++car) {
        const testing::BotRun run = testing::runLevelWithBot(number, car, kLimitSeconds);
        const auto k = static_cast<std::size_t>(car);
        row.seconds[k] =
            run.outcome == testing::BotRun::Outcome::Won ? static_cast<float>(run.seconds) : -1.0f;
        if (row.seconds[k] < 0) failures += "  car " + std::to_string(car) + ": " + run.describe();
        row.margin[k] = nearestApproach(level.forCar(car), bodiesOf(run.trace, carTuning(car)));
        row.nearBay += nearBayShare(run.trace, level) / static_cast<float>(kBotCars);
        const testing::BotRun played = testing::playLevel(number, car, kLimitSeconds, kPlayerTries);
        row.playerNearBay += nearBayShare(played.trace, level) / static_cast<float>(kBotCars);
        row.player[k] = played.outcome == testing::BotRun::Outcome::Won
                            ? static_cast<float>(played.seconds)
                            : -1.0f;
        if (row.player[k] < 0)
            failures +=
                "  car " + std::to_string(car) + " at a player's pace: " + played.describe();
    }
    return row;
}

// One share of the candidates, in a process of its own: rows as "candidate<TAB>table row".
// `from`: the first candidate to drive (the fixed levels are 0 to kFixed - 1).
int driveShare(const std::vector<PoolLevel>& pool, const std::vector<fs::path>& batches,
               std::size_t from, std::size_t share, std::size_t shares, const fs::path& out) {
    std::ofstream rows(out, std::ios::binary);
    for (std::size_t c = from + share; c < pool.size(); c += shares) {
        // The fixed first levels are played in their own places in the first batch.
        const std::size_t slot = c < kFixed ? 0 : c - kFixed;
        const int number = static_cast<int>(c < kFixed ? c + 1 : kFixed + slot % kPlaces + 1);
        setenv("PARKADE_GAME_DATA", batches[slot / kPlaces].c_str(), 1);
        std::string failures;
        const BotRow row = drive(pool[c].level, number, failures);
        if (!failures.empty()) std::fprintf(stderr, "candidate %zu lost:%s\n", c, failures.c_str());
        BotTable one;
        one.add(pool[c].level, row);
        std::string text = one.format();
        text = text.substr(text.rfind('\n', text.size() - 2) + 1);
        rows << c << '\t' << text;
    }
    return rows.flush() ? 0 : 1;
}

// A level file as a pool: its first levels in their places, then every level as a candidate.
std::vector<PoolLevel> ofFile(const std::string& file) {
    const std::vector<LevelDef> levels = loadLevels(file);
    std::vector<PoolLevel> pool;
    for (std::size_t i = 0; i < kFixed; ++i) pool.push_back({levels[i], false});
    for (const LevelDef& l : levels) pool.push_back({l, false});
    return pool;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app(
        "Drives every candidate of the level generator with every car and writes the "
        "bot's times and margins for levelgen.");
    std::string output = "tools/levelgen/pool-bot.tsv";
    std::uint32_t seed = LevelGenerator::kDefaultSeed;
    std::string file;
    std::size_t jobs = 4;
    app.add_option("-o,--output", output, "table to write");
    app.add_option("--levels", file,
                   "drive the levels of this level file instead (for levelstats --bot-table)")
        ->check(CLI::ExistingFile);
    app.add_option("--seed", seed, "generator seed");
    app.add_option("-j,--jobs", jobs, "processes driving at once")->check(CLI::Range(1, 64));
    CLI11_PARSE(app, argc, argv);

    try {
        const fs::path gameData = Application::gameDataDir();
        const std::vector<PoolLevel> pool =
            file.empty() ? LevelGenerator(seed).pool() : ofFile(file);
        const test::TempDir dir("parkade-levelpool");
        std::vector<fs::path> batches;
        for (std::size_t b = 0; kFixed + b * kPlaces < pool.size(); ++b)
            batches.push_back(writeBatch(dir.path(), pool, b, gameData));
        std::vector<pid_t> children;
        for (std::size_t share = 0; share < jobs; ++share) {
            const pid_t pid = fork();
            if (pid < 0) throw std::runtime_error("cannot start a driving process");
            if (pid == 0)
                // A file's first levels are among its candidates already.
                _exit(driveShare(pool, batches, file.empty() ? 0 : kFixed, share, jobs,
                                 dir.path() / ("share" + std::to_string(share) + ".tsv")));
            children.push_back(pid);
        }
        bool ok = true;
        for (const pid_t pid : children) {
            int status = 0;
            ok = waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
                 ok;
        }
        if (!ok) throw std::runtime_error("a driving process failed");
        // The shares' rows in one table: it keeps them by layout, so the bytes do not depend on
        // how the work was shared.
        std::set<std::string> rows;  // two candidates may be the same layout
        for (std::size_t share = 0; share < jobs; ++share) {
            std::ifstream in(dir.path() / ("share" + std::to_string(share) + ".tsv"));
            for (std::string line; std::getline(in, line);)
                rows.insert(line.substr(line.find('\t') + 1) + "\n");
        }
        const BotTable table =
            BotTable::parse(std::accumulate(rows.begin(), rows.end(), std::string()),
                            "the driving processes' rows");
        int lost = 0, playerLost = 0;
        for (std::size_t c = kFixed; c < pool.size(); ++c) {
            lost += table.find(pool[c].level)->won() ? 0 : 1;
            playerLost += table.find(pool[c].level)->playerWon() ? 0 : 1;
        }
        const fs::path temp = output + ".tmp";
        {
            std::ofstream out(temp, std::ios::binary | std::ios::trunc);
            out << table.format();
            if (!out.flush()) throw std::runtime_error("cannot write " + temp.string());
        }
        fs::rename(temp, output);
        std::printf(
            "%zu candidates driven with %d cars, %d not won by the bot, %d not by the "
            "player-pace driver in %d tries; table in %s\n",
            pool.size() - kFixed, kBotCars, lost, playerLost, kPlayerTries, output.c_str());
    } catch (const std::exception& e) {
        std::cerr << "levelpool: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
