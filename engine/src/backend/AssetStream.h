// The one way the game's assets are read: through the backend's file streams, which on a
// phone reach into the application package (where no file path leads) and elsewhere read
// ordinary files. Safe from any thread.
#pragma once

#include <cstddef>
#include <string>

namespace engine {

class AssetStream {
public:
    // True when something answers to `path`; opening it may still fail. Never waits: a FIFO
    // under an asset's name is looked at, not opened.
    static bool exists(const std::string& path);
    // The whole asset. Throws std::runtime_error naming `path` and saying why it could not
    // be read: not a regular file (a FIFO, a device, a folder), more than `maxBytes` (told by
    // its size before a byte is read, or by the reading itself), or a failed read.
    static std::string read(const std::string& path, size_t maxBytes);
    // Called by a thread that read assets, just before it ends: frees what the streams keep
    // for that thread alone (the text of the last failure).
    static void releaseThreadState();
};

}  // namespace engine
