/*
 * Turns the process arguments into a CommandLine, or into an exit code with a message to print.
 * CLI11 writes each option straight into a local CommandLine while parsing, and single values are
 * checked by validators tied to their option. Rules that join two options run only after a
 * successful parse. Either outcome comes back as a value, so nothing is printed and the process is
 * not ended here.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

namespace parkade {

std::string versionText() {
    return "parkade 0.1.0";
}

CommandLineResult parseCommandLine(int argc, const char* const* argv) {
    CommandLine c;
    // A missing or empty argv[0] leaves the default name "parkade" in place.
    if (argc > 0 && argv[0] && *argv[0]) c.program = argv[0];
    CLI::App app{"Parkade: park the car, level by level.", "parkade"};
    app.add_flag("--headless", c.headless, "run without window, GPU or sound, fixed frame time");
    app.add_option("--script", c.script,
                   "run a scenario script (with --headless, or in the window)")
        ->check(CLI::ExistingFile);
    app.add_option("--data-dir", c.dataDir, "where the saved state and analytics live");
    app.add_option("--config", c.config, "configuration file")->check(CLI::ExistingFile);
    app.add_option("--level", c.level, "jump straight into level N (1-151)")
        ->check(CLI::Range(1, 151));
    app.add_option("--car", c.car, "drive car N (0-3) with --level")->check(CLI::Range(0, 3));
    app.add_option("--frames", c.frames, "stop after N frames")->check(CLI::PositiveNumber);
    app.add_option("--screenshot", c.screenshot, "save a PNG after --frames frames");
    app.add_flag("--fileselector-demo", c.fileSelectorDemo, "open the file selector demo");
    app.add_flag("--autopilot", c.autopilot, "let the level bot drive");
    bool version = false;
    app.add_flag("--version", version, "print the version");
    app.footer(
        "Examples:\n"
        "  parkade                                   play in a window\n"
        "  parkade --headless --level 1 --autopilot  play with no window, the bot drives\n"
        "  parkade --headless --script FILE.scn      run a scenario (tests/scenarios/*.scn)");
    // CallForHelp derives from ParseError, so it must be caught first; in the other order --help
    // would end with code 2 and an error text.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        return {std::nullopt, 0, app.help()};
    } catch (const CLI::ParseError& e) {
        return {std::nullopt, 2,
                std::string("parkade: ") + e.what() + "\nRun 'parkade --help' for the options."};
    }
    if (version) return {std::nullopt, 0, versionText()};
    // The optional is tested, not its number, so "--car 0" without --level is also refused with
    // code 2.
    if (c.car && !c.level) return {std::nullopt, 2, "parkade: --car needs --level"};
    if (c.fileSelectorDemo && c.level)
        return {std::nullopt, 2, "parkade: --fileselector-demo and --level exclude each other"};
    if (!c.screenshot.empty() && c.headless)
        return {std::nullopt, 2, "parkade: --screenshot needs a window (drop --headless)"};
    return {c, 0, {}};
}

}  // namespace parkade
