// The saved state: reads of absent or mistyped keys, persistence across a close or a process
// restart, unreadable files moved aside, and flushes that fail without writing anything.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <limits>
#include <memory>
#include <random>

#include "SaveFileFixture.h"
#include "platform/store/SavedState.h"
#include "support/TempDir.h"

namespace parkade::test {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;
using ::testing::StartsWith;

// Adds ways to put bytes or a real database where the fixture's `file` points, so that a test can
// damage the file before opening a store on it.
class SavedStateTest : public SaveFileFixture {
protected:
    // The same seed gives the same bytes on each run, so a failure can be repeated. Different
    // seeds let a test tell two garbage files apart.
    std::string randomBytes(std::size_t count, unsigned seed) {
        std::mt19937 gen(seed);
        std::string bytes(count, '\0');
        for (auto& b : bytes) b = static_cast<char>(gen() & 0xff);
        return bytes;
    }
    // A real database of several pages, closed and on disk.
    void writeRealDatabase(int keys) {
        // The store is local, so it is closed by the time the caller cuts the file. A failed
        // ASSERT here returns only from this helper, not from the calling test.
        auto store = open();
        // 300 keys of 200 characters make 60000 bytes of text, well over the 16384 the truncation
        // test asks for.
        for (int i = 0; i < keys; ++i)
            store->setString("key" + std::to_string(i), std::string(200, 'a' + i % 26));
        ASSERT_TRUE(store->flush());
    }
};

TEST_F(SavedStateTest, AbsentAndMistypedKeysReadZero) {
    auto store = open();
    EXPECT_EQ(store->getInt("LevelNbr"), 0);
    EXPECT_EQ(store->getFloat("xangle"), 0.0f);
    EXPECT_EQ(store->getString("name"), "");
    // Reading LevelNbr above must not have created it.
    EXPECT_FALSE(store->hasKey("LevelNbr"));

    store->setInt("count", 5);
    store->setFloat("ratio", 2.5f);
    store->setString("digits", "12");
    EXPECT_EQ(store->getFloat("count"), 0.0f);
    EXPECT_EQ(store->getString("count"), "");
    EXPECT_EQ(store->getInt("ratio"), 0);
    EXPECT_EQ(store->getInt("digits"), 0) << "no parsing of another type";
    EXPECT_EQ(store->getInt("Count"), 0) << "keys are case-sensitive";

    store->setFloat("count", 1.5f);  // a write of another type replaces the type
    // The earlier 5 is gone, not kept beside the float.
    EXPECT_EQ(store->getInt("count"), 0);
    EXPECT_EQ(store->getFloat("count"), 1.5f);
    // A read of the wrong type is an ordinary answer, not a fault to report.
    EXPECT_THAT(reports, IsEmpty());
}

TEST_F(SavedStateTest, ValuesSurviveClosingAndReopening) {
    const std::string longText(10000, 'z');
    {
        auto store = open();
        store->setInt("min", INT_MIN);
        store->setInt("max", INT_MAX);
        // Two keys that differ only in case must stay two rows.
        store->setInt("Cash", 120);
        store->setInt("cash", -7);
        // The floats are compared exactly after reopening, so none may lose digits on the way.
        // 1e-38f lies below the smallest normal float and would read 0 if such values were flushed
        // to zero.
        store->setFloat("xangle", 0.1f);
        store->setFloat("big", -3.5e7f);
        store->setFloat("tiny", 1e-38f);
        store->setString("empty", "");
        store->setString("spaced", "two words");
        store->setString("unicode", "\xc3\xa7\xc3\xa0 \xe6\xbc\xa2\xe5\xad\x97");
        // Pasted into the SQL text, the first quote would end the literal; the value has to travel
        // as data.
        store->setString("quoted", "'; DROP TABLE saved_state; --");
        store->setString("long", longText);
        // Both writes come before the flush, so only the last type and value may reach the file: 9
        // as an int, and 0 when read as a float.
        store->setFloat("retyped", 4.f);
        store->setInt("retyped", 9);
        ASSERT_TRUE(store->flush());
        EXPECT_EQ(store->dirtyCount(), 0u);
    }
    // The block above has closed the first store. Two stores open on one file would make this one
    // report the file as in use.
    auto store = open();
    EXPECT_EQ(store->getInt("min"), INT_MIN);
    EXPECT_EQ(store->getInt("max"), INT_MAX);
    EXPECT_EQ(store->getInt("Cash"), 120);
    EXPECT_EQ(store->getInt("cash"), -7);
    EXPECT_EQ(store->getFloat("xangle"), 0.1f);
    EXPECT_EQ(store->getFloat("big"), -3.5e7f);
    EXPECT_EQ(store->getFloat("tiny"), 1e-38f);
    // getString returns "" for an absent key too, so only hasKey shows that the empty string was
    // stored.
    EXPECT_TRUE(store->hasKey("empty"));
    EXPECT_EQ(store->getString("spaced"), "two words");
    EXPECT_EQ(store->getString("unicode"), "\xc3\xa7\xc3\xa0 \xe6\xbc\xa2\xe5\xad\x97");
    EXPECT_EQ(store->getString("quoted"), "'; DROP TABLE saved_state; --");
    EXPECT_EQ(store->getString("long"), longText);
    EXPECT_EQ(store->getInt("retyped"), 9);
    EXPECT_EQ(store->getFloat("retyped"), 0.f);
    EXPECT_EQ(store->getFloat("min"), 0.f) << "types survive the round trip";
    // Loading values does not mark them dirty.
    EXPECT_EQ(store->dirtyCount(), 0u);
    EXPECT_THAT(reports, IsEmpty());
}

TEST_F(SavedStateTest, FlushedValuesSurviveAProcessThatEndsWithoutCleanUp) {
    // No store is open at the fork, because an SQLite connection must not be carried into a child.
    // The parent opens its own only after the child has ended.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // The child has its own copy of memory, so lines added to `reports` there would never
        // reach the parent; the exit code carries the result instead.
        SavedState store(file, {});
        store.setInt("LevelNbr", 42);
        store.setString("CarName", "red");
        const bool ok = store.flush();
        store.setInt("unflushed", 1);
        _exit(ok ? 0 : 1);  // no destructors: as if the process were killed after the flush
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // WEXITSTATUS means something only if the child exited by itself rather than by a signal.
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);

