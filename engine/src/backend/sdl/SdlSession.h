// Keeps the SDL subsystems and the picture and font libraries initialised for as long as
// one backend lives; SDL counts these, so several backends in a row (tests) are fine.
#pragma once

#include <cstdint>

namespace engine {

class SdlSession {
public:
    // Throws std::runtime_error with SDL's reason when a subsystem cannot start, a
    // NoDisplayError when it is the video.
    explicit SdlSession(bool withVideo);
    ~SdlSession();
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;

private:
    uint32_t subsystems_;
};

}  // namespace engine
