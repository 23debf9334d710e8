// Where the game finds its own data: next to an installed binary, or the source tree's for a
// binary in its build tree; a stray binary gets nothing rather than some other checkout's data.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "app/GameDataLocation.h"
#include "support/TempDir.h"

namespace parkade {
namespace {

namespace fs = std::filesystem;

class GameDataLocationTest : public ::testing::Test {
protected:
    void file(const fs::path& rel) {
        fs::create_directories((root / rel).parent_path());
        std::ofstream(root / rel) << "x";
    }
    std::optional<fs::path> find(const fs::path& exe) const {
        return GameDataLocation{root / exe, root / "build", root / "src/data", "../share/parkade"}
            .find();
    }
    test::TempDir tmp{"parkade-data"};
    const fs::path& root = tmp.path();
};

TEST_F(GameDataLocationTest, InstalledDataNextToTheBinaryWins) {
    file("prefix/bin/parkade");
    file("prefix/share/parkade/levels/levels.json");
    EXPECT_EQ(find("prefix/bin/parkade"), root / "prefix/share/parkade");
}

TEST_F(GameDataLocationTest, BuildTreeBinaryUsesTheSourceData) {
    file("build/parkade");
    file("build/tests/app/app_tests");
    EXPECT_EQ(find("build/parkade"), root / "src/data");
    EXPECT_EQ(find("build/tests/app/app_tests"), root / "src/data");
}

TEST_F(GameDataLocationTest, StrayBinaryOrHalfInstalledDataFindsNothing) {
    file("elsewhere/parkade");
    EXPECT_EQ(find("elsewhere/parkade"), std::nullopt);
    // A prefix whose level file is missing is not game data.
    file("prefix/bin/parkade");
    file("prefix/share/parkade/config/parkade.json");
    EXPECT_EQ(find("prefix/bin/parkade"), std::nullopt);
    // A sibling folder whose name starts like the build tree's is not inside it.
    file("build-old/parkade");
    EXPECT_EQ(find("build-old/parkade"), std::nullopt);
}

}  // namespace
}  // namespace parkade
