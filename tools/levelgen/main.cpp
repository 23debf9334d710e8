// levelgen: writes data/levels/levels.json from a fixed seed, ordered by the bot's times in
// tools/levelgen/pool-bot.tsv.
#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "LevelGenerator.h"

// Builds the level list in memory, proves it by formatting it and parsing the text back, and only
// then touches the disk. The bot table feeds the generator, whose report becomes warnings on
// stderr that leave the exit code at 0. An exception while reading, generating or checking ends
// the run with 1 before the output is opened.
int main(int argc, char** argv) {
    using namespace parkade;
    CLI::App app("Makes the game's level file from a fixed seed.");
    std::string output = "data/levels/levels.json", table = "tools/levelgen/pool-bot.tsv";
    std::uint32_t seed = levelgen::LevelGenerator::kDefaultSeed;
    bool verbose = false;
    app.add_option("-o,--output", output, "file to write");
    app.add_option("--seed", seed, "generator seed");
    app.add_option("--bot-table", table, "the bot's times per candidate, written by levelpool");
    app.add_flag("-v,--verbose", verbose, "print a line per level");
    // The macro returns from main itself on bad arguments or --help; options not given keep the
    // values set above.
    CLI11_PARSE(app, argc, argv);

    std::vector<LevelDef> levels;
    try {
        const levelgen::BotTable bot = levelgen::BotTable::read(table);
        levelgen::GeneratorReport report;
        // The generator gets a pointer to the table, so bot has to outlive this call.
        levels = levelgen::LevelGenerator(seed, &bot).generate(&report);
        // Not errors: a generator change leaves rows stale until levelpool runs again.
        if (report.unmeasured > 0)
            std::cerr << "levelgen: " << report.unmeasured << " candidates not in " << table
                      << ": their bot times are estimated (run levelpool)\n";
        if (report.lost > 0)
            std::cerr << "levelgen: " << report.lost
                      << " candidates the bot did not win, or came within 5 cm of a solid, or the "
                         "player-pace driver did not win in three tries, per "
                      << table << ": left out\n";
        // A fraction, not a percentage: 0.184 prints as 18 %, and exactly 0.15f prints nothing.
        if (report.timeDrop > 0.15f)
            std::cerr << "levelgen: the player-pace time had to be allowed to drop "
                      << static_cast<int>(std::lround(report.timeDrop * 100.0f))
                      << " % between levels\n";
        // The generator's own output must pass the game's checks.
        parseLevels(formatLevelsFile(levels), output);
    } catch (const std::exception& e) {
        std::cerr << "levelgen: " << e.what() << "\n";
        return 1;
    }
    if (verbose)
        for (std::size_t i = 0; i < levels.size(); ++i) {
            const LevelDef& l = levels[i];
            std::cout << "level " << i + 1 << ": ground " << l.groundWidth << " x "
                      << l.groundLength << ", " << l.obstacles.size() << " obstacles, "
                      << l.route.size() << " waypoints, par " << l.parTime << " s\n";
        }

    // Written next to the target and renamed over it, so a failed run leaves the old file whole.
    const std::filesystem::path target(output);
    // Appended to the whole name, so levels.json becomes levels.json.tmp in the same directory,
    // which keeps the rename within one directory.
    const std::filesystem::path temp = target.string() + ".tmp";
    {
        // The enclosing block closes the stream before the rename; Windows can refuse to rename an
        // open file. Binary mode keeps line endings the same on each platform.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << formatLevelsFile(levels);
        // A failed open also shows up here, since the stream stays in its failed state.
        if (!out.flush()) {
            std::cerr << "levelgen: cannot write " << temp << "\n";
            return 1;
        }
    }
    std::error_code ec;
    // The error_code overload reports failure without throwing; no try block covers this part.
    std::filesystem::rename(temp, target, ec);
    if (ec) {
        std::cerr << "levelgen: cannot replace " << target << ": " << ec.message() << "\n";
        // Reuses ec, so the rename's message has to be printed first.
        std::filesystem::remove(temp, ec);
        return 1;
    }
    return 0;
}
