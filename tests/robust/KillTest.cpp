// The game killed at random moments while it writes and flushes progress: after every kill the
// save file opens, passes SQLite's integrity check, holds one whole generation of values and was
// never set aside. Then the unkind cases: a full disk, a read-only directory, a locked file, a
// file of garbage. Each seed is printed, so a failing run can be repeated.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/store/SavedState.h"
#include "support/SaveIntegrity.h"
#include "support/TempDir.h"

namespace parkade::test {
namespace {

constexpr int kKeys = 8;
constexpr int kGenerations = 4000;

// A script that writes generation g into every key, then runs two frames of a second each, so
// the periodic flush (every 2 s of real time) writes them all in one transaction.
std::filesystem::path writeScript(const TempDir& dir) {
    const auto file = dir / "writer.scn";
    std::ofstream out(file);
    out << "smoke\ndt 1\n";
    for (int g = 1; g <= kGenerations; ++g) {
        for (int k = 0; k < kKeys; ++k) out << "set key kill" << k << " " << g << "\n";
        out << "set string killtext gen-" << g << "\nframes 2\n";
    }
    return file;
}

// Starts the game headless on `dataDir`; `limitBytes` > 0 caps the size of any file it writes.
// Its stderr goes to `errors`, with no variable set that would make it say more.
pid_t startGame(const std::filesystem::path& dataDir, const std::filesystem::path& script,
                rlim_t limitBytes = 0, bool dropFileRights = false,
                const std::filesystem::path& errors = "/dev/null") {
    const pid_t pid = fork();
    if (pid != 0) return pid;
    const int devnull = open("/dev/null", O_WRONLY);
    const int errorFile = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(devnull, 1);
    dup2(errorFile, 2);
    unsetenv("PARKADE_LOG");
    if (limitBytes) {
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{limitBytes, limitBytes};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    if (dropFileRights)
        for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
            prctl(PR_CAPBSET_DROP, cap, 0, 0, 0);
    execl(PARKADE_EXE, PARKADE_EXE, "--headless", "--data-dir", dataDir.c_str(), "--script",
          script.c_str(), static_cast<char*>(nullptr));
    _exit(127);
}

int waitExit(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

// Read-write, as the game opens it: a hot journal left by a kill is rolled back first.
std::string integrity(const std::filesystem::path& file) {
    return saveIntegrity(file, SaveOpen::ReadWrite);
}

// The generation all keys hold (0: none written yet), or -1 when they disagree.
int generation(const SavedState& store) {
    if (!store.hasKey("kill0")) return store.hasKey("killtext") ? -1 : 0;
    const int g = store.getInt("kill0");
    for (int k = 1; k < kKeys; ++k)
        if (store.getInt("kill" + std::to_string(k)) != g) return -1;
    if (store.getString("killtext") != "gen-" + std::to_string(g)) return -1;
    return g >= 1 && g <= kGenerations ? g : -1;
}

bool holdsProgress(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    bool found = false;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        found = sqlite3_prepare_v2(db, "SELECT 1 FROM saved_state WHERE key='kill0'", -1, &stmt,
                                   nullptr) == SQLITE_OK &&
                sqlite3_step(stmt) == SQLITE_ROW;
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return found;
}

// How long the game takes from its start to its first flush of progress, in microseconds.
int timeToFirstWrite(const std::filesystem::path& data, const std::filesystem::path& script) {
    const auto started = std::chrono::steady_clock::now();
    const pid_t pid = startGame(data, script);
    while (!holdsProgress(data / "save.db") && waitpid(pid, nullptr, WNOHANG) == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    const auto took = std::chrono::steady_clock::now() - started;
    kill(pid, SIGKILL);
    waitExit(pid);
    return static_cast<int>(std::chrono::duration_cast<std::chrono::microseconds>(took).count());
}

TEST(KillTest, EveryKillLeavesAWholeGenerationAndAHealthyFile) {
    const unsigned seed = std::random_device{}();
    std::printf("kill test seed %u\n", seed);
    std::mt19937 random(seed);
    TempDir dir;
    const auto script = writeScript(dir);
    const auto data = dir / "data";
    const auto file = data / "save.db";
    const int firstWrite = timeToFirstWrite(data, script);
    ASSERT_TRUE(holdsProgress(file)) << "the game never saved any progress";
    // From a little before the first flush to well into the writing.
    std::uniform_int_distribution<int> when(firstWrite * 4 / 5, firstWrite + 150000);
    int kills = 0, afterWrites = 0;
    for (int round = 0; round < 220; ++round) {
        const pid_t pid = startGame(data, script);
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(when(random)));
        kill(pid, SIGKILL);
        const int status = waitExit(pid);
        if (WIFSIGNALED(status)) ++kills;

        std::vector<std::string> reports;
        SavedState store(file, [&](const std::string& l) { reports.push_back(l); });
        ASSERT_TRUE(reports.empty()) << "seed " << seed << ": " << reports[0];
        ASSERT_EQ(integrity(file), "ok") << "seed " << seed << ", round " << round;
        const int g = generation(store);
        ASSERT_GE(g, 0) << "seed " << seed << ", round " << round << ": keys from two flushes";
        if (g > 1) ++afterWrites;
        ASSERT_TRUE(dir.othersThan("data").size() == 1u) << "only the script beside the data";
        for (const auto& e : std::filesystem::directory_iterator(data))
            ASSERT_EQ(e.path().filename().string().find(".unreadable"), std::string::npos)
                << "seed " << seed << ": set aside after a kill";
    }
    std::printf("first write after %d ms; %d kills, %d after several flushes\n", firstWrite / 1000,
                kills, afterWrites);
    EXPECT_GE(kills, 200);
    EXPECT_GE(afterWrites, 100) << "most kills must land while progress is being written";
}

// A short healthy run first, so each unkind case starts from saved progress.
class UnkindDisk : public ::testing::Test {
protected:
    void SetUp() override {
        std::ofstream(dir / "short.scn")
            << "smoke\ndt 1\nset key kill0 7\nset string killtext gen-7\n"
               "frames 3\n";
        std::ofstream(dir / "more.scn") << "smoke\ndt 1\nset key kill0 8\nset string big \""
                                        << std::string(20000, 'b') << "\"\nframes 3\n";
        std::filesystem::create_directories(data);
        ASSERT_EQ(WEXITSTATUS(waitExit(startGame(data, dir / "short.scn"))), 0);
        before = readBytes(file);
    }
    int runMore(rlim_t limitBytes = 0, bool dropFileRights = false) {
        return waitExit(startGame(data, dir / "more.scn", limitBytes, dropFileRights, errors));
    }
    // The player learns of the fault without any variable set: on stderr and, where the
    // directory takes it, in the log file beside the save.
    void expectTold(const std::string& what, bool inLogFile = true) {
        const std::string line = "[error] saved state " + file.string() + " " + what;
        EXPECT_NE(readBytes(errors).find(line), std::string::npos) << readBytes(errors);
        if (inLogFile) {
            EXPECT_NE(readBytes(data / "parkade.log").find(line), std::string::npos)
                << readBytes(data / "parkade.log");
        }
    }
    void expectOldProgressKept() {
        EXPECT_EQ(integrity(file), "ok");
        SavedState store(file, {});
        EXPECT_EQ(store.getInt("kill0"), 7);
        EXPECT_EQ(store.getString("killtext"), "gen-7");
        for (const auto& e : std::filesystem::directory_iterator(data))
            EXPECT_EQ(e.path().filename().string().find(".unreadable"), std::string::npos);
    }

    TempDir dir;
    std::filesystem::path data = dir / "data";
    std::filesystem::path file = data / "save.db";
    std::filesystem::path errors = dir / "stderr.txt";
    std::string before;
};

TEST_F(UnkindDisk, FullDiskKeepsTheOldProgress) {
    const auto limit = static_cast<rlim_t>(std::filesystem::file_size(file) + 4096);
    const int status = runMore(limit);
    EXPECT_TRUE(WIFEXITED(status)) << "no crash on a full disk";
    expectOldProgressKept();
    expectTold("not written: ");
}

TEST_F(UnkindDisk, ReadOnlyDirectoryAndFileKeepTheOldProgress) {
    namespace fs = std::filesystem;
    fs::permissions(file, fs::perms::owner_read);
    fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec);
    const int status = runMore(0, true);
    fs::permissions(data, fs::perms::owner_all);
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_TRUE(WIFEXITED(status)) << "no crash on a read-only directory";
    expectOldProgressKept();
    expectTold("not written: ", false);
}

TEST_F(UnkindDisk, LockedFileIsLeftAsItWas) {
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    const int status = runMore();
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(readBytes(file), before) << "a file in use is never reset or written";
    expectOldProgressKept();
    expectTold("is in use by another program");
}

// A second copy of the game started on the same data folder: it plays, says so once, and the
// save is exactly as the first copy (here the test, holding it as the game does) left it.
TEST_F(UnkindDisk, ASecondCopyLeavesTheSaveAsItWas) {
    {
        SavedState first(file, {});
        ASSERT_TRUE(first.persistent());
        const int status = runMore();
        EXPECT_EQ(WEXITSTATUS(status), 0);
        EXPECT_EQ(readBytes(file), before) << "the second copy wrote to the save";
    }
    expectOldProgressKept();
    expectTold("is in use by another copy of the game; this run keeps progress in memory only");
}

TEST_F(UnkindDisk, GarbageFileIsSetAsideAndTheGameSavesAfresh) {
    writeBytes(file, std::string(8192, '\x5a'));
    const int status = runMore();
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(integrity(file), "ok");
    SavedState store(file, {});
    EXPECT_EQ(store.getInt("kill0"), 8);
    int aside = 0;
    for (const auto& e : std::filesystem::directory_iterator(data))
        aside += e.path().filename().string().find(".unreadable") != std::string::npos;
    EXPECT_EQ(aside, 1);
    expectTold("could not be read (");
}

}  // namespace
}  // namespace parkade::test
