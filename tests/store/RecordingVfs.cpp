/*
 * Puts a recording layer between SQLite and its default file system. SQLite calls the shim
 * functions through two tables, one for the file system and one for open files; each finds its
 * RecordingVfs through pAppData or the file's owner pointer and passes the call to the real one.
 * Writes, truncations, syncs and deletes are recorded first, in the order SQLite issues them, and
 * syncs go no further. The constructor makes the layer the default, so stores opened while it
 * lives use it without naming it, and the destructor restores the real one.
 */
#include "RecordingVfs.h"

#include <cstring>
#include <filesystem>

namespace parkade::test {

namespace {

// SQLite allocates this as raw memory of szOsFile bytes and runs no constructors, so shimOpen
// builds the name in place and shimClose destroys it.
struct ShimFile {
    sqlite3_file base;  // first: SQLite sees a ShimFile as a sqlite3_file
    RecordingVfs* owner;
    std::string name;
    sqlite3_file* real;  // allocated right after this struct
};

RecordingVfs* ownerOf(sqlite3_vfs* vfs) {
    return static_cast<RecordingVfs*>(vfs->pAppData);
}
ShimFile* shim(sqlite3_file* f) {
    return reinterpret_cast<ShimFile*>(f);
}
// The real file system must be given its own file object, never the shim's, because it keeps its
// private state there.
sqlite3_file* real(sqlite3_file* f) {
    return shim(f)->real;
}

int shimClose(sqlite3_file* f) {
    // The real pMethods is null when the real open failed before setting it; there is then nothing
    // to close below, but the name still has to be destroyed.
    const int rc = real(f)->pMethods ? real(f)->pMethods->xClose(real(f)) : SQLITE_OK;
    shim(f)->name.~basic_string();
    return rc;
}
int shimRead(sqlite3_file* f, void* out, int amount, sqlite3_int64 offset) {
    return real(f)->pMethods->xRead(real(f), out, amount, offset);
}
int shimWrite(sqlite3_file* f, const void* in, int amount, sqlite3_int64 offset) {
    ShimFile* s = shim(f);
    // Copies the bytes, as SQLite's buffer is only valid during the call. The write is recorded
    // before it is carried out, whatever its result.
    s->owner->record({DiskOp::Write, s->name, offset,
                      std::string(static_cast<const char*>(in), static_cast<std::size_t>(amount))});
    return real(f)->pMethods->xWrite(real(f), in, amount, offset);
}
int shimTruncate(sqlite3_file* f, sqlite3_int64 size) {
    shim(f)->owner->record({DiskOp::Truncate, shim(f)->name, size, {}});
    return real(f)->pMethods->xTruncate(real(f), size);
}
// Reports success without calling the real file system; the recorded entry is what marks earlier
// changes as durable.
int shimSync(sqlite3_file* f, int) {
    shim(f)->owner->record({DiskOp::Sync, shim(f)->name, 0, {}});
    return SQLITE_OK;
}
int shimFileSize(sqlite3_file* f, sqlite3_int64* size) {
    return real(f)->pMethods->xFileSize(real(f), size);
}
int shimLock(sqlite3_file* f, int level) {
    return real(f)->pMethods->xLock(real(f), level);
}
int shimUnlock(sqlite3_file* f, int level) {
    return real(f)->pMethods->xUnlock(real(f), level);
}
int shimCheckReservedLock(sqlite3_file* f, int* out) {
    return real(f)->pMethods->xCheckReservedLock(real(f), out);
}
int shimFileControl(sqlite3_file* f, int op, void* arg) {
    return real(f)->pMethods->xFileControl(real(f), op, arg);
}
int shimSectorSize(sqlite3_file* f) {
    return real(f)->pMethods->xSectorSize(real(f));
}
int shimDeviceCharacteristics(sqlite3_file* f) {
    return real(f)->pMethods->xDeviceCharacteristics(real(f));
}

// Version 1: no shared memory and no memory mapping, so every change goes through xWrite.
const sqlite3_io_methods kShimMethods = {1,
                                         shimClose,
                                         shimRead,
                                         shimWrite,
                                         shimTruncate,
                                         shimSync,
                                         shimFileSize,
                                         shimLock,
                                         shimUnlock,
                                         shimCheckReservedLock,
                                         shimFileControl,
                                         shimSectorSize,
                                         shimDeviceCharacteristics,
                                         nullptr,
                                         nullptr,
                                         nullptr,
                                         nullptr,
                                         nullptr,
                                         nullptr};

int shimOpen(sqlite3_vfs* vfs, const char* name, sqlite3_file* f, int flags, int* outFlags) {
    RecordingVfs* owner = ownerOf(vfs);
    ShimFile* s = shim(f);
    s->owner = owner;
    // SQLite passes a null name for temporary files, which are recorded under an empty name.
    // Others keep only the last path part, so the records do not depend on the directory.
    new (&s->name) std::string(name ? std::filesystem::path(name).filename().string() : "");
    // Points just past this struct, into the extra room that szOsFile asked for.
    s->real = reinterpret_cast<sqlite3_file*>(s + 1);
    // Zeroed so that pMethods reads as null if the real open fails without setting it, which
    // shimClose relies on.
    std::memset(s->real, 0, static_cast<std::size_t>(owner->real()->szOsFile));
    const int rc = owner->real()->xOpen(owner->real(), name, s->real, flags, outFlags);
    // SQLite calls xClose even after a failed open when pMethods is set.
    f->pMethods = &kShimMethods;
    return rc;
}
int shimDelete(sqlite3_vfs* vfs, const char* name, int syncDir) {
    RecordingVfs* owner = ownerOf(vfs);
    owner->record(
        {DiskOp::Delete, std::filesystem::path(name).filename().string(), 0, {}, syncDir != 0});
    // The directory sync is recorded but not requested from the real file system, in line with
    // shimSync.
    return owner->real()->xDelete(owner->real(), name, 0);
}
int shimAccess(sqlite3_vfs* vfs, const char* name, int flags, int* out) {
    // Passes the real file system as the first argument, since its functions expect their own
    // object there, not the shim's.
    return ownerOf(vfs)->real()->xAccess(ownerOf(vfs)->real(), name, flags, out);
}
int shimFullPathname(sqlite3_vfs* vfs, const char* name, int size, char* out) {
    return ownerOf(vfs)->real()->xFullPathname(ownerOf(vfs)->real(), name, size, out);
}
void* shimDlOpen(sqlite3_vfs* vfs, const char* name) {
    return ownerOf(vfs)->real()->xDlOpen(ownerOf(vfs)->real(), name);
}
void shimDlError(sqlite3_vfs* vfs, int size, char* out) {
    ownerOf(vfs)->real()->xDlError(ownerOf(vfs)->real(), size, out);
}
void (*shimDlSym(sqlite3_vfs* vfs, void* lib, const char* sym))(void) {
    return ownerOf(vfs)->real()->xDlSym(ownerOf(vfs)->real(), lib, sym);
}
void shimDlClose(sqlite3_vfs* vfs, void* lib) {
    ownerOf(vfs)->real()->xDlClose(ownerOf(vfs)->real(), lib);
}
int shimRandomness(sqlite3_vfs* vfs, int size, char* out) {
    return ownerOf(vfs)->real()->xRandomness(ownerOf(vfs)->real(), size, out);
}
int shimSleep(sqlite3_vfs* vfs, int micros) {
    return ownerOf(vfs)->real()->xSleep(ownerOf(vfs)->real(), micros);
}
int shimCurrentTime(sqlite3_vfs* vfs, double* out) {
    return ownerOf(vfs)->real()->xCurrentTime(ownerOf(vfs)->real(), out);
}
int shimGetLastError(sqlite3_vfs* vfs, int size, char* out) {
    return ownerOf(vfs)->real()->xGetLastError(ownerOf(vfs)->real(), size, out);
}
int shimCurrentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* out) {
    return ownerOf(vfs)->real()->xCurrentTimeInt64(ownerOf(vfs)->real(), out);
}

}  // namespace

