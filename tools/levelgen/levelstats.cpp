// levelstats: measures a level file (clearances, shapes, the curve) and prints a summary, a
// per-level table for the curve plot, or both.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>

#include "GateTiming.h"
#include "LevelGenerator.h"
#include "LevelMeasure.h"

namespace {

using namespace parkade;
using namespace parkade::levelgen;

// Takes a copy because it sorts. An even count gives the upper of the two middle values, so 1, 2,
// 3, 4 gives 3; an empty list gives 0, which a caller can't tell from a real 0.
float median(std::vector<float> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Starts turned inside out, so the first value added sets both ends. If nothing is added, lo stays
// above hi and the text is "none".
struct Range {
    float lo = 1e9f, hi = -1e9f;
    void add(float x) { lo = std::min(lo, x), hi = std::max(hi, x); }
    std::string text() const {
        if (lo > hi) return "none";
        char b[64];
        std::snprintf(b, sizeof b, "%.2f-%.2f", lo, hi);
        return b;
    }
};

// Counts the values that fall by more than `share` below the one just before. `from` is an index
// from 0 and serves as the first value compared against: 10 starts with level 12 against level 11.
// With a share of 0.15, going from 20 to 16 counts (the limit is 17) and going from 20 to 18 does
// not.
int drops(const std::vector<float>& curve, float share, int from) {
    int n = 0;
    for (std::size_t i = static_cast<std::size_t>(from) + 1; i < curve.size(); ++i)
        if (curve[i] < curve[i - 1] * (1.0f - share)) ++n;
    return n;
}

// Hairpins, chicanes and water on bends: where they are and their figures.
void courseFeatures(const std::vector<LevelMeasures>& m) {
    Range turn, swing, warning, bendWater;
    std::string hairpinLevels, chicaneLevels;
    int hairpins = 0;
    for (std::size_t i = 0; i < m.size(); ++i) {
        const auto& x = m[i];
        const std::string at = " " + std::to_string(i + 1);
        // The commas keep all three updates under the one condition. The count adds up hairpins
        // while the list names each level once, and the turn is the whole level's figure.
        if (x.hairpins > 0) hairpins += x.hairpins, hairpinLevels += at, turn.add(x.turnTotal);
        // A swing of 0 means the level has no chicane, so its zeros must stay out of both ranges.
        if (x.weaveSwing > 0)
            chicaneLevels += at, swing.add(x.weaveSwing), warning.add(x.drumWarning);
        if (x.bendHazard > 0) bendWater.add(x.bendHazard);
    }
    std::printf("hairpins: %d, at levels%s; their levels turn %s degrees in all\n", hairpins,
                hairpinLevels.c_str(), turn.text().c_str());
    std::printf("chicanes at levels%s: the route swings %s m, %s s of warning at 3 m/s\n",
                chicaneLevels.c_str(), swing.text().c_str(), warning.text().c_str());
    std::printf("water on bends: the pickup passes it at %s m\n", bendWater.text().c_str());
}

// What the car being driven finds: room per side in the bay (perpendicular, angled, k-turn and
// line-up bays) and parallel spaces in its own lengths, per car and stretch of levels.
void perCar(const std::vector<LevelMeasures>& m) {
    const int n = static_cast<int>(m.size());
    // Level numbers from 1 with both ends included. The last stretch runs to the end of the file,
    // however long it is.
    const std::pair<int, int> stretches[] = {{11, 50}, {51, 100}, {101, n}};
    std::printf("per car, median (least) in levels 11-50 / 51-100 / 101-%d:\n", n);
    for (int c = 0; c < kCarCount; ++c) {
        std::printf("  %-6s room per side", kCarKeys[static_cast<std::size_t>(c)]);
        std::string gaps;
        for (const auto& [from, to] : stretches) {
            std::vector<float> room, gap;
            // Level 11 is index 10, hence from - 1, while `i < to` still takes in level 50. The
            // test against n lets a short file through with thin or empty stretches, which print
            // as 0.00.
            for (int i = from - 1; i < to && i < n; ++i) {
                const auto& x = m[static_cast<std::size_t>(i)];
                const auto car = static_cast<std::size_t>(c);
                // Rooms of 0 are left out as having no figure, and straight and parallel bays are
                // kept from the medians whatever their room.
                if (x.bay != BayShape::Straight && x.bay != BayShape::Parallel &&
                    x.carBayRoom[car] > 0)
                    room.push_back(x.carBayRoom[car]);
                if (x.carSpaceLengths[car] > 0) gap.push_back(x.carSpaceLengths[car]);
            }
            // The least of an empty list is 0, as with median; reading min_element's result there
            // would go past the end.
            const auto least = [](const std::vector<float>& v) {
                return v.empty() ? 0.0f : *std::min_element(v.begin(), v.end());
            };
            // Room is printed at once, but the gaps are held back in `gaps`, so that one line
            // shows the three stretches of room first and then the three of parallel spaces.
            std::printf(" %.2f (%.2f)", median(room), least(room));
            char b[64];
            std::snprintf(b, sizeof b, " %.2f (%.2f)", median(gap), least(gap));
            gaps += b;
        }
        std::printf(" m; parallel gap%s lengths\n", gaps.c_str());
    }
}

// How much of a level from 50 on is parking: the player-pace driver's time near the bay, the
// lot's part of the route (from the second restart mark), and the levels that need three or
// more changes of gear.
void lotShare(const std::vector<LevelMeasures>& m) {
    // Index 49 is level 50.
    constexpr std::size_t kFrom = 49;
    std::vector<float> near, lot;
    for (std::size_t i = kFrom; i < m.size(); ++i) {
        // Levels without player runs are skipped, since their share would count as a 0 and pull
        // the median down. The value is a fraction, made a percentage when printed.
        if (m[i].playerTime > 0) near.push_back(m[i].playerNearBay);
        if (m[i].routeLength > 0) lot.push_back(m[i].restartToBay / m[i].routeLength);
    }
    std::string many;
    int count = 0;
    // Unlike the shares above, this goes through the whole file from level 1.
    for (std::size_t i = 0; i < m.size(); ++i)
        if (m[i].gearChanges >= 3) ++count, many += " " + std::to_string(i + 1);
    if (!near.empty())
        std::printf(
            "levels 50-%zu: median share of the player-pace time within 15 m of the bay "
            "%.0f %% (%zu levels)\n",
            m.size(), 100.0f * median(near), near.size());
    // Not just a matter of tidy output: min_element needs at least one value.
    if (!lot.empty())
        std::printf("levels 50-%zu: median share of the route in the lot %.0f %%, least %.0f %%\n",
                    m.size(), 100.0f * median(lot),
                    100.0f * *std::min_element(lot.begin(), lot.end()));
    std::printf("levels with three or more gear changes: %d%s\n", count, many.c_str());
}

// Prints the figures for the whole file. `m` must run parallel to `levels`, and `botTime` is
// either empty or has one time per level in the same order.
void summary(const std::vector<LevelDef>& levels, const std::vector<LevelMeasures>& m,
             const std::vector<float>& botTime) {
    const int n = static_cast<int>(levels.size());
    std::printf("ranges (per-side room at the bay, m; parallel spaces, m; bends' radius, m)\n");
    for (int r0 = 0; r0 < n; r0 += 50) {
        // Stretches are 50 levels long, but the third takes all that is left: 180 levels give
        // 1-50, 51-100 and 101-180.
        const int r1 = std::min(n, r0 == 100 ? n : r0 + 50);
        Range perpHatch, perpPickup, space, radius;
        for (int i = r0; i < r1; ++i) {
            const auto& x = m[static_cast<std::size_t>(i)];
            // Only bays entered square between neighbours go into these ranges; other shapes are
            // left out even if they have a clearance.
            if (x.bay == BayShape::PerpForward || x.bay == BayShape::PerpReverse ||
                x.bay == BayShape::TurnRound || x.bay == BayShape::LineUp) {
                perpHatch.add(x.bayHatchClearance);
                perpPickup.add(x.bayPickupClearance);
            }
            // Zero means the level has no parallel space, or no bend in the line below.
            if (x.spaceLength > 0) space.add(x.spaceLength);
            if (x.tightestRadius > 0) radius.add(x.tightestRadius);
        }
        std::printf("  %3d-%3d: perpendicular hatch %s pickup %s; parallel %s; radius %s\n", r0 + 1,
                    r1, perpHatch.text().c_str(), perpPickup.text().c_str(), space.text().c_str(),
                    radius.text().c_str());
        // Needed because the third stretch may already have reached the end: with 180 levels the
        // loop would otherwise go on to print 151-180 again.
        if (r1 == n) break;
    }
    std::printf("the bot's margin (nearest any car came to anything solid, m):");
    for (int r0 = 0; r0 < n; r0 += 50) {
        const int r1 = std::min(n, r0 == 100 ? n : r0 + 50);
        Range margin;
        // The margin comes from the bot's runs, so levels without any are left out and a stretch
        // with none prints "none".
        for (int i = r0; i < r1; ++i)
            if (m[static_cast<std::size_t>(i)].botTime > 0)
                margin.add(m[static_cast<std::size_t>(i)].botMargin);
        std::printf(" %d-%d %s", r0 + 1, r1, margin.text().c_str());
        if (r1 == n) break;
    }
    std::printf("\n");
    std::printf("tightest point per ten levels (hatch / pickup, m):\n ");
    for (int d = 0; d < n; d += 10) {
        float h = 1e9f, k = 1e9f;
        // The last group may be shorter than ten, but it has at least one level because d is below
        // n, so the starting 1e9 is replaced by a measured value.
        for (int i = d; i < std::min(n, d + 10); ++i) {
            h = std::min(h, m[static_cast<std::size_t>(i)].hatchClearance);
            k = std::min(k, m[static_cast<std::size_t>(i)].pickupClearance);
        }
        std::printf(" %d:%.2f/%.2f", d + 1, h, k);
    }
    std::printf("\n");

    int distinct = 0;
    std::string repeats;
    for (int i = 0; i < n; ++i) {
        int of = -1;
        // Looks through all earlier levels and stops at the first match, so a repeat is listed
        // against the lowest-numbered level it resembles. Earlier repeats are compared against
        // too: if 2 resembles 1, and 3 resembles 2 but not 1, the list reads 2~1 3~2. The work
        // grows with the square of the count, up to 11175 pairs for 150 levels.
        for (int j = 0; j < i && of < 0; ++j)
            if (nearDuplicate(levels[static_cast<std::size_t>(j)], m[static_cast<std::size_t>(j)],
                              levels[static_cast<std::size_t>(i)], m[static_cast<std::size_t>(i)]))
                of = j;
        if (of < 0)
            ++distinct;
        else
            repeats += " " + std::to_string(i + 1) + "~" + std::to_string(of + 1);
    }
    std::printf("distinct shapes: %d of %d (%d near-duplicates:%s)\n", distinct, n, n - distinct,
                repeats.c_str());

    int longest = 0, run = 0;
    // Indexed by BayShape's numeric value and printed below in that order, so a new shape needs a
    // larger array and a new place in the text.
    int kinds[7] = {0, 0, 0, 0, 0, 0, 0}, gears = 0;
    for (int i = 0; i < n; ++i) {
        const auto& x = m[static_cast<std::size_t>(i)];
        // The run is held at 1 up to index 10, which is level 11. The first pair that can lengthen
        // it is therefore levels 11 and 12, and repeats among the opening levels don't count.
        run = i > 10 && x.bay == m[static_cast<std::size_t>(i - 1)].bay ? run + 1 : 1;
        longest = std::max(longest, run);
        ++kinds[static_cast<int>(x.bay)];
        gears = std::max(gears, x.gearChanges);
    }
    std::printf(
        "bays: %d straight, %d nose-in, %d reverse-in, %d parallel, %d angled, %d k-turn, %d "
        "line-up; longest run of one kind after level 10 %d; most gear changes %d\n",
        kinds[0], kinds[1], kinds[2], kinds[3], kinds[4], kinds[5], kinds[6], longest, gears);

    std::vector<float> difficulty, share, hazard;
    int hidden = 0, postHidden = 0;
    for (const auto& x : m) {
        difficulty.push_back(x.difficulty);
        share.push_back(x.nearBayShare);
        if (x.targetVisible < 1.0f) ++hidden;
        if (!x.postVisible) ++postHidden;
        // Only levels with a lose zone have a nearest approach worth taking into the median.
        if (x.loseZones > 0) hazard.push_back(x.nearestHazard);
    }
    const char* what = botTime.empty() ? "estimated drive time" : "bot's time (mean of 4 cars)";
    // Falls back on the estimated times when there are none from the bot. Either way the
    // conditional yields a temporary vector, which the const reference keeps alive to the end of
    // the function.
    const std::vector<float>& time = botTime.empty() ? [&] {
        static std::vector<float> t;
        for (const auto& x : m) t.push_back(x.driveTime);
        return t;
    }() : botTime;
    std::printf("%s: %d drops > 30 %% between neighbours, %d drops > 15 %% after level 10\n", what,
                drops(time, 0.30f, 0), drops(time, 0.15f, 10));
    // The player-pace driver, where the table has its runs: its curve and the par against it.
    std::vector<float> player;
    float lowPar = 1e9f, highPar = 0;
    for (std::size_t i = 0; i < m.size(); ++i)
        if (m[i].playerTime > 0) {
            // The par ratio shows how generous par is: a par of 30 s against 25 s driven gives
            // 1.20. Its lowest and highest values are printed only if every level has runs.
            player.push_back(m[i].playerTime);
            lowPar = std::min(lowPar, levels[i].parTime / m[i].playerTime);
            highPar = std::max(highPar, levels[i].parTime / m[i].playerTime);
        }
    // Drops compare neighbours in the list, and these are neighbouring levels only when none is
    // missing. With gaps, just the number measured is printed.
    if (player.size() == m.size())
        std::printf(
            "player-pace time (mean of 4 cars): %d drops > 15 %% after level 10; par / that time "
            "%.2f-%.2f\n",
            drops(player, 0.15f, 10), lowPar, highPar);
    else
        std::printf("player-pace time: %zu of %d levels measured\n", player.size(), n);
    std::printf("difficulty model: %d drops > 30 %%, %d drops > 15 %% after level 10\n",
                drops(difficulty, 0.30f, 0), drops(difficulty, 0.15f, 10));
    std::printf("median share of the drive within 15 m of the bay: %.0f %%\n",
                100.0f * median(share));
    std::vector<float> botShare;
    for (const auto& x : m)
        if (x.botTime > 0) botShare.push_back(x.botNearBay);
    if (!botShare.empty())
        std::printf("median share of the bot's time within 15 m of the bay: %.0f %% (%zu levels)\n",
                    100.0f * median(botShare), botShare.size());
    lotShare(m);
    std::printf("target partly hidden from the lot entrance: %d levels; its post hidden: %d\n",
                hidden, postHidden);
    float restart = 0;
    int late = 0;
    // Index 100 is level 101. `late` counts the levels added up, so it doubles as the divisor and
    // as the test for having any.
    for (std::size_t i = 100; i < m.size(); ++i, ++late) restart += m[i].restartToBay;
    if (late > 0)
        std::printf("levels 101-%d: second restart mark %.0f m of route from the end on average\n",
                    n, restart / static_cast<float>(late));
    if (!hazard.empty())
        std::printf("lose zones: %zu levels, median nearest approach %.2f m\n", hazard.size(),
                    median(hazard));
    courseFeatures(m);
}

// The summary's line on traffic: junctions, timed gates and bollards.
void traffic(const std::vector<LevelMeasures>& m) {
    // `junctions` and `bollarded` count levels, while `bollards` adds up the bollards themselves.
    int junctions = 0, timed = 0, bollarded = 0, bollards = 0;
    Range spare, wait;
    for (const auto& x : m) {
        junctions += x.crossings > 0 ? 1 : 0;
        if (x.timedGates > 0) ++timed, spare.add(x.briskSpare), wait.add(x.gateWait);
        bollarded += x.bollards > 0 ? 1 : 0;
        bollards += x.bollards;
    }
    std::printf(
        "traffic: %d levels with a crossing car; %d timed gates (a 5 m/s driver has %s s to spare, "
        "the bot's pace waits %s s); %d bollards on %d levels\n",
        junctions, timed, spare.text().c_str(), wait.text().c_str(), bollards, bollarded);
}

// One row per level with a gate: the first gate's window for a brisk driver and the bot.
void gateTable(const std::vector<LevelDef>& levels) {
    std::printf("level  period  gate at  shuts  opens  5 m/s through  spare  bot through  spare\n");
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const auto& movers = levels[i].movers;
        // Only the first gate in the movers' order is shown, even if the level has more.
        const auto gate = std::find_if(movers.begin(), movers.end(), [](const LevelMover& g) {
            return g.kind == MoverKind::Gate;
        });
        if (gate == movers.end()) continue;
        const auto w = gateWindow(levels[i], *gate);
        // The window is optional: a gate for which none can be given gets no row.
        if (!w) continue;
        std::printf("%5zu  %6.1f  %5.1f m  %5.1f  %5.1f  %13.1f  %5.1f  %11.1f  %5.1f%s\n", i + 1,
                    gate->period, w->along, w->shutsAt, w->opensAt, w->briskThrough,
                    w->briskSpare(), w->botThrough, w->botSpare(), w->timed() ? "  timed" : "");
    }
}

}  // namespace

