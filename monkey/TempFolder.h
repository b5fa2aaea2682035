// A fresh folder under the system's temporary folder, removed with everything in it when
// the object goes; the game's settings, leaderboard and achievements of one run live there.
#pragma once

#include <string>

namespace monkey {

class TempFolder {
public:
    // Throws std::runtime_error naming the folder it could not make.
    explicit TempFolder(const std::string& prefix);
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace monkey
