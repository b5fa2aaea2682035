// What makes a sound file unplayable, judged from its bytes alone, so that a damaged
// installation is found even where nothing decodes (no audio device, or a muted engine).
#pragma once

#include <string>
#include <string_view>

namespace engine {

class SoundFileCheck {
public:
    // Empty when `bytes` is an MPEG audio stream of whole frames (after an optional ID3v2
    // tag, before an optional ID3v1 tag) as long as its own header says; otherwise what is
    // wrong with it, as a phrase to follow the file's name ("is empty", "is cut short ...").
    static std::string mp3Problem(std::string_view bytes);
};

}  // namespace engine
