// The bot's table: rows found by the layout they were measured on, never by a stale one, and bad
// rows refused with the file and line.
#include <gtest/gtest.h>

#include "BotTable.h"

namespace parkade::levelgen {
namespace {

// For length 30 the car starts at z -15, the target is at z 15, the route ends a metre short at 14
// and the ground is 50 long. The cone stands 3 m to the side, its centre at half its height.
LevelDef straightLevel(float length) {
    LevelDef l;
    l.groundWidth = 30;
    l.groundLength = length + 20;
    l.start = {0, -length * 0.5f, 0};
    l.target = {{0, 0.3f, length * 0.5f}, {3, 0.6f, 0.5f}, 0};
    l.route = {{0, -length * 0.5f, false}, {0, length * 0.5f - 1, false}};
    LevelObstacle cone;
    cone.shape = ObstacleShape::Cone;
    cone.kind = ObstacleKind::Cone;
    cone.size = {0.45f, 0.75f, 0.45f};
    cone.position = {3, 0.375f, 0};
    l.obstacles = {cone};
    l.parTime = 20;
    return l;
}

BotRow row(float seconds, float margin) {
    BotRow r;
    r.seconds = {seconds, seconds + 1, seconds + 2, seconds + 3};
    r.margin = {margin, margin + 0.1f, margin + 0.2f, margin + 0.3f};
    r.nearBay = 0.25f;
    r.player = {seconds * 0.5f, seconds * 0.5f, seconds * 0.5f + 2, seconds * 0.5f + 2};
    r.playerNearBay = 0.5f;
    return r;
}

TEST(BotTable, FindsARowOnlyForTheLayoutItWasMeasuredOn) {
    const LevelDef a = straightLevel(30), b = straightLevel(40);
    BotTable written;
    written.add(a, row(20, 0.4f));
    written.add(b, row(30, 0.8f));
    const BotTable table = BotTable::parse(written.format(), "pool.tsv");
    ASSERT_TRUE(table.find(a));
    EXPECT_FLOAT_EQ(table.find(a)->meanSeconds(), 21.5f);
    EXPECT_FLOAT_EQ(table.find(a)->leastMargin(), 0.4f);
    EXPECT_FLOAT_EQ(table.find(a)->nearBay, 0.25f);
    EXPECT_FLOAT_EQ(table.find(a)->playerMeanSeconds(), 11.0f);
    EXPECT_FLOAT_EQ(table.find(a)->playerNearBay, 0.5f);
    EXPECT_FLOAT_EQ(table.find(b)->meanSeconds(), 31.5f);
    // The par is made from the row: another par is the same layout.
    LevelDef priced = a;
    priced.parTime = 45;
    EXPECT_TRUE(table.find(priced));
    // Any change the bot would drive differently makes the row stale: it is not used.
    LevelDef moved = a;
    moved.obstacles[0].position.x += 0.05f;
    LevelDef longer = a;
    longer.route.back().z += 0.5f;
    LevelDef gate = a;
    gate.movers.push_back({{4, 1, 1}, {-6, 0.5f, 0}, {0, 0.5f, 0}, 0, 9});
    for (const LevelDef& stale : {moved, longer, gate}) EXPECT_FALSE(table.find(stale));
    // A car that did not win is kept as such.
    BotRow lost = row(20, 0.4f);
    lost.seconds[2] = -1;
    written.add(a, lost);
    EXPECT_FALSE(BotTable::parse(written.format(), "pool.tsv").find(a)->won());
    // And a car the player-pace driver did not win in three tries.
    BotRow tried = row(20, 0.4f);
    tried.player[1] = -1;
    written.add(a, tried);
    const BotRow read = *BotTable::parse(written.format(), "pool.tsv").find(a);
    EXPECT_TRUE(read.won());
    EXPECT_FALSE(read.playerWon());
}

TEST(BotTable, RefusesABadRowNamingFileAndLine) {
    // near_bay, the player's times, its near-bay share
    const std::string tail = "\t0.2\t10\t11\t12\t13\t0.6";
    const std::string good =
        "00000000000000ab\t20.00\t21.00\t22.00\t23.00\t0.4\t0.5\t0.6\t0.7" + tail + "\n";
    const struct {
        std::string row, says;
    } cases[] = {
        {"00ab\t20\t21\t22\t23\t0.4\t0.5\t0.6\t0.7" + tail, "pool.tsv:3: expected a 16-digit"},
        {"00000000000000zz\t20\t21\t22\t23\t0.4\t0.5\t0.6\t0.7" + tail, "pool.tsv:3: expected a"},
        {"00000000000000cd\t20\tfast\t22\t23\t0.4\t0.5\t0.6\t0.7" + tail, "pool.tsv:3: time 1:"},
        {"00000000000000cd\t20\t21\t22\t23\t0.4\t0.5\t-0.6\t0.7" + tail, "pool.tsv:3: margin 2:"},
        {"00000000000000cd\t20\t21\t22\t23\t0.4\t0.5\t0.6", "pool.tsv:3: margin 3:"},
        {"00000000000000cd\t20\t21\t22\t23\t0.4\t0.5\t0.6\t0.7", "pool.tsv:3: near_bay:"},
        {"00000000000000cd\t20\t21\t22\t23\t0.4\t0.5\t0.6\t0.7\t1.5", "pool.tsv:3: near_bay:"},
        // A table from before the player-pace driver: levelpool writes it anew.
        {"00000000000000cd\t20\t21\t22\t23\t0.4\t0.5\t0.6\t0.7\t0.2", "pool.tsv:3: player 0:"},
        {"00000000000000cd\t20\t21\t22\t23\t0.4\t0.5\t0.6\t0.7\t0.2\t10\tslow\t12\t13",
         "pool.tsv:3: player 1:"},
        // One from before the player's near-bay share.
        {"00000000000000cd\t20\t21\t22\t23\t0.4\t0.5\t0.6\t0.7\t0.2\t10\t11\t12\t13",
         "pool.tsv:3: player_near_bay:"},
        {"00000000000000cd\t20\t21\t22\t23\t0.4\t0.5\t0.6\t0.7\t0.2\t10\t11\t12\t13\t2",
         "pool.tsv:3: player_near_bay:"},
        {"00000000000000cd\t20\t21\t22\t23\t0.4\t0.5\t0.6\t0.7" + tail + "\t9",
         "pool.tsv:3: more than 15"},
        {good.substr(0, good.size() - 1), "pool.tsv:3: layout 00000000000000ab twice"},
    };
    for (const auto& c : cases) {
        try {
            BotTable::parse("# header\n" + good + c.row + "\n", "pool.tsv");
            ADD_FAILURE() << c.row << " was taken";
        } catch (const BotTableError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(c.says, 0), 0u) << e.what();
        }
    }
    EXPECT_THROW(BotTable::read("/nonexistent/pool.tsv"), BotTableError);
}

}  // namespace
}  // namespace parkade::levelgen
