// The layering of src/: each folder includes only the folders its row of the table in
// docs/architecture.md names, game-side folders see no third-party library that the platform
// layer wraps, platform folders see no game code, folders include one another without a circle,
// and libraries are included as system headers. A small tree with each fault shows the checks
// bite.
#include <gtest/gtest.h>

#include <fstream>

#include "SourceLayers.h"
#include "support/TempDir.h"

namespace parkade::test {
namespace {

// Ends each entry with a newline, so an empty list joins to "" and a failed comparison prints the
// findings themselves, not just how many there were.
std::string joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& l : lines) all += l + "\n";
    return all;
}

TEST(Layering, TheGameSourcesKeepTheirLayers) {
    const SourceLayers src = SourceLayers::read(PARKADE_SOURCE_DIR "/src");
    // The checks pass on an empty tree, so first make sure that folders were read. The two names
    // cover both shapes of folder: one path part for the game side, two under platform/.
    ASSERT_TRUE(src.byFolder.count("game") && src.byFolder.count("platform/core"));
    const AllowedIncludes allowed =
        AllowedIncludes::read(PARKADE_SOURCE_DIR "/docs/architecture.md");
    // Problems in the table come first, because a row that could not be read is left out and would
    // show up below as a folder without a row.
    EXPECT_EQ(joined(allowed.problems), "");
    ASSERT_TRUE(allowed.byFolder.count("game"));
    EXPECT_EQ(joined(src.againstTable(allowed)), "");
    EXPECT_EQ(joined(src.thirdPartyInGameCode()), "");
    EXPECT_EQ(joined(src.gameCodeInPlatform()), "");
    EXPECT_EQ(joined(src.thirdPartyInQuotes()), "");
    EXPECT_EQ(joined(src.standInsInGameCode()), "");
    EXPECT_EQ(joined(src.cycles()), "");
}

TEST(Layering, EachFaultIsFound) {
    TempDir dir("parkade-layers");
    auto write = [&](const std::string& rel, const std::string& text) {
        // An output stream does not create missing folders. The stream is a temporary, so each
        // file is closed and complete before the tree is read.
        std::filesystem::create_directories((dir.path() / rel).parent_path());
        std::ofstream(dir.path() / rel) << text;
    };
    write("platform/core/Engine.h", "#include <vector>\n#include \"game/Flags.h\"\n");
    write("game/Flags.h", "#include <SDL.h>\n#include \"menus/Menu.h\"\n");
    write("app/Page.cpp", "#include <emscripten/emscripten.h>\n");
    // Closes the circle with game/Flags.h, and quotes a library whose first path part is no folder
    // of this tree.
    write("menus/Menu.h", "#include \"game/Flags.h\"\n#include \"nlohmann/json.hpp\"\n");
    write("ads/Ads.cpp",
          "#include \"platform/services/PrimeAds.h\"\n"
          "#include \"platform/services/PrimeNetwork.h\"\n");
    // The same header that is reported for ads raises nothing here, as app is exempt from that
    // check.
    write("app/Wiring.cpp", "#include \"platform/services/PrimeNetwork.h\"\n");
    // Even an empty file makes its folder known. Without platform/services in the tree, the quoted
    // includes above would be reported as not ours.
    write("platform/services/PrimeAds.h", "");
    write("platform/services/PrimeNetwork.h", "");
    const SourceLayers tree = SourceLayers::read(dir.path());
    EXPECT_EQ(joined(tree.thirdPartyInGameCode()),
              "app/Page.cpp:1: emscripten/emscripten.h belongs behind the platform layer\n"
              "game/Flags.h:1: SDL.h belongs behind the platform layer\n");
    EXPECT_EQ(joined(tree.gameCodeInPlatform()),
              "platform/core/Engine.h:2: platform code includes game/Flags.h\n");
    EXPECT_EQ(joined(tree.thirdPartyInQuotes()),
              "menus/Menu.h:2: \"nlohmann/json.hpp\" is not ours: include it as "
              "<nlohmann/json.hpp>\n");
    EXPECT_EQ(joined(tree.standInsInGameCode()),
              "ads/Ads.cpp:2: platform/services/PrimeNetwork.h is a stand-in's; game code sees "
              "the ad networks' game view\n");
    const auto cycles = tree.cycles();
    // platform/core leads into the circle but nothing leads back to it, so game and menus form the
    // only one.
    ASSERT_EQ(cycles.size(), 1u);
    EXPECT_NE(cycles[0].find("game -> menus"), std::string::npos) << cycles[0];

    // Level play may not reach up into the menus, nor the wiring into the ads; `ads` has no row.
    const AllowedIncludes allowed = AllowedIncludes::parse(
        "## Which folders each folder may include\n\n"
        "| folder | may include |\n"
        "|---|---|\n"
        "| `platform/core` | none |\n"
        "| `platform/services` | `platform/core` |\n"
        "| `game` | `platform/core` |\n"
        "| `menus` | `game` |\n"
        "| `app` | `platform/services` |\n",
        "architecture.md");
    EXPECT_EQ(joined(allowed.problems), "");
    // ads has two includes but gives one line, since a folder without a row is reported once and
    // its includes are not looked at.
    EXPECT_EQ(joined(tree.againstTable(allowed)),
              "ads: has no row in the table of allowed includes\n"
              "game/Flags.h:2: game may not include menus/Menu.h (its row allows platform/core)\n"
              "platform/core/Engine.h:2: platform/core may not include game/Flags.h (its row "
              "allows none)\n");
}

TEST(Layering, ATableThatCannotBeReadSaysWhereAndWhy) {
    const std::pair<const char*, const char*> cases[] = {
        {"# Architecture\n\nNo table here.\n",
         "doc.md:0: no table under \"## Which folders each folder may include\"\n"},
        {"## Which folders each folder may include\n"
         "| folder | may include |\n"
         "|---|---|\n"
         "| `game` | `menus` |\n"
         "| `game` | none |\n"
         "| `ads` | |\n"
         "| no name | none |\n",
         "doc.md:5: `game` has a row already, at line 4\n"
         "doc.md:6: `ads` may include nothing: say none\n"
         "doc.md:7: a row's first cell names no folder in `...`\n"
         "doc.md:4: `game` may include `menus`, which has no row\n"},
        // Rows after the table's end, or under another heading, are not the table's.
        {"## Which folders each folder may include\n"
         "| folder | may include |\n"
         "| `game` | none |\n"
         "\n"
         "| `stray` | `elsewhere` |\n"
         "## Next\n"
         "| `also` | `elsewhere` |\n",
         ""},
    };
    // The text itself is the failure message, to tell which table went wrong.
    for (const auto& [text, problems] : cases) {
        EXPECT_EQ(joined(AllowedIncludes::parse(text, "doc.md").problems), problems) << text;
    }
}

}  // namespace
}  // namespace parkade::test
