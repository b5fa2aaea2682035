// Sound effects and music through SDL_mixer. Without a device (muted, or none could be
// opened) every request is still recorded and checked for its file, and nothing plays.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "backend/sdl/SdlHandles.h"
#include "engine/audio/Audio.h"
#include "engine/cache/FileLocator.h"

namespace engine {

class SdlAudio : public Audio {
public:
    // Sound names are looked up under `resourceDir`.
    SdlAudio(const std::string& resourceDir, bool mute);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    void preloadEffect(const std::string& file) override;
    int playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
    void stopAllEffects() override;
    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override;
    bool checkFile(const std::string& file) override;

    bool hasDevice() const { return device_; }
    // Holds every sound where it is (effects and music) and lets it go on again; what the
    // game asked for, and whether music counts as playing, does not change.
    void setOutputPaused(bool paused);
    bool isOutputPaused() const { return outputPaused_; }

private:
    // A failed file stays in the cache (with no sound), so its error is logged only once.
    struct Effect {
        SdlPtr<Mix_Chunk> chunk;
        bool usable = false;
    };
    // Music is decoded as it plays, from the whole file kept here.
    struct Music {
        std::unique_ptr<const std::string> bytes;  // outlives track
        SdlPtr<Mix_Music> track;
        bool usable = false;
    };

    bool openDevice();
    // The whole file when it can be played; otherwise logs and keeps why not, once.
    std::optional<std::string> usableBytes(const std::string& file, const char* kind);
    std::string problemOf(const std::string& file, std::string& bytes) const;
    Effect& effect(const std::string& file);
    Music& music(const std::string& file);

    FileLocator files_;
    bool device_ = false;
    bool musicPlaying_ = false;
    bool outputPaused_ = false;
    std::map<std::string, Effect> effects_;
    std::map<std::string, Music> tracks_;
    std::map<std::string, bool>
        checked_;  // the verdict on each file; a refused one is not read again
    bool busyReported_ = false;
};

}  // namespace engine
