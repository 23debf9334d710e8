// The selector's listing is read once and again only when the directory's entries change.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "fileselector/DirectoryListing.h"
#include "support/TempDir.h"

namespace parkade::test {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

// Dates the directory's last change back a minute, as a directory a player opens long after it
// was filled: a change made now then gives it a stamp of its own.
void settle(const fs::path& dir) {
    fs::last_write_time(dir, fs::last_write_time(dir) - std::chrono::minutes(1));
}

TEST(DirectoryListing, IsReadOnceUntilAnEntryIsAddedRemovedOrRenamed) {
    TempDir dir;
    writeBytes(dir / "a.mp3", "");
    writeBytes(dir / "notes.txt", "");
    fs::create_directory(dir / "albums");
    settle(dir.path());
    const std::string path = dir.path().string();

    DirectoryListing listing;
    EXPECT_TRUE(listing.update(path, ".mp3"));
    EXPECT_THAT(listing.fileNames(), ElementsAre("a.mp3"));
    EXPECT_THAT(listing.directoryNames(), ElementsAre("albums"));
    EXPECT_THAT(listing.directoryPaths(), ElementsAre((dir / "albums").string()));
    for (int pass = 0; pass < 100; ++pass) EXPECT_FALSE(listing.update(path, ".mp3"));
    writeBytes(dir / "a.mp3", "written in place");  // not a change of the listing
    EXPECT_FALSE(listing.update(path, ".mp3"));
    EXPECT_EQ(listing.reads(), 1u);

    const struct {
        const char* what;
        std::function<void()> change;
        std::vector<std::string> files;
    } changes[] = {
        {"added", [&] { writeBytes(dir / "b.mp3", ""); }, {"a.mp3", "b.mp3"}},
        {"renamed", [&] { fs::rename(dir / "b.mp3", dir / "c.mp3"); }, {"a.mp3", "c.mp3"}},
        {"removed", [&] { fs::remove(dir / "a.mp3"); }, {"c.mp3"}},
    };
    for (const auto& c : changes) {
        c.change();
        // Just after a change the listing may share its stamp with one more: it is read on
        // every pass until the change is a clock tick old.
        EXPECT_TRUE(listing.update(path, ".mp3")) << c.what;
        EXPECT_THAT(listing.fileNames(), testing::UnorderedElementsAreArray(c.files)) << c.what;
        settle(dir.path());
        listing.update(path, ".mp3");
        const auto reads = listing.reads();
        EXPECT_FALSE(listing.update(path, ".mp3")) << c.what;
        EXPECT_EQ(listing.reads(), reads) << c.what;
    }
}

TEST(DirectoryListing, AnotherDirectoryOrExtensionIsReadAtOnce) {
    TempDir dir;
    fs::create_directories(dir / "albums" / "live");
    writeBytes(dir / "a.mp3", "");
    writeBytes(dir / "a.wav", "");
    writeBytes(dir / "albums" / "encore.mp3", "");
    for (const auto& d : {dir.path(), dir / "albums"}) settle(d);

    DirectoryListing listing;
    listing.update(dir.path().string(), ".mp3");
    EXPECT_TRUE(listing.update(dir.path().string(), ".wav"));
    EXPECT_THAT(listing.fileNames(), ElementsAre("a.wav"));
    EXPECT_TRUE(listing.update((dir / "albums").string(), ".mp3"));
    EXPECT_THAT(listing.fileNames(), ElementsAre("encore.mp3"));
    EXPECT_THAT(listing.directoryNames(), ElementsAre("live"));
    // A path that is a file lists the directory that holds it.
    EXPECT_TRUE(listing.update((dir / "a.mp3").string(), ".mp3"));
    EXPECT_THAT(listing.fileNames(), ElementsAre("a.mp3"));
    EXPECT_THAT(listing.directoryNames(), UnorderedElementsAre("albums"));
}

TEST(DirectoryListing, AVanishedDirectoryListsNothing) {
    TempDir dir;
    fs::create_directories(dir / "gone" / "sub");
    settle(dir / "gone");
    DirectoryListing listing;
    listing.update((dir / "gone").string(), ".*");
    EXPECT_THAT(listing.directoryNames(), ElementsAre("sub"));
    fs::remove_all(dir / "gone");
    EXPECT_TRUE(listing.update((dir / "gone").string(), ".*"));
    EXPECT_THAT(listing.directoryNames(), IsEmpty());
    EXPECT_THAT(listing.fileNames(), IsEmpty());
}

}  // namespace
}  // namespace parkade::test
