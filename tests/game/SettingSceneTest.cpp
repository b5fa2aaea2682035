// The settings switches: stored and flushed at once, the music started and stopped, the
// click only when switching something on, and nothing for a picture that already shows
// the state.
#include <algorithm>

#include "ScreenTest.h"
#include "engine/input/Touch.h"
#include "game/SessionData.h"
#include "game/SettingScene.h"
#include "game/SplashScene.h"
#include "game/Ultils.h"

using engine::Node;

namespace {
// Opens the settings layer in a chosen state, touches one of its four pictures and compares the
// switches, the pictures, the audio requests and the stored values. Row and Picture together name
// a picture, and picture() turns them into an index, so the order of their values matters.
// showSettings() comes first in each test, since it builds the layer the other helpers search and
// clears the audio record they count from.
enum Row { MUSIC, SOUND };
enum Picture { ON, OFF };
}  // namespace

class SettingSceneTest : public ScreenTest {
protected:
    // The tests open the settings directly, so the sheets with the pictures are loaded up front
    // for all of them.
    void SetUp() override {
        ScreenTest::SetUp();
        loadInterfaceSheets();
    }

    // Sets the switches directly on the singleton and brings the player into line with the music
    // switch, so that music plays at the start exactly when musicOn is true. The requests this
    // makes are cleared last, which leaves the counts to the touches that follow.
    void showSettings(bool musicOn, bool soundOn) {
        SessionData::getInstance()->isMusicOn = musicOn;
        SessionData::getInstance()->isSoundOn = soundOn;
        if (musicOn)
            engine().audio().playBackgroundMusic(kMusic, true);
        else
            engine().audio().stopBackgroundMusic();
        screen = runLayer(SettingScene::create());
        step();
        engine().audio().clearRequests();
    }

    // The four switch pictures, found by what they show: the music row lies above the sound
    // row, and ON left of OFF.
    Node* picture(Row row, Picture which) {
        // A picture changes its frame with the state of its switch, so all four names are searched
        // and the position decides which picture is which.
        std::vector<Node*> found;
        for (const char* frame : {"on.png", "off.png", "on copy.png", "off copy.png"})
            for (Node* node : findAllShowing(frame)) found.push_back(node);
        // ASSERT_EQ works only in functions returning void, so the failure is recorded here and
        // the next line leaves with nullptr.
        EXPECT_EQ(found.size(), 4u);
        if (found.size() != 4u) return nullptr;
        // Larger y comes first because y grows upwards. The two pictures of a row must have
        // exactly the same y, otherwise height and not x would decide their order.
        std::sort(found.begin(), found.end(), [](Node* a, Node* b) {
            if (a->getPositionY() != b->getPositionY())
                return a->getPositionY() > b->getPositionY();
            return a->getPositionX() < b->getPositionX();
        });
        // After sorting the order is music ON, music OFF, sound ON, sound OFF. SOUND with OFF
        // gives 1 * 2 + 1 = 3, the last one.
        return found[row * 2 + which];
    }

    std::pair<std::string, std::string> rowShows(Row row) {
        return {picture(row, ON)->shownFrameName(), picture(row, OFF)->shownFrameName()};
    }

    // The box is taken once before the press, so the release lands on the same point even if the
    // press changes the picture's frame.
    void touch(Row row, Picture which) {
        const engine::Rect box = picture(row, which)->getWorldBoundingBox();
        press(box.midX(), box.midY());
        release(box.midX(), box.midY());
    }

    // Set by showSettings() for the test that calls the touch handler directly; the fixture does
    // not own it.
    SettingScene* screen = nullptr;
};

// Both pictures of a row change together: a switch that is on shows the two plain frames, one that
// is off the two copies.
const std::pair<std::string, std::string> kShowsOn{"on.png", "off.png"};
const std::pair<std::string, std::string> kShowsOff{"on copy.png", "off copy.png"};

TEST_F(SettingSceneTest, OpensShowingEachSwitchAsStored) {
    struct Case {
        bool musicOn, soundOn;
    } cases[] = {{false, true}, {true, false}};
    // The two switches differ in each case, so a layer that mixed up the rows would fail.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "music " << c.musicOn << ", sound " << c.soundOn);
        showSettings(c.musicOn, c.soundOn);
        EXPECT_EQ(rowShows(MUSIC), c.musicOn ? kShowsOn : kShowsOff);
        EXPECT_EQ(rowShows(SOUND), c.soundOn ? kShowsOn : kShowsOff);
    }
}

