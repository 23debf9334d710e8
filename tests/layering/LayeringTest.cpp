// The layering of src/: game-side folders see no third-party library that the platform layer
// wraps, platform folders see no game code, folders include one another without a circle, and
// libraries are included as system headers. A small tree with each fault shows the checks bite.
#include <gtest/gtest.h>

#include <fstream>

#include "SourceLayers.h"
#include "support/TempDir.h"

namespace parkade::test {
namespace {

// Ends each breach with a newline, so an empty list gives "" and a failed comparison prints the
// breaches themselves.
std::string joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& l : lines) all += l + "\n";
    return all;
}

TEST(Layering, TheGameSourcesKeepTheirLayers) {
    const SourceLayers src = SourceLayers::read(PARKADE_SOURCE_DIR "/src");
    // Guards against an empty pass: a tree with nothing in it breaks no rule either, so the lists
    // below would all come back empty.
    ASSERT_TRUE(src.byFolder.count("game") && src.byFolder.count("platform/core"));
    EXPECT_EQ(joined(src.thirdPartyInGameCode()), "");
    EXPECT_EQ(joined(src.gameCodeInPlatform()), "");
    EXPECT_EQ(joined(src.thirdPartyInQuotes()), "");
    EXPECT_EQ(joined(src.standInsInGameCode()), "");
    EXPECT_EQ(joined(src.cycles()), "");
}

TEST(Layering, EachFaultIsFound) {
    TempDir dir("parkade-layers");
    // An ofstream does not create missing directories, so the parents are made first. The
    // temporary stream closes at the end of its statement, which puts the text on disk before the
    // tree is read.
    auto write = [&](const std::string& rel, const std::string& text) {
        std::filesystem::create_directories((dir.path() / rel).parent_path());
        std::ofstream(dir.path() / rel) << text;
    };
    write("platform/core/Engine.h", "#include <vector>\n#include \"game/Flags.h\"\n");
    write("game/Flags.h", "#include <SDL.h>\n#include \"menus/Menu.h\"\n");
    write("app/Page.cpp", "#include <emscripten/emscripten.h>\n");
    write("menus/Menu.h", "#include \"game/Flags.h\"\n#include \"nlohmann/json.hpp\"\n");
    write("ads/Ads.cpp",
          "#include \"platform/services/PrimeAds.h\"\n"
          "#include \"platform/services/PrimeNetwork.h\"\n");
    write("app/Wiring.cpp", "#include \"platform/services/PrimeNetwork.h\"\n");
    // Even empty, these two files make platform/services a folder of the tree; without them the
    // three quoted includes of it above would be reported as not ours.
    write("platform/services/PrimeAds.h", "");
    write("platform/services/PrimeNetwork.h", "");
    const SourceLayers tree = SourceLayers::read(dir.path());
    // app comes before game because the folders sit in a sorted map, whatever order the files were
    // written in.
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
    // The walk enters at game, goes to menus and meets game again, giving "game -> menus -> game"
    // once. platform/core includes game too, but nothing leads back to it.
    ASSERT_EQ(cycles.size(), 1u);
    EXPECT_NE(cycles[0].find("game -> menus"), std::string::npos) << cycles[0];
}

}  // namespace
}  // namespace parkade::test
