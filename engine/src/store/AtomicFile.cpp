// Crash-safe reading and replacing of small files.
#include "engine/store/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

#include "base/FileKind.h"

namespace engine {

namespace {

std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string systemError(int error) { return std::strerror(error); }

// A write past the file size limit (ulimit -f) raises SIGXFSZ, which ends the process before
// the write can fail; held back on this thread, the write fails with EFBIG instead, and the
// signal it left pending is taken here, so that the save is reported and cleaned up like a
// full disk. Other threads and the process's own handling of the signal stay as they were.
class FileSizeSignalHeld {
public:
    FileSizeSignalHeld() {
        sigemptyset(&signal_);
        sigaddset(&signal_, SIGXFSZ);
        held_ = ::pthread_sigmask(SIG_BLOCK, &signal_, &previous_) == 0 &&
                !sigismember(&previous_, SIGXFSZ);
    }
    ~FileSizeSignalHeld() {
        if (!held_) return;
        const int writeError = errno;  // the caller reports the write's own error
        sigset_t pending;
        const timespec none{0, 0};
        while (::sigpending(&pending) == 0 && sigismember(&pending, SIGXFSZ)) {
            if (::sigtimedwait(&signal_, nullptr, &none) < 0 && errno != EINTR) break;
        }
        ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
        errno = writeError;
    }
    FileSizeSignalHeld(const FileSizeSignalHeld&) = delete;
    FileSizeSignalHeld& operator=(const FileSizeSignalHeld&) = delete;

private:
    sigset_t signal_{};
    sigset_t previous_{};
    bool held_ = false;
};

bool writeAll(int fd, const std::string& text) {
    const FileSizeSignalHeld held;
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) errno = ENOSPC;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

bool syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// Empty when a file of this kind and size may be read whole.
std::string whyNotReadable(const struct stat& info, size_t maxBytes) {
    if (!S_ISREG(info.st_mode))
        return std::string("is ") + fileKindOf(info.st_mode) + ", not a regular file";
    if (static_cast<unsigned long long>(info.st_size) > maxBytes)
        return "is " + std::to_string(info.st_size) + " bytes, more than the " +
               std::to_string(maxBytes) + " it may have";
    return {};
}

// The rename at the end of a save replaces whatever stands under the name: a FIFO, a device
// (/dev/full, for one) or a link would become a regular file, and the thing it stood for
// would be lost to whoever made it. Only a regular file, or nothing, is ours to replace.
// Empty when the name may be written.
std::string whyNotReplaceable(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return {};  // nothing there, or the write says why
    if (S_ISREG(info.st_mode)) return {};
    const char* kind = S_ISLNK(info.st_mode) ? "a symbolic link" : fileKindOf(info.st_mode);
    return "cannot replace " + path + ": this is " + kind +
           ", not a regular file; only a regular file is replaced, so it is left as it is";
}

AtomicFile::ReadResult unreadable(std::string why) {
    AtomicFile::ReadResult result;
    result.status = AtomicFile::ReadResult::Status::Unreadable;
    result.error = std::move(why);
    return result;
}

// Reads at most `maxBytes` + 1, so a file that grows while it is read is still caught.
bool readAtMost(int fd, size_t maxBytes, std::string& text, std::string& error) {
    char buffer[8192];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = "cannot be read: " + systemError(errno);
            return false;
        }
        if (n == 0) return true;
        text.append(buffer, static_cast<size_t>(n));
        if (text.size() > maxBytes) {
            error = "grew past the " + std::to_string(maxBytes) + " bytes it may have";
            return false;
        }
    }
}

// mkostemp's six characters come from ASCII letters and digits only, whatever the locale.
bool isTemporaryName(const std::string& name, const std::string& prefix) {
    constexpr size_t kUniquePart = 6;
    if (name.size() != prefix.size() + kUniquePart || name.compare(0, prefix.size(), prefix) != 0)
        return false;
    auto letterOrDigit = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    };
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                       letterOrDigit);
}