// Looks up the default before registering this one; afterwards the lookup would return the shim
// itself, and its calls would go round in circles.
RecordingVfs::RecordingVfs() : real_(sqlite3_vfs_find(nullptr)) {
    // Version 2 is the first with xCurrentTimeInt64; the system call hooks of version 3 are not
    // offered.
    vfs_.iVersion = 2;
    // Room for the shim's own struct followed by the real file object, in one allocation.
    vfs_.szOsFile = static_cast<int>(sizeof(ShimFile)) + real_->szOsFile;
    vfs_.mxPathname = real_->mxPathname;
    vfs_.zName = "parkade-recording";
    // The way back from SQLite's plain pointer to this object. It holds the address, so the object
    // must not move, which fits its deleted copy operations.
    vfs_.pAppData = this;
    vfs_.xOpen = shimOpen;
    vfs_.xDelete = shimDelete;
    vfs_.xAccess = shimAccess;
    vfs_.xFullPathname = shimFullPathname;
    vfs_.xDlOpen = shimDlOpen;
    vfs_.xDlError = shimDlError;
    vfs_.xDlSym = shimDlSym;
    vfs_.xDlClose = shimDlClose;
    vfs_.xRandomness = shimRandomness;
    vfs_.xSleep = shimSleep;
    vfs_.xCurrentTime = shimCurrentTime;
    vfs_.xGetLastError = shimGetLastError;
    vfs_.xCurrentTimeInt64 = shimCurrentTimeInt64;
    // The 1 makes it the default.
    sqlite3_vfs_register(&vfs_, 1);
}

// Close every connection opened through the shim first: their files still point to this object and
// its method table.
RecordingVfs::~RecordingVfs() {
    sqlite3_vfs_unregister(&vfs_);
    sqlite3_vfs_register(real_, 1);
}

}  // namespace parkade::test
