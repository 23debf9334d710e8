#include "platform/store/SavedState.h"

#include <sqlite3.h>

#include <cfloat>
#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>
#include <system_error>

#include "platform/store/PrivateFiles.h"

namespace parkade {

namespace {
// Stored in the type column, and equal to the index of int, float and string in Value, which
// writeDirty() writes; changing either order would misread existing files.
enum Type { kInt = 0, kFloat = 1, kString = 2 };

// UTC, and only digits and a dash, so it fits in a file name.
std::string timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

// The file itself is damaged: the only faults that may set it aside.
bool damaged(int code) {
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
}

bool inUse(int code) {
    return code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

std::string text(sqlite3_stmt* stmt, int column) {
    // SQL NULL gives a null pointer and so an empty string. The byte count is asked for after the
    // text, since fetching the text may convert the value and change its length.
    const auto* chars = sqlite3_column_text(stmt, column);
    const int bytes = sqlite3_column_bytes(stmt, column);
    return chars
               ? std::string(reinterpret_cast<const char*>(chars), static_cast<std::size_t>(bytes))
               : std::string();
}
}  // namespace

// Owns the connection. sqlite3_close refuses while a statement is unfinalized, so every prepared
// statement must be finalized before this goes away.
struct SavedState::Database {
    sqlite3* handle = nullptr;
    ~Database() {
        if (handle) sqlite3_close(handle);
    }
    bool fail(Failure& failure) const {
        // The mask drops SQLite's extended part: 779 (a corrupt index) & 0xff is 11,
        // SQLITE_CORRUPT, which damaged() knows. No handle means the open could not allocate one.
        failure.code = handle ? sqlite3_errcode(handle) & 0xff : SQLITE_NOMEM;
        failure.why = handle ? sqlite3_errmsg(handle) : "out of memory";
        return false;
    }
    bool exec(const char* sql, Failure& failure) {
        char* err = nullptr;
        const int rc = sqlite3_exec(handle, sql, nullptr, nullptr, &err);
        if (rc == SQLITE_OK) return true;
        failure.code = rc & 0xff;
        failure.why = err ? err : sqlite3_errmsg(handle);
        sqlite3_free(err);
        return false;
    }
};

SavedState::SavedState() = default;

SavedState::SavedState(const std::filesystem::path& file, Report report)
    : file_(file), report_(std::move(report)) {
    std::error_code ec;
    store::createPrivateDirectories(file_.parent_path(), ec);
    // Made the owner's own before the lock opens it (and would make it otherwise).
    store::createPrivateFile(file_);
    lock_ = SaveFileLock(file_);
    if (lock_.state() == SaveFileLock::State::Elsewhere) {
        readOnlyCopy();
        return;
    }
    Failure failure;
    if (openDatabase(failure) && loadAll(failure)) return;
    db_.reset();
    if (damaged(failure.code)) {
        values_.clear();
        tell("A damaged save file was set aside; progress starts fresh.");
        replaceDamagedFile(failure.why);
        return;
    }
    // Never reset for a fault that is not the file's own: what was read stays, the file is
    // left exactly as it is, and nothing of this run is written to it.
    dirty_.clear();
    for (auto& [key, entry] : values_) entry.dirty = false;
    const std::string cause =
        inUse(failure.code) ? "is in use by another program" : "cannot be used";
    say("saved state " + file_.string() + " " + cause + " (" + failure.why +
        "); this run keeps progress in memory only and leaves the file as it is");
    tell("Progress cannot be saved this time: the save file " + cause + ".");
}

SavedState::~SavedState() = default;

// Another copy of the game holds the file: this run shows the progress saved so far and writes
// nothing, so neither copy's values overwrite the other's.
void SavedState::readOnlyCopy() {
    db_ = std::make_unique<Database>();
    Failure failure;
    bool read =
        sqlite3_open_v2(file_.c_str(), &db_->handle, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK;
    if (read) {
        sqlite3_busy_timeout(db_->handle, static_cast<int>(kPatientWait.count()));
        read = loadAll(failure);
    }
    db_.reset();
    if (!read) values_.clear();
    say("saved state " + file_.string() +
        " is in use by another copy of the game; this run keeps progress in memory only and "
        "leaves the file as it is");
    tell("Another copy of the game is running: progress is not saved this time.");
}

bool SavedState::openDatabase(Failure& failure) {
    db_ = std::make_unique<Database>();
    // SQLite would create it 0644; its journal takes the file's mode.
    store::createPrivateFile(file_);
    if (sqlite3_open_v2(file_.c_str(), &db_->handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK)
        return db_->fail(failure);
    // Another program may hold the file for a moment (a backup, a second copy of the game).
    sqlite3_busy_timeout(db_->handle, static_cast<int>(kPatientWait.count()));
    return db_->exec(
        "PRAGMA synchronous=EXTRA;"
        "CREATE TABLE IF NOT EXISTS saved_state ("
        " key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value NOT NULL);",
        failure);
}

bool SavedState::loadAll(Failure& failure) {
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db_->handle, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK)
        return db_->fail(failure);
    const int checked = sqlite3_step(check);
    const std::string verdict = checked == SQLITE_ROW ? text(check, 0) : std::string();
    sqlite3_finalize(check);
    if (checked != SQLITE_ROW) return db_->fail(failure);
    // quick_check reports problems as result rows, not as an error code, so its verdict is turned
    // into SQLITE_CORRUPT for damaged() to catch.
    if (verdict != "ok") {
        failure = {SQLITE_CORRUPT, verdict};
        return false;
    }

    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_->handle, "SELECT key, type, value FROM saved_state", -1, &stmt,
                           nullptr) != SQLITE_OK)
        return db_->fail(failure);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) loadRow(stmt);
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) return db_->fail(failure);
    return true;
}

