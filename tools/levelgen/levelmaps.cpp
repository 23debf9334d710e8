// levelmaps: draws the pictures of docs/levels.md from the level file: a contact sheet of every
// level seen from above, and the difficulty curve (with the bot's times from the sweep's table
// and the player-pace driver's from levelpool's).
#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <map>

#include "LevelMeasure.h"
#include "MapCanvas.h"

namespace {

using namespace parkade;
using namespace parkade::levelgen;
using C = MapCanvas::Colour;

// Pixels: each level gets a square of kCell with a strip of kLabel above it for its number, so the
// sheet is 13 x 150 = 1950 wide.
constexpr int kColumns = 13, kCell = 150, kLabel = 16;
constexpr C kPaper{250, 250, 247}, kGround{200, 203, 196}, kInk{30, 30, 34};

C colourOf(ObstacleKind kind) {
    switch (kind) {
        case ObstacleKind::Barrier:
            return {235, 120, 40};
        case ObstacleKind::Cone:
            return {240, 110, 20};
        case ObstacleKind::Wall:
            return {90, 90, 96};
        case ObstacleKind::ParkedCar:
            return {70, 110, 170};
        case ObstacleKind::Pillar:
            return {40, 40, 44};
        case ObstacleKind::Marking:
            return {255, 255, 255};
        case ObstacleKind::Kerb:
            return {160, 160, 160};
        case ObstacleKind::Bollard:
            return {200, 20, 20};
    }
    // Reached only by a value the switch does not name. With no default there, a compiler that
    // checks enum switches can point out a kind that has no colour yet.
    return kInk;
}

// One level in a square of `size` pixels whose top left is `at`; north (+z) up.
// Drawn as the hatch, the car a new player drives, finds it.
void drawLevel(MapCanvas& c, const LevelDef& level, V2 at, float size) {
    const LevelDef l = level.forCar(0);
    // Pixels per metre. The ground's longer side fills the square but for 3 pixels at each edge:
    // 72 m of ground in 150 pixels gives 144 / 72 = 2.
    const float s = (size - 6.0f) / std::max(l.groundWidth, l.groundLength);
    const V2 mid = at + V2(size * 0.5f);
    // Canvas y grows downwards, so z is negated to keep north up.
    auto p = [&](float x, float z) { return mid + V2(x * s, -z * s); };
    // Flipping z also flips the sense of turning, hence the minus. The half turn does not show,
    // since a rectangle looks the same after it.
    auto yaw = [](float y) { return 180.0f - y; };
    // The canvas takes half sizes, hence 0.5 here and in the calls below. The ground goes first
    // and the start dot last, so that small marks end up over large ones.
    c.rectangle(mid, V2(l.groundWidth, l.groundLength) * (0.5f * s), 0, kGround);
    for (const auto& z : l.loseZones)
        c.rectangle(p(z.centre.x, z.centre.z), V2(z.size.x, z.size.z) * (0.5f * s), yaw(z.yaw),
                    {70, 140, 220});
    for (const auto& o : l.obstacles) {
        const V2 q = p(o.position.x, o.position.z);
        if (o.shape == ObstacleShape::Box)
            c.rectangle(q, V2(o.size.x, o.size.z) * (0.5f * s), yaw(o.yaw), colourOf(o.kind));
        else
            c.disc(q, o.size.x * 0.5f * s, colourOf(o.kind));
    }
    // A mover is shown where it starts, with a line along its way to the other end.
    for (const auto& m : l.movers) {
        const bool car = m.kind == MoverKind::Car;
        c.line(p(m.from.x, m.from.z), p(m.to.x, m.to.z), 1.0f,
               car ? C{0, 150, 170} : C{180, 150, 0});
        c.rectangle(p(m.from.x, m.from.z), V2(m.size.x, m.size.z) * (0.5f * s), yaw(m.yaw),
                    car ? C{0, 200, 220} : C{240, 200, 0});
    }
    // Drums have a fixed radius in pixels, so they stay visible on a large ground where the scale
    // is small.
    for (const auto& d : l.drumZones)
        for (const Vec3& drum : d.drums) c.disc(p(drum.x, drum.z), 1.5f, {20, 60, 200});
    // The reverse flag of a segment's end point decides its colour, as a waypoint says how the car
    // drives to it. The first point has no segment of its own.
    for (std::size_t i = 1; i < l.route.size(); ++i)
        c.line(p(l.route[i - 1].x, l.route[i - 1].z), p(l.route[i].x, l.route[i].z), 1.0f,
               l.route[i].reverse ? C{150, 0, 160} : C{210, 30, 30});
    c.rectangle(p(l.target.centre.x, l.target.centre.z),
                V2(l.target.size.x, l.target.size.z + 0.6f) * (0.5f * s), yaw(l.target.yaw),
                {20, 170, 60});
    c.disc(p(l.start.x, l.start.z), 2.5f, kInk);
}

bool contactSheet(const std::vector<LevelDef>& levels, const std::string& file) {
    // Rounds up, so a part-filled last row still gets its space: 150 levels give (150 + 12) / 13 =
    // 12 rows.
    const int rows = (static_cast<int>(levels.size()) + kColumns - 1) / kColumns;
    MapCanvas c(kColumns * kCell, rows * (kCell + kLabel), kPaper);
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const int col = static_cast<int>(i) % kColumns, row = static_cast<int>(i) / kColumns;
        const V2 at(static_cast<float>(col * kCell), static_cast<float>(row * (kCell + kLabel)));
        c.text(at + V2(4, 2), std::to_string(i + 1), 2.0f, kInk);
        drawLevel(c, levels[i], at + V2(0, kLabel), static_cast<float>(kCell));
    }
    return c.writePng(file);
}

