// Reading and atomically replacing a JSON document, on the engine's crash-safe file helper.
#include "desktop/standins/AtomicJsonFile.h"

#include "engine/base/Log.h"
#include "engine/store/AtomicFile.h"

namespace desktop {

using engine::AtomicFile;

// Turns the file's text into a JSON object and back, holding nothing between calls but the path.
// Loading gives an empty object without a log line when the file is missing; an unreadable file,
// malformed text or a top level that is not an object first goes through setAside, so a later save
// does not replace the only copy.
nlohmann::json AtomicJsonFile::load() const {
    const AtomicFile::ReadResult file = AtomicFile::read(path_);
    if (file.status == AtomicFile::ReadResult::Status::Missing) return nlohmann::json::object();
    // A file that exists but cannot be read is moved aside too: saving over it would lose it.
    if (file.status == AtomicFile::ReadResult::Status::Unreadable) {
        setAside(file.error);
        return nlohmann::json::object();
    }
    // With exceptions turned off, bad text, including an empty file, comes back as a discarded
    // value that must be tested before use.
    nlohmann::json document = nlohmann::json::parse(file.text, nullptr, false);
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
    std::string error;
    const std::string aside = AtomicFile::setAside(path_, ".corrupt", error);
    if (aside.empty()) {
        engine::logError("%s cannot be read (%s) nor moved aside: %s; starting empty", path_.c_str(), why.c_str(),
                         error.c_str());
    } else {
        engine::logError("%s cannot be read (%s); kept as %s, starting empty", path_.c_str(), why.c_str(),
                         aside.c_str());
    }
}

bool AtomicJsonFile::save(const nlohmann::json& document) const {
    const AtomicFile::WriteResult result = AtomicFile::write(path_, document.dump(2) + "\n");
    if (!result.written) {
        engine::logError("%s was not saved: %s", path_.c_str(), result.error.c_str());
        return false;
    }
    // The new content is already in place here, so a failed folder sync is logged but still counts
    // as saved.
    if (!result.folderSynced) engine::logError("%s saved, but %s", path_.c_str(), result.error.c_str());
    return true;
}

}  // namespace desktop
