// The bot sweep: every level with every car, each to be won without touching anything. One
// process takes every Nth level (--shard K --shards N), so the suite runs one process per core
// and each reads the level file once. Prints par time against the bot's time per level and car.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <vector>

#include "BotRun.h"
#include "game/CarTuning.h"
#include "game/SavedIndex.h"

int main(int argc, char** argv) {
    using namespace parkade;
    using namespace parkade::testing;
    CLI::App app("Drives every level with every car and prints the bot's times against par.");
    int shard = 0, shards = 1, first = 1, last = kLevelCount;
    app.add_option("--shard", shard, "which share of the levels, from 0")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--shards", shards, "how many shares")->check(CLI::PositiveNumber);
    app.add_option("--first", first, "first level, from 1")->check(CLI::Range(1, kLevelCount));
    app.add_option("--last", last, "last level")->check(CLI::Range(1, kLevelCount));
    CLI11_PARSE(app, argc, argv);
    if (shard >= shards) {
        std::fprintf(stderr, "bot_sweep: --shard must be below --shards\n");
        return 2;
    }

    std::printf("level   par");
    for (int car = 0; car < kCarCount; ++car) std::printf("   car%d", car);
    std::printf("   worst/par\n");
    std::vector<std::string> failures;
    for (int level = first; level <= last; ++level) {
        if ((level - 1) % shards != shard) continue;
        float par = 0;
        double worst = 0;
        std::printf("%5d", level);
        std::string row;
        char cell[32];
        for (int car = 0; car < kCarCount; ++car) {
            const BotRun run = runLevelWithBot(level, car, 240.0);
            par = run.parTime;
            worst = std::max(worst, run.seconds);
            if (run.outcome == BotRun::Outcome::Won) {
                std::snprintf(cell, sizeof cell, " %6.1f", run.seconds);
            } else {
                std::snprintf(cell, sizeof cell, "  FAIL ");
                failures.push_back("level " + std::to_string(level) + " car " +
                                   std::to_string(car) + ": " + run.describe());
            }
            row += cell;
        }
        std::printf(" %5.0f%s   %9.2f\n", par, row.c_str(), par > 0 ? worst / par : 0.0);
        std::fflush(stdout);
    }
    for (const std::string& f : failures) std::printf("FAIL %s\n", f.c_str());
    std::printf("%zu failed\n", failures.size());
    return failures.empty() ? 0 : 1;
}
