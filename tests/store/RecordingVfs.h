#pragma once
#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <vector>

namespace parkade::test {

// What reached the disk through SQLite, in order: every write, truncation, sync and delete.
struct DiskOp {
    enum Kind { Write, Truncate, Sync, Delete };
    Kind kind = Write;
    std::string file;             // the name within its directory
    std::int64_t offset = 0;      // Write: where; Truncate: the new size
    std::string bytes;            // Write: what
    bool syncsDirectory = false;  // Delete: made durable at once
};

// A shim over SQLite's default file system that records every change a store makes to its
// files, so a test can rebuild the disk as a power cut at any point would leave it. Syncs are
// recorded, not done: the test models the disk itself, and real ones would only slow it.
// Registered as the default while it lives.
class RecordingVfs {
public:
    RecordingVfs();
    ~RecordingVfs();
    RecordingVfs(const RecordingVfs&) = delete;
    RecordingVfs& operator=(const RecordingVfs&) = delete;

    void setRecording(bool on) { recording_ = on; }
    const std::vector<DiskOp>& ops() const { return ops_; }
    void record(DiskOp op) {
        if (recording_) ops_.push_back(std::move(op));
    }
    sqlite3_vfs* real() const { return real_; }

private:
    sqlite3_vfs vfs_{};
    sqlite3_vfs* real_ = nullptr;
    bool recording_ = false;
    std::vector<DiskOp> ops_;
};

}  // namespace parkade::test