// One bad row is skipped, not fatal: the file keeps it until the key is written again.
void SavedState::loadRow(void* statement) {
    auto* stmt = static_cast<sqlite3_stmt*>(statement);
    if (sqlite3_column_type(stmt, 0) != SQLITE_TEXT) {
        say("saved state " + file_.string() + ": a row without a text key is skipped");
        return;
    }
    const std::string key = text(stmt, 0);
    const int valueType = sqlite3_column_type(stmt, 2);
    const bool typeOk = sqlite3_column_type(stmt, 1) == SQLITE_INTEGER;
    // -1 matches no Type, so a row whose type is not an integer falls through to the report at the
    // end.
    const sqlite3_int64 type = typeOk ? sqlite3_column_int64(stmt, 1) : -1;
    if (type == kInt && valueType == SQLITE_INTEGER) {
        const sqlite3_int64 i = sqlite3_column_int64(stmt, 2);
        // 3000000000 fits SQLite's 64 bits but not a 32-bit int, so it is reported as unreadable
        // instead of being wrapped.
        if (i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max()) {
            values_[key] = {static_cast<int>(i)};
            return;
        }
    } else if (type == kFloat && (valueType == SQLITE_FLOAT || valueType == SQLITE_INTEGER)) {
        // Range first: a double beyond the float range has no float value.
        const double d = sqlite3_column_double(stmt, 2);
        // 1e300 is finite as a double but above FLT_MAX, so it is refused.
        if (std::isfinite(d) && std::fabs(d) <= FLT_MAX) {
            values_[key] = {static_cast<float>(d)};
            return;
        }
    } else if (type == kString && valueType == SQLITE_TEXT) {
        values_[key] = {text(stmt, 2)};
        return;
    }
    say("saved state " + file_.string() + ": key \"" + key +
        "\" has an unreadable value; it reads as absent");
}

void SavedState::moveAside(const std::string& why) {
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec)) return;
    const std::string stem = file_.string() + ".unreadable-" + timestamp();
    // A second unreadable file within the same second must not replace the first one kept.
    std::filesystem::path aside = stem;
    for (int n = 2; std::filesystem::exists(aside, ec); ++n) aside = stem + "-" + std::to_string(n);
    std::filesystem::rename(file_, aside, ec);
    // SQLite finds these by the database's name; a journal left behind could be replayed into the
    // new file, so they move along with the old one.
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        std::error_code ignore;
        std::filesystem::path side = file_.string() + suffix;
        if (std::filesystem::exists(side, ignore))
            std::filesystem::rename(side, aside.string() + suffix, ignore);
    }
    say("saved state " + file_.string() + " could not be read (" + why + "); moved to " +
        aside.string() + " and starting fresh");
}

// Sets the damaged file aside and opens a fresh one in its place; when that fails too, the
// store keeps progress in memory only and says so.
bool SavedState::replaceDamagedFile(const std::string& why) {
    db_.reset();
    lock_ = SaveFileLock();  // the lock went aside with the file
    moveAside(why);
    store::createPrivateFile(file_);
    lock_ = SaveFileLock(file_);
    Failure failure;
    if (openDatabase(failure)) return true;
    db_.reset();
    say("saved state " + file_.string() + " cannot be created (" + failure.why +
        "); progress is kept in memory only");
    tell("Progress cannot be saved this time.");
    return false;
}

void SavedState::say(const std::string& line) {
    if (report_) report_(line);
}

void SavedState::tell(std::string notice) {
    notice_ = std::move(notice);
    // Grows for the empty notice too, so a cleared notice also counts as a change.
    ++noticeCount_;
}

int SavedState::getInt(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return 0;
    // No conversion: a key holding the float 2.5 reads 0 here.
    const int* v = std::get_if<int>(&it->second.value);
    return v ? *v : 0;
}

float SavedState::getFloat(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return 0.0f;
    const float* v = std::get_if<float>(&it->second.value);
    return v ? *v : 0.0f;
}

std::string SavedState::getString(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return {};
    const std::string* v = std::get_if<std::string>(&it->second.value);
    return v ? *v : std::string();
}

bool SavedState::hasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

