// Keeps other processes out of a file's read-merge-replace for one scope: an advisory lock
// (flock) on "<file>.lock" beside it. The kernel drops the lock with its holder, so a game
// killed mid-save never leaves the folder locked; the lock file itself stays for good,
// since removing it would let two processes lock two different files.
#pragma once

#include <chrono>
#include <string>

namespace engine {

class FileLock {
public:
    // Hundreds of times longer than a save; a holder that stopped (a debugger, SIGSTOP) must
    // not freeze the game for long, so past it the caller goes on unlocked and says so (and,
    // through its lock history, does not wait for that lock again).
    static constexpr std::chrono::milliseconds kLongestWait{1500};

    explicit FileLock(const std::string& path, std::chrono::milliseconds wait = kLongestWait);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    enum class Failure {
        None,
        CannotOpen,   // the lock file cannot be made or opened (a read-only folder)
        NotRegular,   // something else stands under its name
        StillLocked,  // another process held it for the whole wait
        CannotLock,
    };

    bool held() const { return fd_ >= 0; }
    Failure failure() const { return failure_; }
    // Why the lock is not held, naming the lock file.
    const std::string& error() const { return error_; }

    static std::string lockPath(const std::string& path) { return path + ".lock"; }

private:
    int fd_ = -1;
    Failure failure_ = Failure::None;
    std::string error_;
};

}  // namespace engine
