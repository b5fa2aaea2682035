// The settings file. The write path is the crash-safe sequence: temporary file in the same
// folder, fsync, rename over the old file, fsync the folder so the rename itself survives.
#include "store/KeyValueStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>

#include "base/Log.h"

namespace engine {

namespace {

// The slash at position 0 is a case of its own: cutting "/a.json" there would give an empty name
// instead of "/". A name without a slash lies in the current folder.
std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Returns true only once the whole text is handed over. Short writes go on from done, and an
// interrupted call is repeated with nothing counted.
bool writeAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// A rename changes the folder's entries, not the file's data, so the fsync of the file does not
// cover it.
bool syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

KeyValueStore::KeyValueStore(std::string path) : path_(std::move(path)) { load(); }

void KeyValueStore::load() {
    std::ifstream in(path_, std::ios::binary);
    if (!in) {
        // Without a file there is nothing to move aside; any other reason means the name is taken,
        // so it is cleared for the next flush.
        if (errno != ENOENT) setAside(std::string("cannot be read: ") + std::strerror(errno));
        return;  // no file yet: every value is its default
    }
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        setAside("cannot be read");
        return;
    }
    // With exceptions turned off, bad syntax gives a discarded value, which the next line tests
    // for.
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        setAside(json.is_discarded() ? "is not valid JSON" : "does not hold a JSON object");
        return;
    }
    // Each value is judged alone, so one bad entry does not cost the others. 5 and true are kept;
    // 2147483648 is beyond an int, and 1.0 is a float to the parser, so both are dropped.
    for (const auto& [key, value] : json.items()) {
        if (value.is_boolean()) {
            values_[key] = value.get<bool>();
        } else if (value.is_number_integer() && value >= std::numeric_limits<int>::min() &&
                   value <= std::numeric_limits<int>::max()) {
            values_[key] = value.get<int>();
        } else {
            logError("settings file %s: the value of \"%s\" is neither a boolean nor an int; it is dropped",
                     path_.c_str(), key.c_str());
            dirty_ = true;  // the next flush writes the file without it
        }
    }
}

void KeyValueStore::setAside(const std::string& reason) {
    // Kept for a person to look at; the defaults take over and the next flush starts anew.
    const std::string corrupt = path_ + ".corrupt";
    // The rename replaces an older .corrupt file, so just the latest damaged one is kept. If it
    // fails the old file stays in place, and values_ is empty either way.
    if (std::rename(path_.c_str(), corrupt.c_str()) == 0)
        logError("settings file %s %s; it was moved to %s and the defaults are used", path_.c_str(), reason.c_str(),
                 corrupt.c_str());
    else
        logError("settings file %s %s and cannot be moved aside (%s); the defaults are used", path_.c_str(),
                 reason.c_str(), std::strerror(errno));
}

// A key that holds an int reads as the default here, just like a missing one: the kinds are not
// converted.
bool KeyValueStore::getBool(const std::string& key, bool defaultValue) const {
    auto found = values_.find(key);
    if (found == values_.end()) return defaultValue;
    const bool* value = std::get_if<bool>(&found->second);
    return value ? *value : defaultValue;
}

int KeyValueStore::getInt(const std::string& key, int defaultValue) const {
    auto found = values_.find(key);
    if (found == values_.end()) return defaultValue;
    const int* value = std::get_if<int>(&found->second);
    return value ? *value : defaultValue;
}

void KeyValueStore::setBool(const std::string& key, bool value) { set(key, value); }

void KeyValueStore::setInt(const std::string& key, int value) { set(key, value); }

void KeyValueStore::set(const std::string& key, Value value) {
    auto found = values_.find(key);
    // Setting what is already there does not make the store dirty, so flush has no write to do for
    // it. Kind counts as well as value: true over a stored 1 is a change.
    if (found != values_.end() && found->second == value) return;
    values_[key] = value;
    dirty_ = true;
}

// The library's object keeps its keys sorted, so equal settings give the same text whatever order
// they were set in.
std::string KeyValueStore::serialize() const {
    nlohmann::json json = nlohmann::json::object();
    for (const auto& [key, value] : values_)
        // An init-capture: clang 14, which builds the fuzzers, cannot capture a binding.
        std::visit([&json, &name = key](auto v) { json[name] = v; }, value);
    return json.dump(2) + "\n";
}

bool KeyValueStore::flush() {
    if (!dirty_) return true;
    // dirty_ stays set after a failed write, so the next flush tries again with the values of that
    // time.
    if (!writeAtomically(serialize())) return false;
    dirty_ = false;
    return true;
}

// Up to the rename only the temporary file is touched, so each failure before it leaves the old
// settings whole. Each failure path after the open also removes the temporary file.
bool KeyValueStore::writeAtomically(const std::string& text) {
    const std::string temporary = path_ + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        logError("settings not saved: cannot create %s (%s)", temporary.c_str(), std::strerror(errno));
        return false;
    }
    // The sync runs only if all the text was written, and it must come before the rename:
    // otherwise a crash could leave the real name on a file whose data never reached the disk.
    const bool written = writeAll(fd, text) && ::fsync(fd) == 0;
    // close may overwrite errno, so the reason for a failed write or sync is kept here. The
    // message uses the current errno only when close alone failed.
    const int writeError = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        logError("settings not saved: cannot write %s (%s); %s is unchanged", temporary.c_str(),
                 std::strerror(written ? errno : writeError), path_.c_str());
        ::unlink(temporary.c_str());
        return false;
    }
    if (std::rename(temporary.c_str(), path_.c_str()) != 0) {
        logError("settings not saved: cannot replace %s (%s)", path_.c_str(), std::strerror(errno));
        ::unlink(temporary.c_str());
        return false;
    }
    // The new file is already in place, so a failed folder sync is logged but still returns true,
    // and flush clears dirty_. What remains open is whether the rename would outlast a crash.
    if (!syncFolder(folderOf(path_)))
        logError("settings saved to %s, but its folder could not be synced (%s)", path_.c_str(), std::strerror(errno));
    return true;
}

}  // namespace engine