// Draws difficulty and times over the level number, on one plot with two vertical scales: dMax for
// the model, tMax for seconds. Needs at least two levels, because the maximum is read straight
// from the list and x divides by n - 1.
bool curvePlot(const std::vector<LevelDef>& levels, const BotTable& runs,
               const std::map<int, float>& bot, const std::string& file) {
    const int w = 1200, h = 520, left = 60, right = 60, top = 50, bottom = 50;
    MapCanvas c(w, h, kPaper);
    std::vector<float> d, player;
    for (const auto& l : levels) {
        const LevelMeasures m = measureLevel(l, runs.find(l));
        d.push_back(m.difficulty);
        player.push_back(m.playerTime);
    }
    const float dMax = *std::max_element(d.begin(), d.end()) * 1.1f;
    // Par alone sets the time axis, with a tenth of headroom. Starting from 1 keeps the division
    // in y away from zero.
    float tMax = 1;
    for (const auto& l : levels) tMax = std::max(tMax, l.parTime * 1.1f);
    const float n = static_cast<float>(levels.size());
    // Spreads indices 0 to n - 1 over the plot's width: with 101 levels, index 50 lands at 60 +
    // 1080 * 50 / 100 = 600.
    auto x = [&](float i) { return static_cast<float>(left) + (w - left - right) * i / (n - 1); };
    // Zero sits on the bottom line at 470 and `max` at the top at 50, so half of `max` comes out
    // at 260.
    auto y = [&](float v, float max) {
        return static_cast<float>(h - bottom) - (h - top - bottom) * v / max;
    };
    // Indices count from 0 and labels from 1, so the grid lines read 1, 11, 21 and so on.
    for (int i = 0; i < static_cast<int>(n); i += 10) {
        c.line({x(static_cast<float>(i)), static_cast<float>(top)},
               {x(static_cast<float>(i)), static_cast<float>(h - bottom)}, 1, {225, 225, 225});
        c.text({x(static_cast<float>(i)) - 6, static_cast<float>(h - bottom + 8)},
               std::to_string(i + 1), 2, kInk);
    }
    c.line({static_cast<float>(left), static_cast<float>(h - bottom)},
           {static_cast<float>(w - right), static_cast<float>(h - bottom)}, 2, kInk);
    const C par{150, 150, 150}, botColour{240, 130, 20}, model{30, 60, 160},
        playerColour{20, 150, 60};
    for (std::size_t i = 1; i < levels.size(); ++i) {
        const float a = static_cast<float>(i - 1), b = static_cast<float>(i);
        c.line({x(a), y(levels[i - 1].parTime, tMax)}, {x(b), y(levels[i].parTime, tMax)}, 2, par);
        // The bot's map is keyed by level number, so levels[i - 1] is key i and levels[i] is key i
        // + 1. A missing row at either end leaves a gap in the line.
        const auto t0 = bot.find(static_cast<int>(i)), t1 = bot.find(static_cast<int>(i) + 1);
        if (t0 != bot.end() && t1 != bot.end())
            c.line({x(a), y(t0->second, tMax)}, {x(b), y(t1->second, tMax)}, 2, botColour);
        // A time of 0 stands for no runs, and must leave a gap instead of pulling the line down to
        // the axis.
        if (player[i - 1] > 0 && player[i] > 0)
            c.line({x(a), y(player[i - 1], tMax)}, {x(b), y(player[i], tMax)}, 2, playerColour);
        c.line({x(a), y(d[i - 1], dMax)}, {x(b), y(d[i], dMax)}, 3, model);
    }
    c.text({static_cast<float>(left), 12}, "DIFFICULTY (MODEL)", 2, model);
    c.text({static_cast<float>(left) + 300, 12}, "PAR TIME (S)", 2, par);
    if (!bot.empty())
        c.text({static_cast<float>(left) + 520, 12}, "BOT, MEAN OF 4 CARS (S)", 2, botColour);
    c.text({static_cast<float>(left) + 520, 30}, "PLAYER PACE, MEAN OF 4 CARS (S)", 2,
           playerColour);
    char scale[64];
    std::snprintf(scale, sizeof scale, "TIME AXIS 0-%.0f S, MODEL 0-%.0f", tMax, dMax);
    c.text({static_cast<float>(left), 30}, scale, 2, kInk);
    c.text({static_cast<float>(w / 2 - 30), static_cast<float>(h - 20)}, "LEVEL", 2, kInk);
    return c.writePng(file);
}

}  // namespace

