// The bot sweep: every level with every car, each to be won without touching anything. One
// process takes every Nth level (--shard K --shards N), so the suite runs one process per core
// and each reads the level file once. Prints par time against the bot's time per level and car.
// With --player the bot drives at a keyboard player's pace and limits, and each level and car
// must be won within three tries (the tries it took follow each time).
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
    int shard = 0, shards = 1, first = 1, last = kLevelCount, every = 1;
    bool player = false;
    constexpr int kTries = 3;
    app.add_option("--shard", shard, "which share of the levels, from 0")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--shards", shards, "how many shares")->check(CLI::PositiveNumber);
    app.add_option("--first", first, "first level, from 1")->check(CLI::Range(1, kLevelCount));
    app.add_option("--last", last, "last level")->check(CLI::Range(1, kLevelCount));
    app.add_option("--every", every, "only every Nth level (1, 1+N, ...)")
        ->check(CLI::PositiveNumber);
    app.add_flag("--player", player, "drive at a player's pace, up to three tries");
    CLI11_PARSE(app, argc, argv);
    if (shard >= shards) {
        std::fprintf(stderr, "bot_sweep: --shard must be below --shards\n");
        return 2;
    }

    std::printf("level   par");
    for (int car = 0; car < kCarCount; ++car) std::printf("   car%d", car);
    std::printf("   worst/par%s\n", player ? "   tries" : "");
    std::vector<std::string> failures;
    for (int level = first; level <= last; ++level) {
        if ((level - 1) % every != 0 || (level - 1) / every % shards != shard) continue;
        float par = 0;
        double worst = 0;
        std::printf("%5d", level);
        std::string row, tries;
        char cell[32];
        for (int car = 0; car < kCarCount; ++car) {
            int used = 1;
            const BotRun run = player ? playLevel(level, car, 240.0, kTries, &used)
                                      : runLevelWithBot(level, car, 240.0);
            tries += " " + std::to_string(used);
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
        std::printf(" %5.0f%s   %9.2f%s\n", par, row.c_str(), par > 0 ? worst / par : 0.0,
                    player ? ("  " + tries).c_str() : "");
        std::fflush(stdout);
    }
    for (const std::string& f : failures) std::printf("FAIL %s\n", f.c_str());
    std::printf("%zu failed\n", failures.size());
    return failures.empty() ? 0 : 1;
}