    auto store = open();
    EXPECT_EQ(store->getInt("LevelNbr"), 42);
    EXPECT_EQ(store->getString("CarName"), "red");
    EXPECT_FALSE(store->hasKey("unflushed")) << "only flush() touches the disk";
    EXPECT_THAT(reports, IsEmpty());
}

// Expects that `reports` held nothing before the store was opened. The size checks also guard the
// [0] accesses below them.
void expectMovedAsideOnce(const std::vector<std::string>& reports, const TempDir& dir,
                          const std::string& original) {
    ASSERT_THAT(reports, SizeIs(1));
    const auto aside = dir.othersThan("save.db");
    ASSERT_THAT(aside, SizeIs(1));
    EXPECT_THAT(aside[0], StartsWith("save.db.unreadable-"));
    EXPECT_THAT(reports[0], HasSubstr((dir / "save.db").string()));
    EXPECT_THAT(reports[0], HasSubstr(aside[0]));
    EXPECT_EQ(readBytes(dir / aside[0]), original) << "the unreadable file is kept as it was";
}

TEST_F(SavedStateTest, ANonFiniteFloatDoesNotStopTheOtherKeysBeingSaved) {
    {
        auto store = open();
        // SQLite stores a bound NaN as NULL, which a NOT NULL column refuses. Since a flush is one
        // transaction, such a row could take `reward` down with it.
        store->setFloat("xangle", std::numeric_limits<float>::quiet_NaN());
        store->setFloat("spin", std::numeric_limits<float>::infinity());
        store->setInt("reward", 9000);
        // The length is given because construction from a plain literal would stop at the NUL and
        // store only "a".
        store->setString("nul", std::string("a\0b", 3));
        ASSERT_TRUE(store->flush());
    }
    auto store = open();
    EXPECT_EQ(store->getInt("reward"), 9000);
    EXPECT_EQ(store->getFloat("xangle"), 0.f);
    EXPECT_EQ(store->getFloat("spin"), 0.f);
    EXPECT_EQ(store->getString("nul"), std::string("a\0b", 3));
    EXPECT_THAT(reports, IsEmpty());
}

TEST_F(SavedStateTest, FileOfRandomBytesIsMovedAsideAndTheStoreStartsFresh) {
    const std::string garbage = randomBytes(8192, 1);
    writeBytes(file, garbage);
    {
        auto store = open();
        expectMovedAsideOnce(reports, dir, garbage);
        EXPECT_THAT(store->keys(), IsEmpty());
        store->setInt("LevelNbr", 3);
        ASSERT_TRUE(store->flush());
    }
    // Drops the line about the move, so the check below covers the second opening alone.
    reports.clear();
    auto store = open();
    EXPECT_EQ(store->getInt("LevelNbr"), 3);
    EXPECT_THAT(reports, IsEmpty());
    EXPECT_THAT(dir.othersThan("save.db"), SizeIs(1));
}

struct Truncation {
    const char* name;
    double keep;        // fraction of the file
    std::size_t bytes;  // or a fixed size, when not 0
};

