// Crash-safe reading and replacing of small files.
#include "engine/store/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace engine {

namespace {

// The folder to sync after a rename: "a/b.json" gives "a", "/b.json" gives "/", and a bare
// "b.json" gives the current folder.
std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool writeAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        // write may take only part of the text: if 4096 of 10000 bytes go out, the next round
        // starts at 4096 with 5904 left.
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // Zero counts as failure too, or a write that makes no progress would loop forever.
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

bool syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

AtomicFile::ReadResult AtomicFile::read(const std::string& path) {
    ReadResult result;
    // Plain reads: a stream would throw, not fail, on a name that is a folder.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // Only ENOENT leaves the status at Missing. Any other failure means something may stand
        // under the name, and callers must not take that for a first start.
        if (errno == ENOENT) return result;
        result.status = ReadResult::Status::Unreadable;
        result.error = std::string("cannot be read: ") + std::strerror(errno);
        return result;
    }
    char buffer[8192];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            result.status = ReadResult::Status::Unreadable;
            result.error = std::string("cannot be read: ") + std::strerror(errno);
            // A read that fails halfway hands out no partial text.
            result.text.clear();
            ::close(fd);
            return result;
        }
        if (n == 0) break;
        result.text.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    result.status = ReadResult::Status::Read;
    return result;
}

AtomicFile::WriteResult AtomicFile::write(const std::string& path, const std::string& text) {
    WriteResult result;
    // In the same folder, so the rename stays within one file system, where it replaces the old
    // file in one step.
    const std::string temporary = path + ".tmp";
    // O_TRUNC empties a temporary file left by a save that was cut short, so none of its bytes end
    // up in the new one.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        result.error = "cannot create " + temporary + " (" + std::strerror(errno) + ")";
        return result;
    }
    // The data must be on disk before the rename makes it the file, or a crash could leave
    // an empty file under the real name.
    const bool written = writeAll(fd, text) && ::fsync(fd) == 0;
    // Kept before close, which may change errno; the message below must name the failure that came
    // first.
    const int writeError = errno;
    // close can be the first to report a failed write, so its result decides as well.
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        result.error = "cannot write " + temporary + " (" + std::strerror(written ? errno : writeError) + ")";
        ::unlink(temporary.c_str());
        return result;
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        result.error = "cannot replace " + path + " (" + std::strerror(errno) + ")";
        ::unlink(temporary.c_str());
        return result;
    }
    // Set before the folder sync: from the rename on, the new contents are what readers see, even
    // if that sync fails and error is filled.
    result.written = true;
    result.folderSynced = syncFolder(folderOf(path));
    if (!result.folderSynced) result.error = std::string("cannot sync its folder (") + std::strerror(errno) + ")";
    return result;
}

std::string AtomicFile::setAside(const std::string& path, const std::string& suffix, std::string& error) {
    const std::string aside = path + suffix;
    if (std::rename(path.c_str(), aside.c_str()) == 0) return aside;
    error = std::strerror(errno);
    return {};
}

}  // namespace engine
