// Audio requests are recorded whatever the device does, and music reports whether it
// plays, both with a (dummy) device and with none.
#include <gtest/gtest.h>

#include <SDL2/SDL_mixer.h>

#include "BackendFixture.h"
#include "EngineFixture.h"
#include "backend/sdl/SdlAudio.h"

namespace engine::testing {
namespace {

// Checks what the SDL backend's audio records, what it says about the music and which mixer
// channels it uses. The parametrised tests each build their own backend, once muted and once on
// SDL's dummy driver, and expect the same of both except where a device is needed to play or to
// ask the mixer. The last test works on a whole engine instead, so that it can read the log.
class SdlAudioTest : public ::testing::TestWithParam<bool> {
protected:
    std::unique_ptr<Backend> makeBackend() {
        BackendOptions options;
        options.mute = GetParam();
        options.resourceDir = fixturesDir();
        options.designSize = {1136, 640};
        return Backend::createSdl(options);
    }
    // As a member it is set while the fixture is constructed, before a test can call makeBackend.
    // The dummy driver opens without sound hardware.
    ScopedEnv device{"SDL_AUDIODRIVER", "dummy"};
};

using Kind = AudioRequest::Kind;

TEST_P(SdlAudioTest, RecordsEveryRequestInOrder) {
    auto backend = makeBackend();
    Audio& audio = backend->audio();
    audio.preloadEffect("beep.wav");
    audio.playEffect("beep.wav", true, 1.0f, -0.5f, 0.25f);
    audio.playEffect("missing.wav", false, 1.0f, 0.0f, 1.0f);
    audio.stopAllEffects();
    audio.playBackgroundMusic("beep.wav", true);
    audio.stopBackgroundMusic();

    const auto& requests = audio.requests();
    // An ASSERT, because the lines below index up to 5 and would read past the end of a shorter
    // list.
    ASSERT_EQ(requests.size(), 6u);
    const std::vector<Kind> kinds = {Kind::PreloadEffect,  Kind::PlayEffect, Kind::PlayEffect,
                                     Kind::StopAllEffects, Kind::PlayMusic,  Kind::StopMusic};
    for (size_t i = 0; i < kinds.size(); ++i)
        EXPECT_EQ(requests[i].kind, kinds[i]) << "request " << i;
    EXPECT_EQ(requests[1].file, "beep.wav");
    EXPECT_TRUE(requests[1].loop);
    EXPECT_EQ(requests[1].pan, -0.5f);
    EXPECT_EQ(requests[1].gain, 0.25f);
    EXPECT_EQ(requests[2].file, "missing.wav") << "a missing sound is still recorded";
    EXPECT_TRUE(requests[4].loop);
}

TEST_P(SdlAudioTest, MusicPlaysUntilStoppedAndAMissingTrackNeverPlays) {
    auto backend = makeBackend();
    Audio& audio = backend->audio();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.playBackgroundMusic("beep.wav", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.stopBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.playBackgroundMusic("beep.wav", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying()) << "a stopped track can start again";
    // This request arrives while beep.wav is still playing, so the check after it also shows that
    // a track that cannot be played does not leave the old one counted as playing.
    audio.playBackgroundMusic("sounds/none.mp3", true);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
}

TEST_P(SdlAudioTest, OnlyAPlayableEffectOnADeviceGetsAChannel) {
    auto backend = makeBackend();
    const bool muted = GetParam();
    // A channel number is 0 or more, so the comparison must be true with the dummy device and
    // false when muted.
    EXPECT_EQ(backend->audio().playEffect("beep.wav", false, 1, 0, 1) >= 0, !muted);
    EXPECT_EQ(backend->audio().playEffect("missing.wav", false, 1, 0, 1), -1);
    // Unlike missing.wav this file exists but holds no sound, so it fails at decoding and not at
    // the search. The answer is the same -1.
    EXPECT_EQ(backend->audio().playEffect("malformed.plist", false, 1, 0, 1), -1);
}

// The sound holds while the game is away, and the game's view of it does not change: the
// music still counts as playing, nothing is recorded as asked, and what starts meanwhile
// waits too.
TEST_P(SdlAudioTest, HeldOutputKeepsTheMusicStateAndHoldsNewSounds) {
    auto backend = makeBackend();
    // The cast is unchecked and relies on makeBackend creating the SDL backend.
    auto& audio = static_cast<SdlAudio&>(backend->audio());
    audio.playBackgroundMusic("beep.wav", true);
    // A looping effect stays on its channel however long the test takes, so the paused state read
    // later is still that of this sound.
    const int looping = audio.playEffect("beep.wav", true, 1, 0, 1);
    const size_t requests = audio.requests().size();

    audio.setOutputPaused(true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.requests().size(), requests);
    const int later = audio.playEffect("beep.wav", false, 1, 0, 1);
    // Without a device both effects returned -1, and Mix_Paused(-1) counts the paused channels
    // instead of asking about one, so the mixer is left alone.
    if (audio.hasDevice()) {
        EXPECT_EQ(Mix_PausedMusic(), 1);
        EXPECT_EQ(Mix_Paused(looping), 1);
        EXPECT_EQ(Mix_Paused(later), 1) << "an effect asked for while away sounds only on return";
    }
    audio.setOutputPaused(false);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    if (audio.hasDevice()) {
        EXPECT_EQ(Mix_PausedMusic(), 0);
        EXPECT_EQ(Mix_Paused(looping), 0);
    }
}

// The generator turns the flag into a readable test name, where the default would be a bare index.
INSTANTIATE_TEST_SUITE_P(Devices, SdlAudioTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Muted" : "DummyDevice"; });

class SdlAudioLogTest : public EngineTest {};

TEST_F(SdlAudioLogTest, AMissingSoundIsLoggedOnceWithItsName) {
    Audio& audio = engine().audio();
    audio.preloadEffect("sounds/not_there.mp3");
    audio.playEffect("sounds/not_there.mp3", false, 1, 0, 1);
    audio.playEffect("sounds/not_there.mp3", false, 1, 0, 1);
    audio.playBackgroundMusic("sounds/no_music.mp3", true);
    int mentions = 0;
    // The comparison adds 1 for each line that holds the name. One preload and two plays of the
    // same file must together leave a single such line.
    for (const std::string& line : logLines())
        mentions += line.find("sounds/not_there.mp3") != std::string::npos;
    EXPECT_EQ(mentions, 1);
    EXPECT_TRUE(logContains("sounds/no_music.mp3"));
    // One preload, two effects and one music request make four; the log drops repeats, the record
    // does not.
    EXPECT_EQ(audioRequests().size(), 4u) << "the game goes on and every request is still recorded";
}

}  // namespace
}  // namespace engine::testing