// Joins the fixture and its helpers with the parameter that TEST_P reads through GetParam().
class TruncatedDatabaseTest : public SavedStateTest,
                              public ::testing::WithParamInterface<Truncation> {};

TEST_P(TruncatedDatabaseTest, IsMovedAsideAndTheStoreStartsFresh) {
    writeRealDatabase(300);
    const std::uintmax_t full = std::filesystem::file_size(file);
    // Also makes sure that the fixed sizes shrink the file: resize_file would pad a shorter one
    // with zeros.
    ASSERT_GT(full, 16384u) << "needs a database of several pages";
    // A nonzero `bytes` wins over `keep`. For a file of 81920 bytes, Half keeps 40960, while
    // FirstPage keeps 4096 whatever the full size.
    const auto size =
        GetParam().bytes ? GetParam().bytes : static_cast<std::uintmax_t>(full * GetParam().keep);
    std::filesystem::resize_file(file, size);
    // Taken before the store opens, since opening moves the file away.
    const std::string truncated = readBytes(file);

    auto store = open();
    expectMovedAsideOnce(reports, dir, truncated);
    EXPECT_THAT(store->keys(), IsEmpty());
    store->setInt("fresh", 1);
    EXPECT_TRUE(store->flush());
}

// 50 bytes end inside SQLite's 100-byte file header. The lambda turns `name` into the test's
// suffix, so names must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Sizes, TruncatedDatabaseTest,
                         ::testing::Values(Truncation{"Half", 0.5, 0},
                                           Truncation{"AllButTheLastPage", 0.95, 0},
                                           Truncation{"FirstPage", 0, 4096},
                                           Truncation{"MidHeader", 0, 50}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SavedStateTest, TwoUnreadableFilesInOneSecondAreBothKept) {
    const std::string first = randomBytes(4096, 2);
    const std::string second = randomBytes(4096, 3);
    writeBytes(file, first);
    // Opening alone triggers the move; the store is destroyed at once so that the next file can
    // take its place.
    open().reset();
    writeBytes(file, second);
    open().reset();
    EXPECT_THAT(reports, SizeIs(2));
    const auto aside = dir.othersThan("save.db");
    ASSERT_THAT(aside, SizeIs(2)) << "the second move must not replace the first";
    const std::string a = readBytes(dir / aside[0]), b = readBytes(dir / aside[1]);
    // Either order of the listing is accepted; what counts is that both contents are still there.
    EXPECT_TRUE((a == first && b == second) || (a == second && b == first));
}

