// Requests are recorded exactly as the real audio records them.
#include "FakeAudio.h"

namespace varnok_test {

using engine::AudioRequest;

void FakeAudio::preloadEffect(const std::string& file) {
    record({AudioRequest::Kind::PreloadEffect, file});
}

// Hands out a new number per call, so a test can tell two plays of the same file apart.
int FakeAudio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    record({AudioRequest::Kind::PlayEffect, file, loop, pitch, pan, gain});
    return nextEffect_++;
}

// Answers true without looking at the disk, so a missing file shows only in the recorded request.
bool FakeAudio::checkFile(const std::string& file) {
    record({AudioRequest::Kind::CheckFile, file});
    return true;
}

void FakeAudio::stopAllEffects() { record({AudioRequest::Kind::StopAllEffects, {}}); }

void FakeAudio::playBackgroundMusic(const std::string& file, bool loop) {
    record({AudioRequest::Kind::PlayMusic, file, loop});
    // Stays set until stopBackgroundMusic, even when loop is false, since no track runs out here.
    musicPlaying_ = true;
}

void FakeAudio::stopBackgroundMusic() {
    record({AudioRequest::Kind::StopMusic, {}});
    musicPlaying_ = false;
}

}  // namespace varnok_test
