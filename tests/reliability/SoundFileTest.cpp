// Damaged sound files, checked the way the launch checks them: on a muted engine, where
// nothing decodes, each is still refused by name; afterwards it stays silent and is not
// reported again however often the game asks for it.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "DamagedResources.h"
#include "EngineFixture.h"
#include "audio/SoundFileCheck.h"

using varnok_test::Damage;
using varnok_test::DamagedResources;

namespace {

struct SoundCase {
    const char* file;
    bool music;
    Damage damage;
    size_t keep;         // for a cut: bytes kept, 0 for the usual cut
    const char* reason;  // what the report must say; null: the file is fine
};

// The first frames of the two kinds of sound in the pack: 313 bytes for the effects
// (96 kbit/s), 417 for the music (128 kbit/s). Cut just after one, every frame is whole and
// only the stream's own header shows that the rest is gone.
const SoundCase kCases[] = {
    {"sounds/click.mp3", false, Damage::Missing, 0, "no such file"},
    {"sounds/click.mp3", false, Damage::Truncated, 0, "cut short"},
    {"sounds/click.mp3", false, Damage::Truncated, 313, "cut short"},
    {"sounds/click.mp3", false, Damage::Truncated, 313 * 4, "cut short"},
    {"sounds/click.mp3", false, Damage::Emptied, 0, "is empty"},
    {"sounds/click.mp3", false, Damage::ReplacedByFont, 0, "not an MP3"},
    {"sounds/click.mp3", false, Damage::ReplacedByProgram, 0, "not an MP3"},
    {"sounds/background.mp3", true, Damage::Missing, 0, "no such file"},
    {"sounds/background.mp3", true, Damage::Truncated, 0, "cut short"},
    {"sounds/background.mp3", true, Damage::Truncated, 417, "cut short"},
    {"sounds/background.mp3", true, Damage::Truncated, 300000, "cut short"},
    {"sounds/background.mp3", true, Damage::Emptied, 0, "is empty"},
    {"sounds/background.mp3", true, Damage::ReplacedByFont, 0, "not an MP3"},
    {"sounds/background.mp3", true, Damage::ReplacedByProgram, 0, "not an MP3"},
};

class SoundFileTest : public EngineTest {
protected:
    void TearDown() override {
        EngineTest::TearDown();
        damaged_.reset();
    }
    void adjustOptions(engine::EngineOptions& options) override {
        if (damaged_) options.resourceDir = damaged_->path();
        options.mute = true;
    }
    void damage(const SoundCase& c) {
        damaged_ = std::make_unique<DamagedResources>(resourcesDir(), c.file, c.damage, c.keep);
        EngineTest::TearDown();
        EngineTest::SetUp();
    }
    int linesNaming(const std::string& file) const {
        int n = 0;
        for (const std::string& line : logLines()) n += line.find(file) != std::string::npos;
        return n;
    }
    // Asks for the sound twice, as the game would during play.
    void play(const SoundCase& c) {
        for (int i = 0; i < 2; ++i) {
            if (c.music) {
                engine().audio().playBackgroundMusic(c.file, true);
                EXPECT_FALSE(engine().audio().isBackgroundMusicPlaying());
            } else {
                EXPECT_EQ(engine().audio().playEffect(c.file, false, 1.0f, 0.0f, 1.0f), -1);
            }
        }
    }

private:
    std::unique_ptr<DamagedResources> damaged_;
};

TEST(SoundFileCheckTest, TagsAroundTheStreamAreAllowedAndTheirLengthsChecked) {
    std::ifstream in(std::string(VARNOK_RESOURCES_DIR) + "/sounds/click.mp3", std::ios::binary);
    const std::string stream{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_FALSE(stream.empty());
    // An ID3v2 header for a 20-byte tag (a sync-safe size), and an ID3v1 tag at the end.
    const std::string id3v2 =
        std::string("ID3\x04\x00\x00\x00\x00\x00\x14", 10) + std::string(20, '\0');
    const std::string id3v1 = "TAG" + std::string(125, ' ');
    struct Row {
        const char* what;
        std::string bytes;
        const char* problem;  // null: fine
    };
    const Row rows[] = {
        {"the bare stream", stream, nullptr},
        {"tagged before and after", id3v2 + stream + id3v1, nullptr},
        {"a tag longer than the file", id3v2.substr(0, 10) + std::string(5, '\0'),
         "inside its ID3 tag"},
        {"a tag and nothing after it", id3v2, "holds no MPEG audio frame"},
        {"junk after the last frame", stream + "junk", "damaged data"},
    };
    for (const Row& row : rows) {
        const std::string problem = engine::SoundFileCheck::mp3Problem(row.bytes);
        if (!row.problem)
            EXPECT_EQ(problem, "") << row.what;
        else
            EXPECT_NE(problem.find(row.problem), std::string::npos) << row.what << ": " << problem;
    }
}

TEST_F(SoundFileTest, EverySoundOfThePackPasses) {
    for (const char* file : {"sounds/attack1.mp3", "sounds/attack2.mp3", "sounds/block.mp3",
                             "sounds/click.mp3", "sounds/combo.mp3", "sounds/done_reward.mp3",
                             "sounds/loose.mp3", "sounds/background.mp3"})
        EXPECT_TRUE(engine().audio().checkFile(file)) << file;
    EXPECT_TRUE(engine().audio().unusableFiles().empty());
}

TEST_F(SoundFileTest, ADamagedSoundIsRefusedByNameThenSilentAndNotReportedAgain) {
    for (const SoundCase& c : kCases) {
        damage(c);
        const std::string label = std::string(c.file) + " " + ::testing::PrintToString(c.damage) +
                                  " keep " + std::to_string(c.keep);
        EXPECT_FALSE(engine().audio().checkFile(c.file)) << label;
        const auto& unusable = engine().audio().unusableFiles();
        ASSERT_EQ(unusable.count(c.file), 1u) << label;
        EXPECT_NE(unusable.at(c.file).find(c.reason), std::string::npos)
            << label << ": " << unusable.at(c.file);
        EXPECT_EQ(linesNaming(c.file), 1) << label;
        play(c);
        EXPECT_EQ(linesNaming(c.file), 1) << label << ": reported again when played";
    }
}

}  // namespace
