/*
 * Runs SQLite's integrity check on a save and returns the first row.
 */
#include "support/SaveIntegrity.h"

#include <sqlite3.h>

namespace parkade::test {

std::string saveIntegrity(const std::filesystem::path& file, SaveOpen open) {
    const int flags = open == SaveOpen::ReadWrite ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY;
    sqlite3* db = nullptr;
    // Also returned when the prepare or the step fails.
    std::string verdict = "cannot open";
    if (sqlite3_open_v2(file.c_str(), &db, flags, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW)
            verdict = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        // Must precede the close, which returns SQLITE_BUSY while a statement is unfinalized; null
        // is harmless to both.
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return verdict;
}

}  // namespace parkade::test
