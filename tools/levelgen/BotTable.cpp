/*
 * Keeps the bot's measured runs as text, one row per layout, and finds them by a hash of the
 * layout's content. read loads a file and hands its text to parse, which fills the map or throws
 * at the first bad row. format writes the map back in the column order parse expects, so the two
 * must change together, along with the header. add and find both take their key from layoutHash.
 */
#include "BotTable.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <numeric>
#include <sstream>

namespace parkade::levelgen {

namespace {

// Each line starts with #, so parse skips it. The column names are written out for four cars and
// do not follow kBotCars.
constexpr const char* kHeader =
    "# the bot on every generator candidate; written by levelpool, read by levelgen\n"
    "# layout\ttime0\ttime1\ttime2\ttime3\tmargin0\tmargin1\tmargin2\tmargin3\tnear_bay"
    "\tplayer0\tplayer1\tplayer2\tplayer3\tplayer_near_bay\n";

// FNV-1a: stable across builds and platforms, unlike std::hash.
std::uint64_t fnv1a(const std::string& text) {
    // Keys already on file depend on these constants and on the xor coming before the multiply; a
    // change to either would orphan their rows.
    std::uint64_t h = 14695981039346656037ull;
    for (const unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    return h;
}

// A time, or "lost" for a car that did not win without a touch.
bool readSeconds(const std::string& field, float& out) {
    if (field == "lost") return out = -1.0f, true;
    char* end = nullptr;
    out = std::strtof(field.c_str(), &end);
    // Refuses an empty field, trailing characters as in "12.5s", negative numbers, and NaN, which
    // fails out >= 0.
    return end != field.c_str() && *end == '\0' && out >= 0;
}

bool readMetres(const std::string& field, float& out) {
    char* end = nullptr;
    out = std::strtof(field.c_str(), &end);
    return end != field.c_str() && *end == '\0' && out >= 0;
}

}  // namespace

bool BotRow::won() const {
    return std::all_of(seconds.begin(), seconds.end(), [](float s) { return s >= 0; });
}

// A lost car adds its -1 to the sum, so this is a time just when won() holds: 10, 12, 14 and -1
// would give 8.75.
float BotRow::meanSeconds() const {
    return std::accumulate(seconds.begin(), seconds.end(), 0.0f) / static_cast<float>(kBotCars);
}

float BotRow::leastMargin() const {
    return *std::min_element(margin.begin(), margin.end());
}

bool BotRow::playerWon() const {
    return std::all_of(player.begin(), player.end(), [](float s) { return s >= 0; });
}

float BotRow::playerMeanSeconds() const {
    return std::accumulate(player.begin(), player.end(), 0.0f) / static_cast<float>(kBotCars);
}

// The copy gets one fixed parTime, so levels that differ in that alone share a key. The hash runs
// over the JSON dump, so a change in how levelsToJson writes a level changes the keys too.
std::uint64_t layoutHash(const LevelDef& level) {
    LevelDef unpriced = level;
    unpriced.parTime = 1;
    return fnv1a(levelsToJson({unpriced}).dump());
}

BotTable BotTable::read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw BotTableError(file.string() + ": cannot read");
    std::stringstream text;
    text << in.rdbuf();
    return parse(text.str(), file.string());
}

BotTable BotTable::parse(const std::string& text, const std::string& fileName) {
    BotTable table;
    std::istringstream in(text);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.empty() || line[0] == '#') continue;
        const auto fail = [&](const std::string& why) {
            throw BotTableError(fileName + ":" + std::to_string(number) + ": " + why);
        };
        std::istringstream fields(line);
        std::string key, field;
        fields >> key;
        char* end = nullptr;
        // strtoull stops at the first character it cannot use, so *end shows whether the whole key
        // was read; the length check refuses a key without its leading zeros.
        const std::uint64_t hash = std::strtoull(key.c_str(), &end, 16);
        if (key.size() != 16 || *end != '\0') fail("expected a 16-digit hex layout hash");
        BotRow row;
        for (int car = 0; car < kBotCars; ++car)
            if (!(fields >> field) ||
                !readSeconds(field, row.seconds[static_cast<std::size_t>(car)]))
                fail("time " + std::to_string(car) + ": expected seconds or \"lost\"");
        for (int car = 0; car < kBotCars; ++car)
            if (!(fields >> field) || !readMetres(field, row.margin[static_cast<std::size_t>(car)]))
                fail("margin " + std::to_string(car) + ": expected metres");
        if (!(fields >> field) || !readMetres(field, row.nearBay) || row.nearBay > 1)
            fail("near_bay: expected a share from 0 to 1");
        for (int car = 0; car < kBotCars; ++car)
            if (!(fields >> field) ||
                !readSeconds(field, row.player[static_cast<std::size_t>(car)]))
                fail("player " + std::to_string(car) + ": expected seconds or \"lost\"");
        if (!(fields >> field) || !readMetres(field, row.playerNearBay) || row.playerNearBay > 1)
            fail("player_near_bay: expected a share from 0 to 1");
        if (fields >> field) fail("more than " + std::to_string(3 + 3 * kBotCars) + " fields");
        // emplace leaves an existing row alone and reports it, which makes a repeated layout an
        // error here, while add replaces the row.
        if (!table.rows_.emplace(hash, row).second) fail("layout " + key + " twice");
    }
    return table;
}

std::string BotTable::format() const {
    std::string out = kHeader;
    char cell[32];
    // The map is ordered by hash, so the same rows give the same text whatever order they were
    // added in.
    for (const auto& [hash, row] : rows_) {
        // Padded to 16 digits because parse refuses a shorter key.
        std::snprintf(cell, sizeof cell, "%016" PRIx64, hash);
        out += cell;
        for (const float s : row.seconds) {
            if (s < 0)
                out += "\tlost";
            else
                std::snprintf(cell, sizeof cell, "\t%.2f", s), out += cell;
        }
        for (const float m : row.margin) std::snprintf(cell, sizeof cell, "\t%.3f", m), out += cell;
        std::snprintf(cell, sizeof cell, "\t%.3f", row.nearBay);
        out += cell;
        for (const float s : row.player) {
            if (s < 0)
                out += "\tlost";
            else
                std::snprintf(cell, sizeof cell, "\t%.2f", s), out += cell;
        }
        std::snprintf(cell, sizeof cell, "\t%.3f", row.playerNearBay);
        out += cell;
        out += "\n";
    }
    return out;
}

void BotTable::add(const LevelDef& level, const BotRow& row) {
    rows_[layoutHash(level)] = row;
}

std::optional<BotRow> BotTable::find(const LevelDef& level) const {
    const auto it = rows_.find(layoutHash(level));
    if (it == rows_.end()) return std::nullopt;
    return it->second;
}

}  // namespace parkade::levelgen
