// Faults that are not the player's: rows of the wrong shape, a file another program holds, a
// file damaged while the game runs. None of them may lose progress or reset a healthy file.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <memory>

#include "SaveFileFixture.h"
#include "platform/store/SavedState.h"
#include "support/TempDir.h"

namespace parkade::test {
namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;
using ::testing::StartsWith;

// A second connection to the file, as another program would hold it.
class Connection {
public:
    explicit Connection(const std::filesystem::path& file) { sqlite3_open(file.c_str(), &db_); }
    ~Connection() { sqlite3_close(db_); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    int exec(const std::string& sql) {
        return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
    }

private:
    sqlite3* db_ = nullptr;
};

// Another process that takes the file's exclusive lock and holds it for `ms`; returns once it
// holds it (its exit code says whether it got it), or -1 when it could not be started.
pid_t lockInAnotherProcess(const std::filesystem::path& file, int ms) {
    int ready[2];
    if (pipe(ready) != 0) return -1;
    const pid_t child = fork();
    if (child == 0) {
        Connection other(file);
        const bool locked = other.exec("BEGIN EXCLUSIVE") == SQLITE_OK;
        (void)!write(ready[1], "x", 1);
        usleep(static_cast<useconds_t>(ms) * 1000);
        other.exec("COMMIT");
        _exit(locked ? 0 : 1);
    }
    char byte;
    const bool started = child != -1 && read(ready[0], &byte, 1) == 1;
    close(ready[0]);
    close(ready[1]);
    return started ? child : -1;
}

class StoreDamageTest : public SaveFileFixture {
protected:
    void writeProgress() {
        auto store = open();
        store->setInt("LevelNbr", 40);
        store->setInt("reward", 90000);
        ASSERT_TRUE(store->flush());
    }
};

TEST_F(StoreDamageTest, RowsOfTheWrongShapeReadAsAbsentAndNameTheirKey) {
    {
        // A file some other tool wrote, without the NOT NULL and types the game keeps.
        Connection c(file);
        ASSERT_EQ(c.exec("CREATE TABLE saved_state (key TEXT PRIMARY KEY, type, value);"
                         "INSERT INTO saved_state VALUES (NULL, 0, 5);"
                         "INSERT INTO saved_state VALUES (x'07', 0, 5);"
                         "INSERT INTO saved_state VALUES ('good', 0, 12);"
                         "INSERT INTO saved_state VALUES ('textType', 'int', 3);"
                         "INSERT INTO saved_state VALUES ('noType', NULL, 3);"
                         "INSERT INTO saved_state VALUES ('badType', 9, 3);"
                         "INSERT INTO saved_state VALUES ('intAsText', 0, 'five');"
                         "INSERT INTO saved_state VALUES ('intTooBig', 0, 5000000000);"
                         "INSERT INTO saved_state VALUES ('intNull', 0, NULL);"
                         "INSERT INTO saved_state VALUES ('floatTooBig', 1, 1e300);"
                         "INSERT INTO saved_state VALUES ('floatAsText', 1, '2.5');"
                         "INSERT INTO saved_state VALUES ('stringAsBlob', 2, x'0102');"
                         "INSERT INTO saved_state VALUES ('stringNull', 2, NULL);"
                         "INSERT INTO saved_state VALUES ('ratio', 1, 3);"),
                  SQLITE_OK);
    }
    auto store = open();
    EXPECT_EQ(store->getInt("good"), 12);
    EXPECT_EQ(store->getFloat("ratio"), 3.0f) << "a whole number is a fine float";
    for (const char* key : {"textType", "noType", "badType", "intAsText", "intTooBig", "intNull",
                            "floatTooBig", "floatAsText", "stringAsBlob", "stringNull"}) {
        EXPECT_FALSE(store->hasKey(key)) << key;
        EXPECT_THAT(reports, testing::Contains(AllOf(HasSubstr(file.string()),
                                                     HasSubstr(std::string("\"") + key + "\""))))
            << key;
    }
    EXPECT_THAT(reports, SizeIs(12)) << "one line per bad row, two of them without a key";
    EXPECT_THAT(dir.othersThan("save.db"), IsEmpty()) << "bad rows are no reason to set aside";
    EXPECT_TRUE(store->persistent());

    store->setInt("intAsText", 4);  // a good write replaces the bad row
    ASSERT_TRUE(store->flush());
    reports.clear();
    EXPECT_EQ(open()->getInt("intAsText"), 4);
}

TEST_F(StoreDamageTest, FileLockedByAnotherProgramIsNeverResetAndNeverWritten) {
    writeProgress();
    const std::string before = readBytes(file);
    Connection other(file);
    ASSERT_EQ(other.exec("BEGIN EXCLUSIVE"), SQLITE_OK);

    auto store = open();
    ASSERT_THAT(reports, SizeIs(1));
    EXPECT_THAT(reports[0], AllOf(HasSubstr(file.string()), HasSubstr("in use")));
    EXPECT_FALSE(store->persistent());
    EXPECT_THAT(store->notice(), HasSubstr("cannot be saved"));
    store->setInt("reward", 1);
    EXPECT_TRUE(store->flush());

    ASSERT_EQ(other.exec("COMMIT"), SQLITE_OK);
    store.reset();
    EXPECT_THAT(dir.othersThan("save.db"), IsEmpty()) << "a busy file is not damaged";
    EXPECT_EQ(readBytes(file), before);
    reports.clear();
    auto again = open();
    EXPECT_EQ(again->getInt("reward"), 90000);
    EXPECT_EQ(again->getInt("LevelNbr"), 40);
    EXPECT_THAT(reports, IsEmpty());
}

// Two copies of the game on one save: the second reads what is saved but writes nothing, so the
// first copy's progress is never overwritten by stale values.
TEST_F(StoreDamageTest, ASecondCopyReadsTheSaveButNeverWritesIt) {
    auto first = open();
    first->setInt("Cash", 12345);
    ASSERT_TRUE(first->flush());

    auto second = open();
    EXPECT_THAT(reports, ElementsAre(AllOf(HasSubstr(file.string()),
                                           HasSubstr("in use by another copy of the game"))));
    EXPECT_FALSE(second->persistent());
    EXPECT_THAT(second->notice(), HasSubstr("Another copy of the game is running"));
    EXPECT_EQ(second->getInt("Cash"), 12345) << "the saved progress is shown";

    first->setInt("Cash", 24345);  // the first copy wins three levels
    ASSERT_TRUE(first->flush());
    second->setInt("Cash", 16345);  // the second wins one, from the old sum
    EXPECT_TRUE(second->flush());
    second.reset();
    first.reset();
    EXPECT_EQ(open()->getInt("Cash"), 24345);
    EXPECT_THAT(dir.othersThan("save.db"), IsEmpty());
}

// The lock ends with the process that held it, however it ends: a copy killed outright leaves no
// lock behind for the next start.
TEST_F(StoreDamageTest, TheLockGoesAwayWithAKilledCopy) {
    writeProgress();
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        SavedState holder(file, {});
        (void)!write(ready[1], holder.persistent() ? "y" : "n", 1);
        pause();
        _exit(0);
    }
    char held = 0;
    ASSERT_EQ(read(ready[0], &held, 1), 1);
    close(ready[0]);
    close(ready[1]);
    EXPECT_EQ(held, 'y');
    EXPECT_FALSE(open()->persistent()) << "refused while the other copy runs";
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    reports.clear();
    auto after = open();
    EXPECT_TRUE(after->persistent());
    EXPECT_THAT(reports, IsEmpty());
    after->setInt("reward", 1);
    EXPECT_TRUE(after->flush());
}

// Something that is not a database file in the save's place: never waited on, never moved
// aside or replaced; the run keeps its progress in memory.
TEST_F(StoreDamageTest, NotAFileInTheSavesPlaceIsLeftAlone) {
    const struct {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
    } cases[] = {
        {"directory", [](const auto& f) { std::filesystem::create_directory(f); }},
        {"pipe", [](const auto& f) { ASSERT_EQ(mkfifo(f.c_str(), 0600), 0); }},
        {"link to /dev/zero",
         [](const auto& f) { std::filesystem::create_symlink("/dev/zero", f); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir here;
        const auto place = here / "save.db";
        c.make(place);
        std::vector<std::string> said;
        SavedState store(place, [&](const std::string& line) { said.push_back(line); });
        EXPECT_THAT(said, ElementsAre(HasSubstr("cannot be used")));
        EXPECT_FALSE(store.persistent());
        store.setInt("reward", 5);
        EXPECT_TRUE(store.flush());
        EXPECT_EQ(store.getInt("reward"), 5);
        EXPECT_THAT(here.othersThan("save.db"), IsEmpty());
    }
}

TEST_F(StoreDamageTest, FileLockedForAMomentIsWaitedFor) {
    writeProgress();
    const pid_t child = lockInAnotherProcess(file, 300);
    ASSERT_NE(child, -1);
    auto store = open();
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_EQ(WEXITSTATUS(status), 0);
    EXPECT_THAT(reports, IsEmpty());
    EXPECT_TRUE(store->persistent());
    EXPECT_EQ(store->getInt("reward"), 90000);
}

// Another program holds the file for 1.2 s during the run: a flush on the frame loop gives up
// instead of freezing the game for the wait; the keys stay dirty and the patient flush at the end
// of the game waits the lock out.
TEST_F(StoreDamageTest, LockTakenDuringTheRunDoesNotHoldTheFrameLoop) {
    auto store = open();
    store->setInt("reward", 1);
    ASSERT_TRUE(store->flush());
    const pid_t child = lockInAnotherProcess(file, 1200);
    ASSERT_NE(child, -1);
    store->setInt("reward", 2);
    EXPECT_FALSE(store->flush()) << "a frame's flush waited out a 1.2 s lock";
    EXPECT_EQ(store->dirtyCount(), 1u);
    EXPECT_THAT(reports, ElementsAre(HasSubstr("not written: database is locked")));
    EXPECT_TRUE(store->flush(SavedState::kPatientWait));
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(store->notice(), "");
    EXPECT_THAT(dir.othersThan("save.db"), IsEmpty());
    store.reset();
    EXPECT_EQ(open()->getInt("reward"), 2);
}

TEST_F(StoreDamageTest, DamageFoundOnAWriteKeepsEveryKeyInAFreshFile) {
    writeProgress();
    auto store = open();
    store->setString("car1", "owned");
    ASSERT_TRUE(store->flush());
    // The file is damaged behind the running game's back; memory still holds everything.
    std::string bytes = readBytes(file);
    for (std::size_t i = 0; i < 100; ++i) bytes[i] = static_cast<char>(0xA5);
    writeBytes(file, bytes);

    store->setInt("reward", 94000);
    EXPECT_TRUE(store->flush());
    const auto aside = dir.othersThan("save.db");
    ASSERT_THAT(aside, SizeIs(1));
    EXPECT_THAT(aside[0], StartsWith("save.db.unreadable-"));
    EXPECT_EQ(readBytes(dir / aside[0]), bytes) << "the damaged file is kept as it was";
    EXPECT_THAT(store->notice(), HasSubstr("set aside"));
    ASSERT_THAT(reports, SizeIs(1));
    EXPECT_THAT(reports[0], HasSubstr("moved to"));

    store.reset();  // one game per save: the next start comes after this one ends
    reports.clear();
    auto reread = open();
    EXPECT_EQ(reread->getInt("reward"), 94000);
    EXPECT_EQ(reread->getInt("LevelNbr"), 40) << "keys that were not dirty are written too";
    EXPECT_EQ(reread->getString("car1"), "owned");
    EXPECT_THAT(reports, IsEmpty());
}

// The key's entry in the primary-key index is made to name a row that does not exist: the quick
// check at open does not compare the index with the table, so the file loads, and the damage
// shows only when a write looks the key up.
void pointIndexEntryAtNoRow(const std::filesystem::path& file, const std::string& key) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT rootpage, (SELECT page_size FROM pragma_page_size) FROM "
                       "sqlite_schema WHERE name = 'sqlite_autoindex_saved_state_1'",
                       -1, &stmt, nullptr);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    const auto page = static_cast<std::size_t>(sqlite3_column_int(stmt, 0));
    const auto pageSize = static_cast<std::size_t>(sqlite3_column_int(stmt, 1));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    std::string bytes = readBytes(file);
    // A one-page index: the record is the key's text followed by its one-byte row id.
    const std::size_t at = bytes.find(key, (page - 1) * pageSize);
    ASSERT_LT(at, page * pageSize);
    bytes[at + key.size()] = 0x7f;
    writeBytes(file, bytes);
}

TEST_F(StoreDamageTest, DamageTheOpeningCheckMissesIsRepairedOnTheFirstWrite) {
    writeProgress();
    pointIndexEntryAtNoRow(file, "reward");
    auto store = open();
    ASSERT_THAT(reports, IsEmpty()) << "the fixture must pass the check at open";
    EXPECT_EQ(store->getInt("reward"), 90000);

    store->setInt("reward", 94000);
    EXPECT_TRUE(store->flush());
    EXPECT_THAT(dir.othersThan("save.db"), ElementsAre(StartsWith("save.db.unreadable-")));
    store->setInt("reward", 95000);
    EXPECT_TRUE(store->flush()) << "the fresh file takes every later save";

    store.reset();
    reports.clear();
    auto reread = open();
    EXPECT_EQ(reread->getInt("reward"), 95000);
    EXPECT_EQ(reread->getInt("LevelNbr"), 40);
    EXPECT_THAT(reports, IsEmpty());
}

TEST_F(StoreDamageTest, ALastingWriteFaultIsReportedOnceAndNoticedUntilASaveWorks) {
    auto store = open();
    store->setInt("reward", 5);
    std::filesystem::create_directory(dir / "save.db-journal");
    EXPECT_FALSE(store->flush());
    EXPECT_FALSE(store->flush());
    EXPECT_FALSE(store->flush());
    EXPECT_THAT(reports, SizeIs(1));
    EXPECT_EQ(store->notice(), "Progress could not be saved.");
    const auto count = store->noticeCount();
    std::filesystem::remove(dir / "save.db-journal");
    EXPECT_TRUE(store->flush());
    EXPECT_EQ(store->notice(), "");
    EXPECT_GT(store->noticeCount(), count);
}

}  // namespace
}  // namespace parkade::test
