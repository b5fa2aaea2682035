// The settings singleton on the engine's store: defaults, persistence and the run count.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/store/KeyValueStore.h"
#include "game/SessionData.h"

// Checks the settings object against the key-value store beneath it. The tests change the
// singleton, then look either at a second store opened on the same file or at a singleton rebuilt
// by reread(). The first shows what has reached the disk, the second what a restart would load.
class SessionDataTest : public EngineTest {
protected:
    // The object as a new process would build it from what the store holds now.
    SessionData* reread() {
        // The old object has to go first, or getInstance() would hand back the one already in
        // memory and the store would not be read. Use the returned pointer afterwards, not one
        // taken earlier.
        SessionData::destroyInstance();
        return SessionData::getInstance();
    }
};

TEST_F(SessionDataTest, FreshInstallHasTheDefaultsAndWritesNothing) {
    SessionData* data = SessionData::getInstance();
    EXPECT_TRUE(data->isSoundOn);
    EXPECT_TRUE(data->isMusicOn);
    EXPECT_TRUE(data->firstTimePlayGame);
    EXPECT_EQ(data->timePlayGame, 0);
    EXPECT_EQ(data->enemiesSlain, 0);
    EXPECT_EQ(data->highestCombo, 0);
    for (const char* key : {"isSoundOn", "isMusicOn", "firstTimePlayGame", "timePlayGame"})
        EXPECT_FALSE(engine().store().hasKey(key)) << key;
    EXPECT_FALSE(std::filesystem::exists(engine().store().path()));
    EXPECT_EQ(SessionData::getInstance(), data);
}

TEST_F(SessionDataTest, SwitchesFlipAndSurviveARestart) {
    SessionData* data = SessionData::getInstance();
    // The return value is the new state: from the default true, the first call gives false and the
    // second true again.
    EXPECT_FALSE(data->changeSoundStatus());
    EXPECT_TRUE(data->changeSoundStatus());
    EXPECT_FALSE(data->changeMusicStatus());
    data->updateFirstTime();
    data->enemiesSlain = 12;

    // A separate store object has to read the file, so a value still waiting in the engine's own
    // store would not show up here. Each fallback below is the opposite of the expected value, so
    // a missing key fails too.
    engine::KeyValueStore onDisk(engine().store().path());
    EXPECT_TRUE(onDisk.getBool("isSoundOn", false));
    EXPECT_FALSE(onDisk.getBool("isMusicOn", true));
    EXPECT_FALSE(onDisk.getBool("firstTimePlayGame", true));

    SessionData* again = reread();
    EXPECT_TRUE(again->isSoundOn);
    EXPECT_FALSE(again->isMusicOn);
    EXPECT_FALSE(again->firstTimePlayGame);
    EXPECT_EQ(again->enemiesSlain, 0);  // the run result is not kept
}

TEST_F(SessionDataTest, RunCountWrapsFromTenThousandToOne) {
    // A stored count outside 0..10000 (an edited file) counts as never set, and says so.
    struct Row {
        int stored, after;
        bool logged;
    };
    const Row rows[] = {{0, 1, false}, {1, 2, false},    {9999, 10000, false}, {10000, 1, false},
                        {-3, 1, true}, {10001, 1, true}, {INT_MAX, 1, true},   {INT_MIN, 1, true}};
    // 9999 loads as it is and goes up to 10000, while 10000 loads as it is and wraps to 1. 10001
    // is out of range, so it loads as 0, is logged, and the next run makes it 1.
    for (const Row& row : rows) {
        engine().store().setInt("timePlayGame", row.stored);
        const size_t linesBefore = logLines().size();
        SessionData* data = reread();
        EXPECT_EQ(data->timePlayGame, row.logged ? 0 : row.stored) << row.stored;
        const std::vector<std::string> lines = logLines();
        // A new line must have appeared, and the last one must name both the key and the refused
        // number, so a line from an earlier row does not count.
        const bool logged = lines.size() > linesBefore &&
                            lines.back().find("timePlayGame") != std::string::npos &&
                            lines.back().find(std::to_string(row.stored)) != std::string::npos;
        EXPECT_EQ(logged, row.logged) << row.stored;
        data->updateTimePlay();
        EXPECT_EQ(data->timePlayGame, row.after) << row.stored;
        // The fallback -1 is not among the expected results, so a count that was not written to
        // the file fails.
        EXPECT_EQ(engine::KeyValueStore(engine().store().path()).getInt("timePlayGame", -1),
                  row.after)
            << row.stored;
    }
}

TEST_F(SessionDataTest, ClickPlaysOnlyWithSoundOn) {
    SessionData* data = SessionData::getInstance();
    data->playSoundBtn();
    ASSERT_EQ(audioRequests().size(), 1u);
    const engine::AudioRequest& click = audioRequests()[0];
    EXPECT_EQ(click.file, "sounds/click.mp3");
    EXPECT_FALSE(click.loop);
    EXPECT_EQ(click.pitch, 1.0f);
    EXPECT_EQ(click.pan, 0.0f);
    EXPECT_EQ(click.gain, 1.0f);

    data->changeSoundStatus();
    data->playSoundBtn();
    // The total is still the one click from before the switch was turned off.
    EXPECT_EQ(audioRequests().size(), 1u);
}
