// What the store creates for the player only its owner may read, under the usual umask;
// folders and files that were there before keep their modes.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "SaveFileFixture.h"
#include "platform/store/PrivateFiles.h"

namespace parkade::test {
namespace {

namespace fs = std::filesystem;

// The mask drops the file type bits and keeps the permissions, so a regular file with st_mode
// 0100600 gives 0600. If stat fails, the zeroed struct gives 0.
unsigned modeOf(const fs::path& p) {
    struct stat st {};
    EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
    return st.st_mode & 07777;
}

class PrivateFilesTest : public SaveFileFixture {
protected:
    // The umask belongs to the whole process, so the destructor puts the old one back. Under 022 a
    // plain 0777 or 0666 request would give 0755 or 0644, so the tighter modes expected below
    // cannot come from the umask.
    PrivateFilesTest() : oldMask_(::umask(022)) {}
    ~PrivateFilesTest() override { ::umask(oldMask_); }

private:
    mode_t oldMask_;
};

TEST_F(PrivateFilesTest, AFreshStoreMakesItsFoldersAndFileForItsOwnerOnly) {
    // Two folder levels are missing, and both must come out private, not just the last.
    file = dir / "share" / "parkade" / "save.db";
    auto store = open();
    store->setInt("LevelNbr", 3);
    ASSERT_TRUE(store->flush());
    EXPECT_EQ(modeOf(dir / "share"), 0700u);
    EXPECT_EQ(modeOf(dir / "share" / "parkade"), 0700u);
    EXPECT_EQ(modeOf(file), 0600u);
    store.reset();
    EXPECT_EQ(open()->getInt("LevelNbr"), 3) << "an empty 0600 file starts a working database";
}

TEST_F(PrivateFilesTest, WhatWasThereKeepsItsMode) {
    fs::create_directories(dir / "parkade");
    fs::permissions(dir / "parkade", fs::perms(0755));
    file = dir / "parkade" / "save.db";
    {
        auto store = open();
        store->setInt("LevelNbr", 1);
        ASSERT_TRUE(store->flush());
    }
    // Loosened after the first store made the file, so the check shows that reopening and saving
    // leave an existing mode alone.
    fs::permissions(file, fs::perms(0644));
    auto store = open();
    store->setInt("LevelNbr", 2);
    ASSERT_TRUE(store->flush());
    EXPECT_EQ(modeOf(dir / "parkade"), 0755u);
    EXPECT_EQ(modeOf(file), 0644u);
}

TEST_F(PrivateFilesTest, ADamagedFileIsReplacedByAPrivateOne) {
    // These bytes are no SQLite database, so the store has to start afresh. The 0644 set next
    // makes sure that the final 0600 was not simply inherited.
    writeBytes(file, std::string(4096, 'x'));
    fs::permissions(file, fs::perms(0644));
    auto store = open();
    store->setInt("LevelNbr", 5);
    ASSERT_TRUE(store->flush());
    EXPECT_EQ(modeOf(file), 0600u) << "the fresh file is the game's own";
}

TEST_F(PrivateFilesTest, AFolderThatCannotBeMadeSaysWhy) {
    // A regular file cannot be a parent folder, so creating "sub" beneath it must fail with an
    // error code.
    writeBytes(dir / "plain", "x");
    std::error_code ec;
    EXPECT_FALSE(store::createPrivateDirectories(dir / "plain" / "sub", ec));
    EXPECT_TRUE(ec);
    EXPECT_TRUE(store::createPrivateDirectories(dir / "a" / "b", ec)) << ec.message();
    EXPECT_TRUE(store::createPrivateDirectories(dir / "a" / "b", ec)) << "already there";
}

}  // namespace
}  // namespace parkade::test
