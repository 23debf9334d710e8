#pragma once
#include <filesystem>
#include <string>

namespace parkade {

// One game per save file: an exclusive lock on the file, held for as long as this object lives.
// The system drops it when the process ends, a crash or a kill included, so a lock never
// outlives its game. It is a lock of its own kind (flock), apart from the database's locks.
class SaveFileLock {
public:
    enum class State {
        Held,       // this process holds the file
        Elsewhere,  // another process holds it: another copy of the game
        NotTaken,   // nothing to lock (not a regular file, cannot be created); the store says why
    };

    SaveFileLock() = default;
    // Creates `file` (empty) when it is absent, then tries the lock without waiting.
    explicit SaveFileLock(const std::filesystem::path& file);
    ~SaveFileLock();
    SaveFileLock(SaveFileLock&& other) noexcept;
    SaveFileLock& operator=(SaveFileLock&& other) noexcept;
    SaveFileLock(const SaveFileLock&) = delete;
    SaveFileLock& operator=(const SaveFileLock&) = delete;

    State state() const { return state_; }

private:
    void release();

    int fd_ = -1;
    State state_ = State::NotTaken;
};

}  // namespace parkade
