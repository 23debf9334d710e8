#include "platform/store/SaveFileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace parkade {

SaveFileLock::SaveFileLock(const std::filesystem::path& file) {
    // Without blocking: a pipe in the save's place must not stall the start. Close-on-exec: a
    // link opener started by the game must not keep the lock after the game ends.
    fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0600);
    if (fd_ < 0) fd_ = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    struct stat st {};
    if (fd_ < 0 || ::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
        release();
        return;
    }
    int rc;
    do rc = ::flock(fd_, LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    if (rc == 0) {
        state_ = State::Held;
        return;
    }
    const bool elsewhere = errno == EWOULDBLOCK;
    release();
    state_ = elsewhere ? State::Elsewhere : State::NotTaken;
}

SaveFileLock::~SaveFileLock() {
    release();
}

SaveFileLock::SaveFileLock(SaveFileLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), state_(std::exchange(other.state_, State::NotTaken)) {}

SaveFileLock& SaveFileLock::operator=(SaveFileLock&& other) noexcept {
    if (this != &other) {
        release();
        fd_ = std::exchange(other.fd_, -1);
        state_ = std::exchange(other.state_, State::NotTaken);
    }
    return *this;
}

void SaveFileLock::release() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    state_ = State::NotTaken;
}

}  // namespace parkade