template <class T>
void SavedState::set(std::string_view key, T value) {
    auto it = values_.find(key);
    if (it == values_.end()) it = values_.emplace(std::string(key), Entry{}).first;
    Entry& e = it->second;
    e.value = std::move(value);
    // The flag keeps each key in dirty_ once, however often it is set between flushes; setting an
    // equal value marks it as well.
    if (!e.dirty) {
        e.dirty = true;
        dirty_.push_back(it->first);
    }
}

void SavedState::setInt(std::string_view key, int value) {
    set(key, value);
}
void SavedState::setFloat(std::string_view key, float value) {
    set(key, value);
}
void SavedState::setString(std::string_view key, std::string value) {
    set(key, std::move(value));
}

bool SavedState::flush(std::chrono::milliseconds wait) {
    if (dirty_.empty()) return true;
    if (!db_) {
        // Memory-only store: nothing to write, nothing is lost within the run.
        for (auto& k : dirty_) values_.find(k)->second.dirty = false;
        dirty_.clear();
        return true;
    }
    // Opening left the timeout at kPatientWait (2000 ms), so each flush sets its own; the default
    // is 100 ms.
    sqlite3_busy_timeout(db_->handle, static_cast<int>(wait.count()));
    Failure failure;
    // Recovery is tried only for damage; any other failure keeps the dirty marks, so the next
    // flush tries the same keys again.
    if (!writeDirty(failure) && !(damaged(failure.code) && recoverFromDamage(failure))) {
        if (failure.why != lastFailure_)
            say("saved state " + file_.string() + " not written: " + failure.why);
        lastFailure_ = failure.why;
        if (!savingFailed_) tell("Progress could not be saved.");
        savingFailed_ = true;
        return false;
    }
    for (auto& k : dirty_) values_.find(k)->second.dirty = false;
    dirty_.clear();
    lastFailure_.clear();
    if (savingFailed_) {
        savingFailed_ = false;
        tell("");
    }
    return true;
}

// Writes the dirty keys in one transaction, or nothing.
bool SavedState::writeDirty(Failure& failure) {
    // IMMEDIATE takes the write lock at once, so a file in use fails here, before any row is
    // written and with nothing to roll back.
    if (!db_->exec("BEGIN IMMEDIATE", failure)) return false;
    sqlite3_stmt* stmt = nullptr;
    bool ok = sqlite3_prepare_v2(db_->handle,
                                 "INSERT INTO saved_state(key, type, value) VALUES(?1, ?2, ?3) "
                                 "ON CONFLICT(key) DO UPDATE SET type=excluded.type, "
                                 "value=excluded.value",
                                 -1, &stmt, nullptr) == SQLITE_OK;
    for (std::size_t i = 0; ok && i < dirty_.size(); ++i) {
        const std::string& key = dirty_[i];
        const Value& v = values_.find(key)->second.value;
        sqlite3_reset(stmt);
        sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(stmt, 2, static_cast<int>(v.index()));
        if (auto* iv = std::get_if<int>(&v))
            sqlite3_bind_int(stmt, 3, *iv);
        else if (auto* fv = std::get_if<float>(&v))
            // SQLite keeps NaN as NULL, which the table refuses; one bad float must not stop
            // every other key from being saved.
            sqlite3_bind_double(stmt, 3, std::isfinite(*fv) ? *fv : 0.0);
        else {
            const std::string& s = std::get<std::string>(v);
            sqlite3_bind_text(stmt, 3, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
        }
        ok = sqlite3_step(stmt) == SQLITE_DONE;
    }
    // Read now, since finalize and ROLLBACK can replace the connection's last error.
    if (!ok) db_->fail(failure);
    sqlite3_finalize(stmt);
    if (ok) ok = db_->exec("COMMIT", failure);
    if (!ok) {
        Failure ignore;
        // SQLite may have rolled back by itself already; that error goes to ignore, so failure
        // keeps the first cause.
        db_->exec("ROLLBACK", ignore);
    }
    return ok;
}

// Damage found while writing: memory holds the whole state, so the bad file is set aside and
// every key goes into a fresh one.
bool SavedState::recoverFromDamage(const Failure& failure) {
    // Memory-only from here on when no fresh file can be made; nothing more to try.
    if (!replaceDamagedFile(failure.why)) return true;
    Failure again;
    // The new file is empty, so clean keys must be written as well: with 10 keys and 2 dirty, the
    // other 8 are added.
    for (auto& [key, entry] : values_)
        if (!entry.dirty) {
            entry.dirty = true;
            dirty_.push_back(key);
        }
    if (!writeDirty(again)) {
        say("saved state " + file_.string() + " not written to a fresh file: " + again.why);
        return false;
    }
    tell("A damaged save file was set aside; your progress was saved to a fresh one.");
    return true;
}

const SavedState::Value* SavedState::find(std::string_view key) const {
    auto it = values_.find(key);
    // The pointer outlasts later sets, since the map does not move its entries when it grows, but
    // the value behind it can change.
    return it == values_.end() ? nullptr : &it->second.value;
}

std::vector<std::string> SavedState::keys() const {
    std::vector<std::string> list;
    for (auto& [k, _] : values_) list.push_back(k);
    return list;
}

}  // namespace parkade