bool isStaleRegularFile(int folder, const char* name, time_t modifiedBefore) {
    struct stat info {};
    return ::fstatat(folder, name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode) &&
           info.st_mtime < modifiedBefore;
}

}  // namespace

std::string AtomicFile::temporaryPrefix(const std::string& path) {
    constexpr size_t kSuffix = sizeof(".tmp-XXXXXX") - 1;
    const std::string name = nameOf(path);
    const std::string folder = path.substr(0, path.size() - name.size());
    return folder + name.substr(0, NAME_MAX - kSuffix) + ".tmp-";
}

AtomicFile::ReadResult AtomicFile::read(const std::string& path, size_t maxBytes) {
    // Non-blocking open: a FIFO would otherwise wait for a writer forever. Plain reads: a
    // stream would throw, not fail, on a name that is a folder.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT) return {};
        return unreadable("cannot be read: " + systemError(errno));
    }
    struct stat info {};
    std::string why = ::fstat(fd, &info) != 0 ? "cannot be examined: " + systemError(errno)
                                              : whyNotReadable(info, maxBytes);
    ReadResult result;
    if (why.empty()) {
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        if (readAtMost(fd, maxBytes, result.text, why)) result.status = ReadResult::Status::Read;
    }
    ::close(fd);
    return why.empty() ? result : unreadable(why);
}

AtomicFile::WriteResult AtomicFile::write(const std::string& path, const std::string& text,
                                          Durability durability) {
    WriteResult result;
    result.error = whyNotReplaceable(path);
    if (!result.error.empty()) return result;
    // A name of this save's own, created exclusively: another process saving the same file
    // cannot truncate it, and a link planted under a temporary name is never followed.
    std::string pattern = temporaryPrefix(path) + "XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    const std::string temporary = name.data();
    if (fd < 0) {
        result.error =
            "cannot create a temporary file " + pattern + " (" + systemError(errno) + ")";
        return result;
    }
    const bool synced = durability == Durability::Synced;
    // The data must be on disk before the rename makes it the file, or a crash could leave
    // an empty file under the real name.
    const bool written =
        ::fchmod(fd, 0644) == 0 && writeAll(fd, text) && (!synced || ::fsync(fd) == 0);
    const int writeError = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        result.error =
            "cannot write " + temporary + " (" + systemError(written ? errno : writeError) + ")";
        ::unlink(temporary.c_str());
        return result;
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        result.error = "cannot replace " + path + " (" + systemError(errno) + ")";
        ::unlink(temporary.c_str());
        return result;
    }
    result.written = true;
    result.folderSynced = !synced || syncFolder(folderOf(path));
    if (!result.folderSynced) result.error = "cannot sync its folder (" + systemError(errno) + ")";
    return result;
}

std::vector<std::string> AtomicFile::removeStaleTemporaries(const std::string& path,
                                                            std::chrono::seconds staleAfter) {
    std::vector<std::string> removed;
    const int folder = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return removed;
    DIR* listing = ::fdopendir(folder);
    if (!listing) {
        ::close(folder);
        return removed;
    }
    const std::string prefix = nameOf(temporaryPrefix(path));
    const time_t modifiedBefore = std::time(nullptr) - staleAfter.count();
    // Names are gathered first: removing entries while the folder is read may skip some.
    std::vector<std::string> candidates;
    while (const dirent* entry = ::readdir(listing))
        if (isTemporaryName(entry->d_name, prefix)) candidates.emplace_back(entry->d_name);
    for (const std::string& name : candidates)
        if (isStaleRegularFile(folder, name.c_str(), modifiedBefore) &&
            ::unlinkat(folder, name.c_str(), 0) == 0)
            removed.push_back(name);
    ::closedir(listing);  // closes `folder` too
    return removed;
}

std::string AtomicFile::setAside(const std::string& path, const std::string& suffix,
                                 std::string& error) {
    const std::string aside = path + suffix;
    if (std::rename(path.c_str(), aside.c_str()) == 0) return aside;
    error = systemError(errno);
    return {};
}

}  // namespace engine
