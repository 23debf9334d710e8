#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>

#include "game/LevelData.h"
#include "gamestate/Cars.h"

namespace parkade::levelgen {

// The bot drives every one of the player's cars.
inline constexpr int kBotCars = kCarCount;

// How the bot did on one layout with every car: its time and its margin, the nearest its car's
// body came to anything solid; and the time of the player-pace driver (PlayerPace), which has
// three tries.
struct BotRow {
    std::array<float, kBotCars> seconds{};  // < 0: that car did not win without a touch
    std::array<float, kBotCars> margin{};   // m
    float nearBay = 0;  // share of the time spent within 15 m of the target, mean of the cars
    std::array<float, kBotCars> player{};  // s of the try that won; < 0: no try of three did
    float playerNearBay = 0;               // the same share for the player-pace driver's last tries
    bool won() const;
    float meanSeconds() const;
    float leastMargin() const;
    bool playerWon() const;
    float playerMeanSeconds() const;
};

struct BotTableError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A content hash of a layout as the level file writes it, but for the par time (which is made
// from the row): any change to what the bot drives gives another key, so a row measured on an
// older layout is never used.
std::uint64_t layoutHash(const LevelDef& level);

// The bot's measured runs on the generator's candidates (data/levels/pool-bot.tsv, written by
// levelpool), one row per layout, keyed by layoutHash.
class BotTable {
public:
    // Throws BotTableError naming the file and line of the first bad row.
    static BotTable read(const std::filesystem::path& file);
    static BotTable parse(const std::string& text, const std::string& fileName);
    std::string format() const;

    void add(const LevelDef& level, const BotRow& row);
    // The row for this exact layout, if it was measured.
    std::optional<BotRow> find(const LevelDef& level) const;
    std::size_t size() const { return rows_.size(); }

private:
    std::map<std::uint64_t, BotRow> rows_;
};

}  // namespace parkade::levelgen