TEST_F(SettingSceneTest, TouchingAPictureSetsTheSwitch) {
    struct Case {
        const char* name;
        bool musicOn, soundOn;  // before
        Row row;
        Picture touched;
        bool musicAfter, soundAfter;
        int clicks, musicStarts, musicStops;
    } cases[] = {
        {"sound off", true, true, SOUND, OFF, true, false, 0, 0, 0},
        {"sound on", true, false, SOUND, ON, true, true, 1, 0, 0},
        {"music off", true, true, MUSIC, OFF, false, true, 0, 0, 1},
        {"music on, sound on", false, true, MUSIC, ON, true, true, 1, 1, 0},
        {"music on, sound off", false, false, MUSIC, ON, true, false, 0, 1, 0},
        {"sound already on", true, true, SOUND, ON, true, true, 0, 0, 0},
        {"sound already off", true, false, SOUND, OFF, true, false, 0, 0, 0},
        {"music already on", true, true, MUSIC, ON, true, true, 0, 0, 0},
        {"music already off", false, true, MUSIC, OFF, false, true, 0, 0, 0},
    };
    // Turning music on with sound off starts the music but gives no click, so the click follows
    // the sound switch. Turning sound on does click, so the switch must already be set when the
    // click is asked for. In the last four cases the touched picture already shows the state, and
    // nothing may change or be requested.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        showSettings(c.musicOn, c.soundOn);
        touch(c.row, c.touched);

        const SessionData* session = SessionData::getInstance();
        EXPECT_EQ(session->isMusicOn, c.musicAfter);
        EXPECT_EQ(session->isSoundOn, c.soundAfter);
        EXPECT_EQ(rowShows(MUSIC), c.musicAfter ? kShowsOn : kShowsOff);
        EXPECT_EQ(rowShows(SOUND), c.soundAfter ? kShowsOn : kShowsOff);
        EXPECT_EQ(effectsPlayed(kClick), c.clicks);
        EXPECT_EQ(musicStarts(), c.musicStarts);
        EXPECT_EQ(musicStops(), c.musicStops);
        EXPECT_EQ(engine().audio().isBackgroundMusicPlaying(), c.musicAfter);
    }
}

// A new process must see the choice even if this one dies right after the touch.
TEST_F(SettingSceneTest, EachSwitchIsOnDiskAsSoonAsItIsTouched) {
    showSettings(true, true);
    const engine::Rect box = picture(MUSIC, OFF)->getWorldBoundingBox();
    // There is no release before the check, so the press alone must set the switch and write it.
    press(box.midX(), box.midY());
    // The fallback is true, so false can only come from a stored value.
    EXPECT_FALSE(storedBool("isMusicOn", true));
    EXPECT_TRUE(storedBool("isSoundOn", true));

    const engine::Rect sound = picture(SOUND, OFF)->getWorldBoundingBox();
    // The first touch is still down, so this one gets its own id, 1.
    press(sound.midX(), sound.midY(), 1);
    EXPECT_FALSE(storedBool("isSoundOn", true));
}

TEST_F(SettingSceneTest, MusicRestartsFromItsBeginningAsALoop) {
    showSettings(false, true);
    touch(MUSIC, ON);
    ASSERT_EQ(musicStarts(), 1);
    // Sound is on, so a click may be recorded beside the music request; the search picks the music
    // by kind. The count asserted above ensures that there is one to find.
    const auto started =
        std::find_if(audioRequests().begin(), audioRequests().end(),
                     [](const auto& r) { return r.kind == engine::AudioRequest::Kind::PlayMusic; });
    EXPECT_EQ(started->file, kMusic);
    EXPECT_TRUE(started->loop);
}

// Touches of one event are judged one after another, so OFF then ON in the sound row ends
// with sound on, and only the second heard.
TEST_F(SettingSceneTest, TouchesOfOneEventAreHandledInTurn) {
    showSettings(true, true);
    const engine::Rect off = picture(SOUND, OFF)->getWorldBoundingBox();
    const engine::Rect on = picture(SOUND, ON)->getWorldBoundingBox();
    engine::Touch first(0, {off.midX(), off.midY()});
    engine::Touch second(1, {on.midX(), on.midY()});
    engine::Touch nowhere(2, {5, 5});
    // Calling the handler directly puts three touches into one event. The first turns sound off
    // silently, the second turns it on with one click, and the third, at (5, 5), must change
    // nothing.
    screen->onTouchesBegan({&first, &second, &nowhere});

    EXPECT_TRUE(SessionData::getInstance()->isSoundOn);
    EXPECT_EQ(rowShows(SOUND), kShowsOn);
    EXPECT_EQ(effectsPlayed(kClick), 1);
    EXPECT_TRUE(SessionData::getInstance()->isMusicOn);
}

TEST_F(SettingSceneTest, BackReturnsHomeWithAClickWhenSoundIsOn) {
    for (bool soundOn : {true, false}) {
        SCOPED_TRACE(soundOn ? "sound on" : "sound off");
        showSettings(true, soundOn);
        tapOn("back.png");
        EXPECT_TRUE(director().isInTransition());
        // Checked before settle(), so this is the sound of the button and not of the home screen
        // that follows.
        EXPECT_EQ(effectsPlayed(kClick), soundOn ? 1 : 0);
        settle();
        EXPECT_NE(runningScreen<SplashScene>(), nullptr);
    }
}

TEST_F(SettingSceneTest, AsksTheHostToHideTheBanner) {
    showSettings(true, true);
    EXPECT_EQ(hostCalls({"hideBanner"}).size(), 1u);
}
