// levelgen: writes data/levels/levels.json from a fixed seed.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "LevelGenerator.h"

int main(int argc, char** argv) {
    using namespace parkade;
    CLI::App app("Makes the game's level file from a fixed seed.");
    std::string output = "data/levels/levels.json";
    std::uint32_t seed = levelgen::LevelGenerator::kDefaultSeed;
    bool verbose = false;
    app.add_option("-o,--output", output, "file to write");
    app.add_option("--seed", seed, "generator seed");
    app.add_flag("-v,--verbose", verbose, "print a line per level");
    CLI11_PARSE(app, argc, argv);

    std::vector<LevelDef> levels;
    try {
        levels = levelgen::LevelGenerator(seed).generate();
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
    const std::filesystem::path temp = target.string() + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << formatLevelsFile(levels);
        if (!out.flush()) {
            std::cerr << "levelgen: cannot write " << temp << "\n";
            return 1;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, target, ec);
    if (ec) {
        std::cerr << "levelgen: cannot replace " << target << ": " << ec.message() << "\n";
        std::filesystem::remove(temp, ec);
        return 1;
    }
    return 0;
}
