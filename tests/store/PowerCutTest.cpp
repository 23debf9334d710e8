// Power cuts while the game saves. Every write and sync the store makes is recorded through a
// shim over SQLite's file system; the disk is then rebuilt as a cut at each point would leave it,
// both with every write after the last completed sync lost and with the write under way torn,
// and the save is opened again. It must open without being set aside, pass SQLite's integrity
// check, and hold everything the store had reported saved before the cut.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "RecordingVfs.h"
#include "gamestate/SavedKeys.h"
#include "platform/store/SavedState.h"
#include "support/SaveIntegrity.h"
#include "support/TempDir.h"

namespace parkade::test {
namespace {

namespace fs = std::filesystem;
using Values = std::map<std::string, SavedState::Value>;

Values valuesOf(const SavedState& store) {
    Values out;
    for (const auto& key : store.keys()) out[key] = *store.find(key);
    return out;
}

std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The files of a directory by name, bytes and all.
using Disk = std::map<std::string, std::string>;

Disk diskOf(const fs::path& dir) {
    Disk disk;
    for (const auto& e : fs::directory_iterator(dir))
        disk[e.path().filename().string()] = readBytes(e.path());
    return disk;
}

void apply(Disk& disk, const DiskOp& op, std::size_t writeBytes) {
    switch (op.kind) {
        case DiskOp::Write: {
            std::string& bytes = disk[op.file];
            const auto at = static_cast<std::size_t>(op.offset);
            if (bytes.size() < at + writeBytes) bytes.resize(at + writeBytes, '\0');
            bytes.replace(at, writeBytes, op.bytes, 0, writeBytes);
            break;
        }
        case DiskOp::Truncate:
            disk[op.file].resize(static_cast<std::size_t>(op.offset));
            break;
        case DiskOp::Delete:
            disk.erase(op.file);
            break;
        case DiskOp::Sync:
            break;
    }
}

// What makes earlier changes durable: a file's sync, or a delete that syncs its directory.
bool syncs(const DiskOp& op) {
    return op.kind == DiskOp::Sync || (op.kind == DiskOp::Delete && op.syncsDirectory);
}

// One way a cut at `at` (ops before it were issued) can leave the disk.
struct Cut {
    std::size_t at = 0;
    enum Kind { LostAfterSync, Torn } kind = LostAfterSync;
    std::size_t tornBytes = 0;  // Torn: how much of the write at `at` reached the disk
};

Disk diskAfter(const Disk& base, const std::vector<DiskOp>& ops, const Cut& cut) {
    Disk disk = base;
    std::size_t upto = cut.at;  // ops [0, upto) reach the disk whole
    if (cut.kind == Cut::LostAfterSync) {
        upto = 0;
        for (std::size_t i = 0; i < cut.at; ++i)
            if (syncs(ops[i])) upto = i + 1;
    }
    for (std::size_t i = 0; i < upto; ++i) apply(disk, ops[i], ops[i].bytes.size());
    if (cut.kind == Cut::Torn) apply(disk, ops[cut.at], cut.tornBytes);
    return disk;
}

void writeDisk(const Disk& disk, const fs::path& dir) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const auto& [name, bytes] : disk) std::ofstream(dir / name, std::ios::binary) << bytes;
}

std::string integrity(const fs::path& file) {
    return saveIntegrity(file, SaveOpen::ReadOnly);
}

// A stretch of play: wins, car purchases and settings, each saved as the game saves it, one
// transaction a flush. Returns what the store held after each flush it reported as saved, with
// how many disk operations had been issued by then.
struct Saved {
    std::size_t opsIssued;
    Values values;
};

std::vector<Saved> play(SavedState& store, const RecordingVfs& vfs) {
    std::vector<Saved> saved;
    auto flush = [&] {
        ASSERT_TRUE(store.flush());
        saved.push_back({vfs.ops().size(), valuesOf(store)});
    };
    for (int level = 0; level < 24; ++level) {
        // A win: paid, the next level unlocked, the best time and stars of this one.
        store.setInt(keys::reward, store.getInt(keys::reward) + 4000);
        store.setInt(keys::UnlockLevel, level + 1);
        store.setInt(keys::LevelNbr, level + 1);
        store.setInt(std::string(keys::StarsPrefix) + std::to_string(level), 1 + level % 3);
        store.setFloat(std::string(keys::BestTimePrefix) + std::to_string(level),
                       20.5f + static_cast<float>(level));
        flush();
        if (level % 8 == 7) {  // a purchase
            store.setInt(keys::reward, store.getInt(keys::reward) - 30000);
            store.setInt("Car" + std::to_string(level / 8 + 1), 1);
            store.setInt(keys::SelectedCar, level / 8 + 1);
            flush();
        }
        if (level % 5 == 2) {  // settings
            store.setInt(keys::Vibration, level % 2);
            store.setInt(keys::CarColor, level % 5);
            store.setFloat(keys::xangle, 12.5f * static_cast<float>(level));
            flush();
        }
    }
    return saved;
}

