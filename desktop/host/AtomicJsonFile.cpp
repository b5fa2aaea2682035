// Reading and atomically replacing a JSON document.
#include "desktop/host/AtomicJsonFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/base/Log.h"

namespace desktop {

// Keeps one JSON object in a file. Loading gives an empty object when the file cannot be opened,
// and moves it aside first when its text is not a JSON object, so a later save does not overwrite
// it. Saving writes a temporary file, flushes it to disk and renames it over the real one, so a
// failure before the rename leaves the old document in place.
nlohmann::json AtomicJsonFile::load() const {
    std::ifstream in(path_, std::ios::binary);
    if (!in) return nlohmann::json::object();
    std::stringstream text;
    text << in.rdbuf();
    // The last argument makes a syntax error come back as a discarded value instead of an
    // exception.
    nlohmann::json document = nlohmann::json::parse(text.str(), nullptr, false);
    if (document.is_discarded()) {
        setAside("it is not valid JSON");
        return nlohmann::json::object();
    }
    if (!document.is_object()) {
        setAside("it does not hold a JSON object");
        return nlohmann::json::object();
    }
    return document;
}

void AtomicJsonFile::setAside(const std::string& why) const {
    const std::string aside = path_ + ".unreadable";
    std::error_code error;
    // The form with an error code does not throw. A file set aside earlier under this name is
    // replaced.
    std::filesystem::rename(path_, aside, error);
    if (error) {
        engine::logError("%s cannot be read (%s) nor moved aside: %s; starting empty", path_.c_str(), why.c_str(),
                         error.message().c_str());
    } else {
        engine::logError("%s cannot be read (%s); kept as %s, starting empty", path_.c_str(), why.c_str(),
                         aside.c_str());
    }
}

bool AtomicJsonFile::save(const nlohmann::json& document) const {
    const std::string text = document.dump(2) + "\n";
    // It lies in the same folder, and so on the same file system, which the rename needs.
    const std::string temporary = path_ + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        engine::logError("%s cannot be written: %s", temporary.c_str(), std::strerror(errno));
        return false;
    }
    size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        // A short write goes round again for the rest; an error leaves the count below the text's
        // size, which fails the check below.
        if (n <= 0) break;
        written += static_cast<size_t>(n);
    }
    // The data must be on disk before the rename makes it the file, or a crash could leave
    // an empty file under the real name.
    const bool synced = written == text.size() && ::fsync(fd) == 0;
    // Kept now because close may change errno before the message is made.
    const int savedErrno = errno;
    ::close(fd);
    if (!synced || std::rename(temporary.c_str(), path_.c_str()) != 0) {
        engine::logError("%s was not saved: %s", path_.c_str(), std::strerror(synced ? errno : savedErrno));
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace desktop
