// Audio that only records what was asked of it.
#pragma once

#include "audio/Audio.h"

namespace varnok_test {

// Implements the audio interface without sound; callers still get distinct effect ids, and the
// music flag follows the last play or stop call.
class FakeAudio : public engine::Audio {
public:
    void preloadEffect(const std::string& file) override;
    int playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
    void stopAllEffects() override;
    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override { return musicPlaying_; }
    bool checkFile(const std::string& file) override;

private:
    bool musicPlaying_ = false;
    // The id the next playEffect returns; starting at 1 keeps 0 unused.
    int nextEffect_ = 1;
};

}  // namespace varnok_test
