// Writes a run down as a script that replays it: the seed, then every touch, key, lifecycle
// event and host callback under the frame it reached the game in (`at N`), and the last
// frame. The file is replaced through a temporary file, at the start (so a folder that
// cannot take it is found before the run), every minute of play and at the end.
#pragma once

#include <cstdint>
#include <string>

#include "engine/backend/Backend.h"
#include "engine/input/EventDispatcher.h"

namespace automation {

class SessionRecorder {
public:
    // Throws engine::ResourceError naming the file when it cannot be written.
    SessionRecorder(std::string path, uint32_t seed);

    // What the engine is about to dispatch in the frame after `frame` frames have run.
    void frameInput(long frame, const engine::EventDispatcher& events);
    void appEvent(long frame, engine::AppEvent event);
    void hostCallback(long frame, const std::string& name);
    // Writes the whole recording, ending at `frame`; returns the line that says where it went.
    std::string finish(long frame);

private:
    void at(long frame);
    // Throws engine::ResourceError naming the file.
    void write();

    std::string path_;
    std::string text_;
    long lastFrame_ = -1;  // the frame of the last `at` line
    long lastWrite_ = 0;
    long events_ = 0;
};

}  // namespace automation
