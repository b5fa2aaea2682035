// The record of audio requests stays bounded however long a session plays.
#include <gtest/gtest.h>

#include "FakeAudio.h"

namespace engine {
namespace {

TEST(AudioRecordTest, KeepsOnlyTheMostRecentRequests) {
    varnok_test::FakeAudio audio;
    const int total = static_cast<int>(Audio::kKeptRequests) + 10;
    for (int i = 0; i < total; ++i)
        audio.playEffect("sounds/" + std::to_string(i) + ".mp3", false, 1, 0, 1);
    ASSERT_EQ(audio.requests().size(), Audio::kKeptRequests);
    EXPECT_EQ(audio.requests().front().file, "sounds/10.mp3");
    EXPECT_EQ(audio.requests().back().file, "sounds/" + std::to_string(total - 1) + ".mp3");
}

}  // namespace
}  // namespace engine