TEST_F(SavedStateTest, FlushWritesOnlyTheDirtyKeys) {
    auto first = open();
    first->setInt("a", 1);
    first->setInt("b", 2);
    ASSERT_TRUE(first->flush());
    {
        // Another program changes b behind the store's back (a second copy of the game would
        // not be let write).
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
        // Memory still holds 2 for b, so a flush that rewrote clean keys would turn this 3 back
        // into 2.
        EXPECT_EQ(sqlite3_exec(other, "UPDATE saved_state SET value = 3 WHERE key = 'b'", nullptr,
                               nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(other);
    }
    first->setInt("a", 5);
    EXPECT_EQ(first->dirtyCount(), 1u);
    ASSERT_TRUE(first->flush());
    EXPECT_TRUE(first->flush()) << "nothing dirty is no failure";

    first.reset();
    auto reread = open();
    EXPECT_EQ(reread->getInt("a"), 5);
    EXPECT_EQ(reread->getInt("b"), 3) << "a clean key is not written again";
}

// What every failed flush must leave behind: the keys still dirty, the file as before.
class FailedFlushTest : public SavedStateTest {
protected:
    // Runs before each test of this class and leaves two known values on disk, with the store
    // closed.
    void SetUp() override {
        auto store = open();
        store->setInt("old0", 10);
        store->setInt("old1", 11);
        ASSERT_TRUE(store->flush());
    }
    // Only changes memory. The new strings total 80000 bytes, more than the growth the disk-full
    // test allows, and the two old keys are changed first and last around them.
    static void writeNewValues(SavedState& store) {
        store.setInt("old0", 100);
        for (int i = 0; i < 40; ++i)
            store.setString("new" + std::to_string(i), std::string(2000, 'n'));
        store.setInt("old1", 111);
    }
    // The 40 new keys plus old0 and old1; it must follow any change to writeNewValues.
    static constexpr std::size_t kNewValues = 42;
    // Callers must have closed their store first, or the one opened here would report the file as
    // in use. The reports are cleared because the failed flush may have left its own line.
    void expectOldValuesOnly() {
        reports.clear();
        auto store = open();
        EXPECT_EQ(store->getInt("old0"), 10);
        EXPECT_EQ(store->getInt("old1"), 11);
        EXPECT_FALSE(store->hasKey("new0"));
        EXPECT_FALSE(store->hasKey("new39"));
        EXPECT_THAT(reports, IsEmpty());
    }
};

TEST_F(FailedFlushTest, DirectoryThatCannotTakeTheJournal) {
    auto store = open();
    writeNewValues(*store);
    // SQLite puts its rollback journal at this name, and a directory there keeps it from being
    // created. It is made after the open, so only the flush meets it.
    std::filesystem::create_directory(dir / "save.db-journal");
    EXPECT_FALSE(store->flush());
    EXPECT_EQ(store->dirtyCount(), kNewValues);
    ASSERT_THAT(reports, SizeIs(1));
    EXPECT_THAT(reports[0], HasSubstr("not written"));
    EXPECT_THAT(reports[0], HasSubstr(file.string()));
    store.reset();
    std::filesystem::remove(dir / "save.db-journal");
    expectOldValuesOnly();
}

// Root writes read-only files anyway; a child process gives up that right first.
bool dropFileOverrides() {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    if (syscall(SYS_capget, &header, data) != 0) return false;
    // Capabilities are bits in 32-bit words: number 1 is bit 1 of data[0]. Only the effective set
    // is cleared, which is the one the kernel checks, and lowering it needs no privilege.
    for (const unsigned cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
        data[cap / 32].effective &= ~(1u << (cap % 32));
    return syscall(SYS_capset, &header, data) == 0;
}

TEST_F(FailedFlushTest, ReadOnlyFileAndDirectory) {
    namespace fs = std::filesystem;
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read);
    // Without write permission no journal can be created here; the execute bit stays so that the
    // file can still be reached.
    fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        if (!dropFileOverrides()) _exit(77);
        // If a file can still be created, the permissions do not bind this process and the test
        // would prove nothing. Codes from 77 up make the parent skip.
        if (std::ofstream(dir / "probe")) _exit(78);
        int lines = 0;
        SavedState store(file, [&](const std::string&) { ++lines; });
        writeNewValues(store);
        const bool flushed = store.flush();
        // The first mismatch decides the code. A failed flush with 42 dirty keys and one report
        // line gives 0.
        _exit(flushed ? 10 : store.dirtyCount() != kNewValues ? 11 : lines != 1 ? 12 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Permissions come back before any assertion on the status, so an early return cannot leave
    // the directory read-only.
    fs::permissions(dir.path(), fs::perms::owner_all);
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) >= 77) GTEST_SKIP() << "cannot run without the right to override";
    EXPECT_EQ(WEXITSTATUS(status), 0)
        << "10: the flush succeeded; 11: keys lost their dirt; 12: not one report line";
    expectOldValuesOnly();
}

TEST_F(FailedFlushTest, DiskFullHalfWayThroughTheTransaction) {
    // The child may grow no file by more than 32 KiB: the journal fits, the new pages do not, so
    // the commit fails after it has started writing the database itself.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // Growing a file past the limit raises SIGXFSZ, which kills the process by default.
        // Ignored, it lets the write fail with an error that the flush can return.
        signal(SIGXFSZ, SIG_IGN);
        SavedState store(file, {});
        writeNewValues(store);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        // The limit is an absolute size, not an allowance: a file of 8192 bytes may reach 40960.
        // Only the soft limit changes, and only in the child, so the parent can still write below.
        limit.rlim_cur = static_cast<rlim_t>(std::filesystem::file_size(file) + 32768);
        setrlimit(RLIMIT_FSIZE, &limit);
        const bool flushed = store.flush();
        _exit(flushed ? 10 : store.dirtyCount() == kNewValues ? 0 : 11);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "10: the flush succeeded; 11: keys lost their dirt";
    // Pages written before the failure must not show: the transaction counts as a whole or not at
    // all.
    expectOldValuesOnly();

    auto store = open();  // and the same writes go through once there is room
    writeNewValues(*store);
    ASSERT_TRUE(store->flush());
    EXPECT_EQ(store->getInt("old1"), 111);
}

// A store built without a file treats a flush as a success and clears the dirty count, so callers
// need no special case for it.
TEST(MemoryStoreTest, KeepsValuesForTheRunAndFlushesToNowhere) {
    SavedState store;
    store.setInt("LevelNbr", 4);
    EXPECT_EQ(store.dirtyCount(), 1u);
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(store.dirtyCount(), 0u);
    EXPECT_EQ(store.getInt("LevelNbr"), 4);
    EXPECT_TRUE(store.file().empty());
}

}  // namespace
}  // namespace parkade::test
