// The one way the game's assets are read: through the backend's file streams, which on a
// phone reach into the application package (where no file path leads) and elsewhere read
// ordinary files. Safe from any thread.
#pragma once

#include <string>

namespace engine {

class AssetStream {
public:
    // True when `path` opens for reading.
    static bool exists(const std::string& path);
    // The whole asset. Throws std::runtime_error saying why it could not be read.
    static std::string read(const std::string& path);
    // Called by a thread that read assets, just before it ends: frees what the streams keep
    // for that thread alone (the text of the last failure).
    static void releaseThreadState();
};

}  // namespace engine