// Loads and measures the levels first, then settles which bot times to use, and only then prints,
// as the summary's curve depends on that choice. The CSV comes last, so the printed figures are
// already out if it can't be written.
int main(int argc, char** argv) {
    CLI::App app("Measures a level file: clearances, shapes, difficulty.");
    std::string input = "data/levels/levels.json", csv, bot, table = "tools/levelgen/pool-bot.tsv";
    bool gates = false, pool = false;
    app.add_option("-i,--input", input, "level file");
    app.add_flag("--pool", pool,
                 "measure the generator's candidates (the first ten, then every other) instead");
    app.add_option("--csv", csv, "write one line per level to this file");
    app.add_option("--bot-times", bot, "the bot sweep's table, for the bot's times");
    app.add_option("--bot-table", table,
                   "the bot's runs per layout, as levelgen scores with (\"\": none)");
    app.add_flag("--gates", gates, "print each level's first gate: its window for a brisk driver");
    CLI11_PARSE(app, argc, argv);
    try {
        std::vector<LevelDef> levels;
        // With --pool the candidates are generated from the default seed and the input file isn't
        // read at all.
        if (pool)
            for (const PoolLevel& c : LevelGenerator(LevelGenerator::kDefaultSeed).pool())
                levels.push_back(c.level);
        else
            levels = loadLevels(input);
        std::vector<LevelMeasures> m;
        // Feeds the measures, and is separate from --bot-times, which gives the sweep's times for
        // the curve.
        const BotTable runs = table.empty() ? BotTable() : BotTable::read(table);
        for (const auto& l : levels) m.push_back(measureLevel(l, runs.find(l)));
        std::vector<float> botTime;
        if (!bot.empty()) {
            const auto times = readBotTimes(bot);
            for (std::size_t i = 0; i < levels.size(); ++i) {
                const auto it = times.find(static_cast<int>(i) + 1);
                // A gap is an error here, because botTime is matched to the levels by index: one
                // missing row would shift the times of every later level.
                if (it == times.end())
                    throw std::runtime_error(bot + ": no row for level " + std::to_string(i + 1));
                botTime.push_back(it->second);
            }
        }
        // Without a sweep, the table's runs stand in when it has every level (levelpool
        // --levels on this file).
        const bool allRuns =
            std::all_of(m.begin(), m.end(), [](const auto& x) { return x.botTime > 0; });
        // All or nothing, for the same reason: times for only some levels would no longer line up
        // by index.
        if (bot.empty() && allRuns)
            for (const auto& x : m) botTime.push_back(x.botTime);
        summary(levels, m, botTime);
        perCar(m);
        // The order is made on levelpool's runs: the sweep of the finished file should agree.
        float apart = 0;
        int rows = 0;
        // Without bot times the list is empty and the loop does nothing. Levels that the table
        // lacks are passed over, as their 0 would look like a huge difference.
        for (std::size_t i = 0; i < botTime.size(); ++i)
            if (m[i].botTime > 0)
                apart = std::max(apart, std::fabs(m[i].botTime - botTime[i])), ++rows;
        // Without a sweep botTime is a copy of the table's own times, so the difference would be 0
        // and say nothing.
        if (rows > 0 && !bot.empty())
            std::printf(
                "levelpool's table has %d of the levels; its times and the sweep's differ by "
                "%.2f s at most\n",
                rows, apart);
        traffic(m);
        if (gates) gateTable(levels);
        if (!csv.empty()) {
            std::ofstream out(csv);
            // The names must stay in step with the format string and arguments below. The per-car
            // columns follow in the order of kCarKeys, the same order in which the rows write
            // their room and gap values.
            out << "level,bay,difficulty,drive_time,bot_time,player_time,par,route_m,gear_changes,"
                   "bends,"
                   "hatch_room,pickup_room,bay_hatch_room,bay_pickup_room,space_m,radius_m,"
                   "movers,drums,lose_zones,near_bay_share,target_visible,hairpins,turn_deg,"
                   "weave_m,drum_warning_s,bend_water_m,player_near_bay,lot_m";
            for (const char* car : kCarKeys) out << ",room_" << car;
            for (const char* car : kCarKeys) out << ",gap_" << car;
            out << "\n";
            for (std::size_t i = 0; i < levels.size(); ++i) {
                const auto& x = m[i];
                char line[512];
                // snprintf cuts a row off at the buffer's size instead of overrunning it, so new
                // columns have to fit within the 512 characters. A bot_time of 0 means that there
                // was none.
                std::snprintf(
                    line, sizeof line,
                    "%zu,%s,%.2f,%.1f,%.1f,%.1f,%.0f,%.1f,%d,%d,%.2f,%.2f,%.2f,%.2f,%.2f,%.2f,"
                    "%d,%d,%d,%.2f,%.2f,%d,%.0f,%.2f,%.1f,%.2f,%.2f,%.1f",
                    i + 1, bayShapeName(x.bay), x.difficulty, x.driveTime,
                    botTime.empty() ? 0.0f : botTime[i], x.playerTime, levels[i].parTime,
                    x.routeLength, x.gearChanges, x.bends, x.hatchClearance, x.pickupClearance,
                    x.bayHatchClearance, x.bayPickupClearance, x.spaceLength, x.tightestRadius,
                    x.movers, x.drums, x.loseZones, x.nearBayShare, x.targetVisible, x.hairpins,
                    x.turnTotal, x.weaveSwing, x.drumWarning, x.bendHazard, x.playerNearBay,
                    x.restartToBay);
                out << line;
                // Rounds to two decimals like the columns before: 0.4567 becomes 46 / 100 = 0.46.
                for (const float room : x.carBayRoom) out << "," << std::round(room * 100) / 100;
                for (const float gap : x.carSpaceLengths) out << "," << std::round(gap * 100) / 100;
                out << "\n";
            }
            // One test covers a file that didn't open and a write that failed, as the stream keeps
            // its error state. Flushing first matters, because the destructor would write the
            // remaining data without reporting an error.
            if (!out.flush()) throw std::runtime_error(csv + ": cannot write");
        }
    } catch (const std::exception& e) {
        std::cerr << "levelstats: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