TEST(PowerCut, NoCutCorruptsTheSaveOrLosesWhatWasReportedSaved) {
    TempDir tmp("parkade-power");
    const fs::path data = tmp / "data";
    const fs::path file = data / "save.db";
    RecordingVfs vfs;
    Values before;
    {  // saved progress from earlier sessions
        SavedState store(file, {});
        ASSERT_TRUE(store.persistent());
        store.setInt(keys::reward, 12345);
        store.setInt(keys::Vibration, 1);
        store.setString("note", std::string(3000, 'n'));  // spills onto a second page
        ASSERT_TRUE(store.flush());
        before = valuesOf(store);
    }
    const Disk base = diskOf(data);
    std::vector<Saved> saved;
    {
        vfs.setRecording(true);
        SavedState store(file, {});
        saved = play(store, vfs);
        vfs.setRecording(false);
    }
    const std::vector<DiskOp>& ops = vfs.ops();
    ASSERT_GT(saved.size(), 30u);

    std::vector<Cut> cuts;
    for (std::size_t at = 0; at <= ops.size(); ++at) {
        cuts.push_back({at, Cut::LostAfterSync, 0});
        if (at == ops.size() || ops[at].kind != DiskOp::Write) continue;
        const std::size_t size = ops[at].bytes.size();
        for (const std::size_t part : {std::size_t{1}, std::size_t{512}, size / 2, size - 1})
            if (part > 0 && part < size) cuts.push_back({at, Cut::Torn, part});
    }
    std::sort(cuts.begin(), cuts.end(), [](const Cut& a, const Cut& b) {
        return std::tie(a.at, a.kind, a.tornBytes) < std::tie(b.at, b.kind, b.tornBytes);
    });
    cuts.erase(std::unique(cuts.begin(), cuts.end(),
                           [](const Cut& a, const Cut& b) {
                               return a.at == b.at && a.kind == b.kind &&
                                      a.tornBytes == b.tornBytes;
                           }),
               cuts.end());

    const fs::path after = tmp / "after";
    int corrupt = 0, lost = 0;
    for (const Cut& cut : cuts) {
        writeDisk(diskAfter(base, ops, cut), after);
        // What the store had reported saved by the cut, and the save under way at it.
        std::size_t reported = 0;
        while (reported < saved.size() && saved[reported].opsIssued <= cut.at) ++reported;
        const Values& kept = reported == 0 ? before : saved[reported - 1].values;
        const Values* underWay = reported < saved.size() ? &saved[reported].values : nullptr;
        const std::string where =
            "cut at op " + std::to_string(cut.at) + " of " + std::to_string(ops.size()) +
            (cut.kind == Cut::Torn ? ", write torn after " + std::to_string(cut.tornBytes)
                                   : ", writes after the last sync lost");
        std::vector<std::string> said;
        Values found;
        bool persistent = false;
        {
            SavedState reopened(after / "save.db",
                                [&](const std::string& line) { said.push_back(line); });
            persistent = reopened.persistent();
            found = valuesOf(reopened);
        }
        const std::string verdict = integrity(after / "save.db");
        if (!persistent || !said.empty() || verdict != "ok") {
            ++corrupt;
            ADD_FAILURE() << where << ": " << verdict << (said.empty() ? "" : "; " + said[0]);
        } else if (found != kept && (!underWay || found != *underWay)) {
            ++lost;
            ADD_FAILURE() << where << ": the save holds neither what was reported saved ("
                          << reported << " saves) nor the save under way";
        }
    }
    std::printf(
        "%zu power cuts over %zu disk operations of %zu saves: %d corrupt, %d lost what "
        "was reported saved\n",
        cuts.size(), ops.size(), saved.size(), corrupt, lost);
    EXPECT_GE(cuts.size(), 1000u);
}

}  // namespace
}  // namespace parkade::test