// Each picture is made only if its file is named. Failures in reading or writing arrive as
// exceptions and end in exit code 1.
int main(int argc, char** argv) {
    CLI::App app("Draws the level contact sheet and the difficulty curve as PNG files.");
    std::string input = "data/levels/levels.json", sheet, curve, bot,
                table = "tools/levelgen/pool-bot.tsv";
    app.add_option("-i,--input", input, "level file");
    app.add_option("--sheet", sheet, "contact sheet of every level, from above");
    app.add_option("--curve", curve, "difficulty, par and the bot's time per level");
    app.add_option("--bot-times", bot, "the bot sweep's table");
    app.add_option("--bot-table", table,
                   "the bot's runs per layout, as levelgen scores with (\"\": none)");
    // This macro returns from main by itself on a bad option or on --help.
    CLI11_PARSE(app, argc, argv);
    try {
        const std::vector<LevelDef> levels = loadLevels(input);
        // The name is tested first, so nothing is drawn without one. The writer's false is turned
        // into an exception here to share the error path below.
        if (!sheet.empty() && !contactSheet(levels, sheet))
            throw std::runtime_error(sheet + ": cannot write");
        // An empty table name scores without any runs, and an empty bot name gives an empty map,
        // which leaves out both the bot's line and its legend.
        if (!curve.empty() &&
            !curvePlot(levels, table.empty() ? BotTable() : BotTable::read(table),
                       bot.empty() ? std::map<int, float>{} : readBotTimes(bot), curve))
            throw std::runtime_error(curve + ": cannot write");
    } catch (const std::exception& e) {
        std::cerr << "levelmaps: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
