#pragma once
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/store/SaveFileLock.h"

namespace parkade {

// The persistent key-value store of the game: integers, floats and strings by case-sensitive key.
// Every key is read into memory when the store opens; reads and writes are map operations and
// only flush() touches the disk, writing the dirty keys in one transaction.
class SavedState {
public:
    using Report = std::function<void(const std::string&)>;

    // A store kept in memory only (tests, or when the data directory cannot be used).
    SavedState();
    // Opens or creates `file`. A file another copy of the game has open is read but never
    // written by this run (one game per save). Only a damaged file (not a database, or corrupt) is
    // moved aside (name plus a timestamp) and replaced by a fresh one. A file another program holds
    // locked, or that cannot be read for any other reason, is left exactly as it is and this run
    // keeps progress in memory only. Either way `report` gets one line saying so.
    SavedState(const std::filesystem::path& file, Report report);
    ~SavedState();
    SavedState(const SavedState&) = delete;
    SavedState& operator=(const SavedState&) = delete;

    // Absent keys (or a key holding another type) read 0 / 0.0 / "".
    int getInt(std::string_view key) const;
    float getFloat(std::string_view key) const;
    std::string getString(std::string_view key) const;
    bool hasKey(std::string_view key) const;

    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string value);

    // How long a flush waits for a file another program holds: briefly on the frame loop, where
    // a held lock must not freeze the game; longer for the last flush before the game ends.
    static constexpr std::chrono::milliseconds kFrameWait{100};
    static constexpr std::chrono::milliseconds kPatientWait{2000};

    // Persists every dirty key in one transaction; on failure nothing is half-written and the
    // keys stay dirty for the next try. Damage found while writing moves the file aside and
    // writes every key into a fresh file, so nothing in memory is lost. Returns false (and
    // reports, once per distinct reason) when the keys could not be saved.
    bool flush(std::chrono::milliseconds wait = kFrameWait);
    std::size_t dirtyCount() const { return dirty_.size(); }
    // The keys written since the last successful flush, in the order first written.
    const std::vector<std::string>& dirtyKeys() const { return dirty_; }
    const std::filesystem::path& file() const { return file_; }
    std::vector<std::string> keys() const;
    using Value = std::variant<int, float, std::string>;
    // The stored value of `key` with its type, or nothing when it is absent.
    const Value* find(std::string_view key) const;

    // What the player should be told about the save file, in a few words; "" when all is well.
    // `noticeCount` grows with every new notice, so a painter can show each one for a while.
    const std::string& notice() const { return notice_; }
    std::uint64_t noticeCount() const { return noticeCount_; }
    // False when this run cannot write the file at all (in use elsewhere, unreadable).
    bool persistent() const { return db_ != nullptr; }

private:
    struct Entry {
        Value value;
        bool dirty = false;
    };
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };
    struct Database;
    struct Failure {
        int code = 0;  // SQLite's primary result code
        std::string why;
    };

    template <class T>
    void set(std::string_view key, T value);
    bool openDatabase(Failure& failure);
    void readOnlyCopy();
    bool loadAll(Failure& failure);
    void loadRow(void* statement);
    bool writeDirty(Failure& failure);
    bool recoverFromDamage(const Failure& failure);
    bool replaceDamagedFile(const std::string& why);
    void moveAside(const std::string& why);
    void say(const std::string& line);
    void tell(std::string notice);

    std::filesystem::path file_;
    Report report_;
    SaveFileLock lock_;  // released after the database closes
    std::unique_ptr<Database> db_;
    std::unordered_map<std::string, Entry, Hash, std::equal_to<>> values_;
    std::vector<std::string> dirty_;
    std::string lastFailure_;  // the reason last reported, so a lasting fault logs once
    std::string notice_;
    std::uint64_t noticeCount_ = 0;
    bool savingFailed_ = false;
};

}  // namespace parkade
