// Sound effects and music through SDL_mixer; every request is recorded first, whatever the
// device then does with it.
#include "backend/sdl/SdlAudio.h"

#include <algorithm>
#include <cmath>

#include "audio/SoundFileCheck.h"
#include "backend/sdl/AlsaMessages.h"
#include "cache/AssetLimits.h"
#include "engine/base/Log.h"
#include "engine/base/ResourceError.h"
#include "engine/cache/ResourceErrorReason.h"

namespace engine {

namespace {

// The mixer adds every channel to the music and saturates at full scale, so these leave
// the headroom for the music and two effects at their peaks together (the sounds peak at
// -4.5 and -3 dBFS): 0.28 x 0.60 + 2 x 0.50 x 0.71 = 0.88, just under -1 dBFS. The
// effects stand well above the music. The game's gains (always 1.0) scale within these.
constexpr float kEffectsLevel = 0.50f;
constexpr float kMusicLevel = 0.28f;

int mixerVolume(float gain) {
    return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

uint8_t panLevel(float share) {
    return static_cast<uint8_t>(std::lround(std::clamp(share, 0.0f, 1.0f) * 255));
}

}  // namespace

SdlAudio::SdlAudio(const std::string& resourceDir, bool mute) : files_(resourceDir, "") {
    if (mute)
        log("audio is muted: sounds are recorded, not played");
    else
        device_ = openDevice();
}

SdlAudio::~SdlAudio() {
    if (!device_) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    // Chunks and tracks must go while the mixer is still open.
    effects_.clear();
    tracks_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::openDevice() {
    AlsaMessages::sendToDebugLog();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logWarning("no audio device (%s): sounds are recorded, not played", SDL_GetError());
        return false;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        logWarning("the audio device cannot be opened (%s): sounds are recorded, not played",
                   Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // Seven short effects, at most two set off by one tap, taps a few a second: in real time
    // far fewer than sixteen sound at once.
    Mix_AllocateChannels(16);
    Mix_VolumeMusic(mixerVolume(kMusicLevel));
    return true;
}

std::optional<std::string> SdlAudio::usableBytes(const std::string& file, const char* kind) {
    if (auto it = checked_.find(file); it != checked_.end() && !it->second) return std::nullopt;
    std::string bytes;
    const std::string problem = problemOf(file, bytes);
    checked_[file] = problem.empty();
    if (problem.empty()) return bytes;
    logError("%s %s: %s", kind, file.c_str(), problem.c_str());
    reportUnusable(file, problem);
    return std::nullopt;
}

// Empty when `bytes` now hold the whole file and nothing says it cannot be played. Only
// MP3s are judged by their bytes; the decoder judges the rest where there is one.
std::string SdlAudio::problemOf(const std::string& file, std::string& bytes) const {
    if (!files_.exists(file)) return "no such file " + files_.fullPath(file);
    try {
        bytes = files_.readText(file, "audio", AssetLimits::kMaxSoundBytes);
    } catch (const ResourceError& error) {
        return resourceErrorReason(error);  // the caller names the file and the asker
    }
    return file.ends_with(".mp3") ? SoundFileCheck::mp3Problem(bytes) : std::string();
}

SdlAudio::Effect& SdlAudio::effect(const std::string& file) {
    if (auto it = effects_.find(file); it != effects_.end()) return it->second;
    Effect& effect = effects_[file];
    const std::optional<std::string> bytes = usableBytes(file, "sound effect");
    effect.usable = bytes.has_value();
    if (effect.usable && device_) {
        // Decoded whole here, so the bytes may go afterwards.
        effect.chunk.reset(
            Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1));
        if (!effect.chunk) {
            logError("sound effect %s cannot be decoded: %s", file.c_str(), Mix_GetError());
            reportUnusable(file, std::string("cannot be decoded: ") + Mix_GetError());
            effect.usable = false;
        }
    }
    return effect;
}

SdlAudio::Music& SdlAudio::music(const std::string& file) {
    if (auto it = tracks_.find(file); it != tracks_.end()) return it->second;
    Music& music = tracks_[file];
    std::optional<std::string> bytes = usableBytes(file, "music");
    music.usable = bytes.has_value();
    if (music.usable && device_) {
        music.bytes = std::make_unique<const std::string>(std::move(*bytes));
        music.track.reset(Mix_LoadMUS_RW(
            SDL_RWFromConstMem(music.bytes->data(), static_cast<int>(music.bytes->size())), 1));
        if (!music.track) {
            logError("music %s cannot be decoded: %s", file.c_str(), Mix_GetError());
            reportUnusable(file, std::string("cannot be decoded: ") + Mix_GetError());
            music.usable = false;
            music.bytes.reset();
        }
    }
    return music;
}

bool SdlAudio::checkFile(const std::string& file) {
    record({AudioRequest::Kind::CheckFile, file});
    if (auto it = checked_.find(file); it != checked_.end()) return it->second;
    return usableBytes(file, "sound").has_value();
}

void SdlAudio::preloadEffect(const std::string& file) {
    record({AudioRequest::Kind::PreloadEffect, file});
    effect(file);
}

int SdlAudio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    record({AudioRequest::Kind::PlayEffect, file, loop, pitch, pan, gain});
    Effect& sound = effect(file);
    if (!sound.chunk) return -1;
    const int channel = Mix_PlayChannel(-1, sound.chunk.get(), loop ? -1 : 0);
    if (channel < 0) {
        // In real time the game never overlaps as many effects as there are channels; a
        // headless run, far faster than real time, piles them up. Nothing the player hears
        // is lost there, so it is a debug line, once.
        if (!busyReported_)
            log("sound effect %s not played: %s (said once)", file.c_str(), Mix_GetError());
        busyReported_ = true;
        return -1;
    }
    if (outputPaused_) Mix_Pause(channel);  // asked for while away: heard on coming back
    Mix_Volume(channel, mixerVolume(gain * kEffectsLevel));
    // Set on every play: a channel keeps the panning of whatever it played before.
    Mix_SetPanning(channel, panLevel(1.0f - pan), panLevel(1.0f + pan));
    return channel;
}

void SdlAudio::stopAllEffects() {
    record({AudioRequest::Kind::StopAllEffects, {}});
    if (device_) Mix_HaltChannel(-1);
}

void SdlAudio::playBackgroundMusic(const std::string& file, bool loop) {
    record({AudioRequest::Kind::PlayMusic, file, loop});
    Music& track = music(file);
    musicPlaying_ = track.usable;
    if (!track.usable || !device_) return;
    if (Mix_PlayMusic(track.track.get(), loop ? -1 : 1) != 0) {
        logError("music %s cannot play: %s", file.c_str(), Mix_GetError());
        musicPlaying_ = false;
    } else if (outputPaused_) {
        Mix_PauseMusic();
    }
}

void SdlAudio::stopBackgroundMusic() {
    record({AudioRequest::Kind::StopMusic, {}});
    if (device_) Mix_HaltMusic();
    musicPlaying_ = false;
}

void SdlAudio::setOutputPaused(bool paused) {
    if (paused == outputPaused_) return;
    outputPaused_ = paused;
    if (!device_) return;
    if (paused) {
        Mix_Pause(-1);
        Mix_PauseMusic();
    } else {
        Mix_Resume(-1);
        Mix_ResumeMusic();
    }
}

bool SdlAudio::isBackgroundMusicPlaying() const {
    return musicPlaying_ && (!device_ || Mix_PlayingMusic() != 0);
}

}  // namespace engine
