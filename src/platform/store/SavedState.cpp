#include "platform/store/SavedState.h"

#include <sqlite3.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>
#include <system_error>

namespace parkade {

namespace {
enum Type { kInt = 0, kFloat = 1, kString = 2 };

std::string timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}
}  // namespace

struct SavedState::Database {
    sqlite3* handle = nullptr;
    ~Database() {
        if (handle) sqlite3_close(handle);
    }
    bool exec(const char* sql, std::string& why) {
        char* err = nullptr;
        if (sqlite3_exec(handle, sql, nullptr, nullptr, &err) == SQLITE_OK) return true;
        why = err ? err : sqlite3_errmsg(handle);
        sqlite3_free(err);
        return false;
    }
};

SavedState::SavedState() = default;

SavedState::SavedState(const std::filesystem::path& file, Report report)
    : file_(file), report_(std::move(report)) {
    std::error_code ec;
    std::filesystem::create_directories(file_.parent_path(), ec);
    std::string why;
    if (openDatabase(why) && loadAll(why)) return;
    db_.reset();
    values_.clear();
    moveAside(why);
    if (!openDatabase(why)) {
        db_.reset();
        if (report_)
            report_("saved state " + file_.string() + " cannot be created (" + why +
                    "); progress is kept in memory only");
    }
}

SavedState::~SavedState() = default;

bool SavedState::openDatabase(std::string& why) {
    db_ = std::make_unique<Database>();
    if (sqlite3_open_v2(file_.c_str(), &db_->handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK) {
        why = db_->handle ? sqlite3_errmsg(db_->handle) : "out of memory";
        return false;
    }
    sqlite3_busy_timeout(db_->handle, 1000);
    return db_->exec(
        "PRAGMA synchronous=FULL;"
        "CREATE TABLE IF NOT EXISTS saved_state ("
        " key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value NOT NULL);",
        why);
}

bool SavedState::loadAll(std::string& why) {
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db_->handle, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK) {
        why = sqlite3_errmsg(db_->handle);
        return false;
    }
    std::string verdict;
    if (sqlite3_step(check) == SQLITE_ROW)
        verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
    sqlite3_finalize(check);
    if (verdict != "ok") {
        why = verdict.empty() ? sqlite3_errmsg(db_->handle) : verdict;
        return false;
    }

    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_->handle, "SELECT key, type, value FROM saved_state", -1, &stmt,
                           nullptr) != SQLITE_OK) {
        why = sqlite3_errmsg(db_->handle);
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        const int type = sqlite3_column_int(stmt, 1);
        const sqlite3_int64 i = sqlite3_column_int64(stmt, 2);
        const bool intOk = sqlite3_column_type(stmt, 2) == SQLITE_INTEGER &&
                           i >= std::numeric_limits<int>::min() &&
                           i <= std::numeric_limits<int>::max();
        if (type == kInt && intOk) {
            values_[key] = {static_cast<int>(i)};
        } else if (type == kFloat && sqlite3_column_type(stmt, 2) != SQLITE_TEXT) {
            values_[key] = {static_cast<float>(sqlite3_column_double(stmt, 2))};
        } else if (type == kString) {
            const auto* text = sqlite3_column_text(stmt, 2);
            const int bytes = sqlite3_column_bytes(stmt, 2);
            values_[key] = {text ? std::string(reinterpret_cast<const char*>(text),
                                               static_cast<std::size_t>(bytes))
                                 : std::string()};
        } else if (report_) {
            // One bad row is skipped, not fatal: the file keeps it until the key is written again.
            report_("saved state " + file_.string() + ": key \"" + key +
                    "\" has an unreadable value; it reads as absent");
        }
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) {
        why = sqlite3_errmsg(db_->handle);
        return false;
    }
    return true;
}

void SavedState::moveAside(const std::string& why) {
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec)) return;
    const std::string stem = file_.string() + ".unreadable-" + timestamp();
    // A second unreadable file within the same second must not replace the first one kept.
    std::filesystem::path aside = stem;
    for (int n = 2; std::filesystem::exists(aside, ec); ++n) aside = stem + "-" + std::to_string(n);
    std::filesystem::rename(file_, aside, ec);
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        std::error_code ignore;
        std::filesystem::path side = file_.string() + suffix;
        if (std::filesystem::exists(side, ignore))
            std::filesystem::rename(side, aside.string() + suffix, ignore);
    }
    if (report_)
        report_("saved state " + file_.string() + " could not be read (" + why + "); moved to " +
                aside.string() + " and starting fresh");
}

int SavedState::getInt(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return 0;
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

bool SavedState::flush() {
    if (dirty_.empty()) return true;
    if (!db_) {
        // Memory-only store: nothing to write, nothing is lost within the run.
        for (auto& k : dirty_) values_.find(k)->second.dirty = false;
        dirty_.clear();
        return true;
    }
    std::string why;
    if (!db_->exec("BEGIN IMMEDIATE", why)) {
        if (report_) report_("saved state " + file_.string() + " not written: " + why);
        return false;
    }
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
    if (!ok) why = sqlite3_errmsg(db_->handle);
    sqlite3_finalize(stmt);
    if (ok) ok = db_->exec("COMMIT", why);
    if (!ok) {
        std::string ignore;
        db_->exec("ROLLBACK", ignore);
        if (report_) report_("saved state " + file_.string() + " not written: " + why);
        return false;
    }
    for (auto& k : dirty_) values_.find(k)->second.dirty = false;
    dirty_.clear();
    return true;
}

const SavedState::Value* SavedState::find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second.value;
}

std::vector<std::string> SavedState::keys() const {
    std::vector<std::string> list;
    for (auto& [k, _] : values_) list.push_back(k);
    return list;
}

}  // namespace parkade
