// An exclusive flock, tried without blocking until it is free or the wait is over.
#include "engine/store/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "base/FileKind.h"

namespace engine {

namespace {

std::string notRegular(const std::string& lockPath, const char* kind) {
    return "the lock file " + lockPath + " is " + kind + ", not a regular file";
}

// What stands under the name when it cannot be opened: a folder (EISDIR), a socket (ENXIO)
// or a link (ELOOP) is no lock file any save can ever take, which is worth saying as such,
// not as a folder that takes no files.
bool standsThere(const std::string& lockPath, FileLock::Failure& failure, std::string& error) {
    struct stat info {};
    if (::lstat(lockPath.c_str(), &info) != 0 || S_ISREG(info.st_mode)) return false;
    failure = FileLock::Failure::NotRegular;
    error =
        notRegular(lockPath, S_ISLNK(info.st_mode) ? "a symbolic link" : fileKindOf(info.st_mode));
    return true;
}

// Non-blocking and never through a link: a FIFO or a link planted under the lock's name
// must neither hang the game nor create a file elsewhere.
int openLockFile(const std::string& lockPath, FileLock::Failure& failure, std::string& error) {
    const int fd =
        ::open(lockPath.c_str(),
               O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0644);
    if (fd < 0) {
        const int why = errno;
        if (standsThere(lockPath, failure, error)) return -1;
        failure = FileLock::Failure::CannotOpen;
        error = "cannot open the lock file " + lockPath + ": " + std::strerror(why);
        return -1;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        failure = FileLock::Failure::NotRegular;
        error = notRegular(lockPath, fileKindOf(info.st_mode));
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

FileLock::FileLock(const std::string& path, std::chrono::milliseconds wait) {
    const std::string lock = lockPath(path);
    const int fd = openLockFile(lock, failure_, error_);
    if (fd < 0) return;
    const auto deadline = std::chrono::steady_clock::now() + wait;
    int failure = 0;
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            fd_ = fd;
            return;
        }
        failure = errno;
        if (failure != EWOULDBLOCK && failure != EINTR) break;
        if (std::chrono::steady_clock::now() >= deadline) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    const bool stillLocked = failure == EWOULDBLOCK || failure == EINTR;
    failure_ = stillLocked ? Failure::StillLocked : Failure::CannotLock;
    error_ = stillLocked ? lock + " is still locked by another process after " +
                               std::to_string(wait.count()) + " ms"
                         : "cannot lock " + lock + ": " + std::strerror(failure);
    ::close(fd);
}

FileLock::~FileLock() {
    if (fd_ >= 0) ::close(fd_);  // closing the last descriptor releases the lock
}

}  // namespace engine
