// libasound prints its own lines to stderr ("ALSA lib ... cannot find card '0'") while SDL
// looks for a sound device, ahead of the one warning the engine gives when there is none.
// Those lines are SDL's search, not news for the player: they go to the debug log.
#pragma once

namespace engine {

class AlsaMessages {
public:
    // Routes libasound's messages to the debug log when the library is on this system;
    // nothing happens where it is not (a phone, a build without ALSA). Idempotent.
    static void sendToDebugLog();
};

}  // namespace engine
