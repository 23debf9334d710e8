#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace parkade {

// The persistent key-value store of the game: integers, floats and strings by case-sensitive key.
// Every key is read into memory when the store opens; reads and writes are map operations and
// only flush() touches the disk, writing the dirty keys in one transaction.
class SavedState {
public:
    using Report = std::function<void(const std::string&)>;

    // A store kept in memory only (tests, or when the data directory cannot be used).
    SavedState();
    // Opens or creates `file`. A file that cannot be opened or read is moved aside (name plus a
    // timestamp), `report` gets one line saying so, and the store starts fresh.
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

    // Persists every dirty key in one transaction; on failure nothing is half-written and the
    // keys stay dirty for the next try. Returns false (and reports) on failure.
    bool flush();
    std::size_t dirtyCount() const { return dirty_.size(); }
    const std::filesystem::path& file() const { return file_; }
    std::vector<std::string> keys() const;
    using Value = std::variant<int, float, std::string>;
    // The stored value of `key` with its type, or nothing when it is absent.
    const Value* find(std::string_view key) const;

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

    template <class T>
    void set(std::string_view key, T value);
    bool openDatabase(std::string& why);
    bool loadAll(std::string& why);
    void moveAside(const std::string& why);

    std::filesystem::path file_;
    Report report_;
    std::unique_ptr<Database> db_;
    std::unordered_map<std::string, Entry, Hash, std::equal_to<>> values_;
    std::vector<std::string> dirty_;
};

}  // namespace parkade
