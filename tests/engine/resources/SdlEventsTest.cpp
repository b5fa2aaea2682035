// SDL's own events, as the window would send them, turned into touches in design
// coordinates and into app events. This backend test is the one place outside the backend
// that speaks SDL: it has to produce SDL events to feed the translation.
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "BackendFixture.h"
#include "EngineFixture.h"
#include "backend/sdl/SdlAudio.h"
#include "engine/backend/NoDisplayError.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/Layer.h"

namespace engine::testing {
namespace {

// Pushes SDL events into SDL's queue, has the backend pump them and checks what reaches the game:
// touches at a listener, keys at a handler, and app events in the list the pump fills. The base
// fixture gathers touches and keys in two lists; its subclasses change the engine options to try
// focus rules, a larger window and a full-screen one. Expected positions are in a design of 1136
// by 640 with y up, so SDL's y is turned over. The last test creates backends directly, to see how
// a missing display is refused.
struct SeenTouch {
    char phase;  // b(egan), m(oved), e(nded)
    int id;
    Vec2 at;
    bool operator==(const SeenTouch&) const = default;
};

// Lets GoogleTest print a mismatch as "b #0 (100,600)". It is found through the type's namespace,
// so it has to stay beside SeenTouch.
std::ostream& operator<<(std::ostream& out, const SeenTouch& t) {
    return out << t.phase << " #" << t.id << " (" << t.at.x << "," << t.at.y << ")";
}

// `which` tells a real mouse from the clicks SDL makes up for a finger; those carry
// SDL_TOUCH_MOUSEID.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.which = which;
    event.button.x = x;
    event.button.y = y;
    return event;
}

// The event's own button state stays zero, so the backend cannot learn from it that a button is
// held.
SDL_Event mouseMotion(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

// Finger positions are fractions of the window from 0 to 1 with y down, unlike the mouse's, which
// are in window points.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

// The window id stays 0, which names no real window, so these tests rely on the backend not
// sorting window events by id.
SDL_Event windowEvent(Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    return event;
}

SDL_Event keyDown(SDL_Keycode sym, bool repeat = false) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = sym;
    event.key.repeat = repeat ? 1 : 0;
    return event;
}

class SdlEventsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Starting SDL can leave events of its own in the queue. Left there, they would be pumped
        // together with the first ones a test feeds.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        RefPtr<Layer> layer = Layer::create();
        RefPtr<TouchListener> listener = TouchListener::create();
        // Builds the three handlers from one body. The inner lambda copies `phase` and the fixture
        // pointer, so it stays valid after `note` itself is gone at the end of SetUp.
        auto note = [this](char phase) {
            return [this, phase](const std::vector<Touch*>& touches) {
                for (Touch* t : touches) seen.push_back({phase, t->getId(), t->getLocation()});
            };
        };
        listener->onTouchesBegan = note('b');
        listener->onTouchesMoved = note('m');
        listener->onTouchesEnded = note('e');
        layer->addTouchListener(listener);
        runLayer(layer);
        engine().events().setKeyHandler("test", [this](Key key) {
            keys.push_back(key);
            return true;
        });
    }

    // Feeds the events through the backend and lets one frame dispatch the touches.
    std::vector<AppEvent> feed(std::initializer_list<SDL_Event> events) {
        // Taken by value, because the list's elements are const and SDL_PushEvent wants a plain
        // pointer. SDL copies the event into its queue, so the loop variable may go.
        for (SDL_Event event : events) SDL_PushEvent(&event);
        std::vector<AppEvent> app;
        // App events are in the list as soon as this returns. Touches and keys wait for the frame
        // that follows, so without the step a test would find `seen` and `keys` unchanged.
        engine().backend().pumpEvents(engine().events(), app);
        step();
        return app;
    }

    // Both lists keep the order of arrival and go on growing over several feeds, until a test
    // clears them.
    std::vector<SeenTouch> seen;
    std::vector<Key> keys;
};

TEST_F(SdlEventsTest, TheMouseIsTouchZeroWithYPointingUp) {
    feed({mouseButton(SDL_MOUSEBUTTONDOWN, 100, 40), mouseMotion(110, 50)});
    feed({mouseButton(SDL_MOUSEBUTTONUP, 120, 60), mouseMotion(130, 70),
          mouseButton(SDL_MOUSEBUTTONDOWN, 500, 500, SDL_TOUCH_MOUSEID)});
    // The y is turned over against the design's height: 640 - 40 = 600, and in the same way 50
    // gives 590 and 60 gives 580. The x is unchanged, as window and design are the same size here.
    EXPECT_EQ(seen, (std::vector<SeenTouch>{
                        {'b', 0, {100, 600}}, {'m', 0, {110, 590}}, {'e', 0, {120, 580}}}))
        << "motion counts only while the button is held; clicks made up from fingers are left out";
}

// Finger ids start at 1, since 0 is the mouse. Finger 77 takes 1 and 99 takes 2; lifting 77 frees
// 1, which 55 then gets. Lifting 1234, which never went down, gives no touch. The first position
// is 0.25 * 1136 = 284 and (1 - 0.75) * 640 = 160.
TEST_F(SdlEventsTest, FingersTakeTheirOwnIdsAndFreeThemAgain) {
    feed({finger(SDL_FINGERDOWN, 77, 0.25f, 0.75f), finger(SDL_FINGERDOWN, 99, 0.5f, 0.5f)});
    feed({finger(SDL_FINGERUP, 77, 0.25f, 0.75f)});
    feed({finger(SDL_FINGERDOWN, 55, 1.0f, 0.0f), finger(SDL_FINGERUP, 1234, 0.1f, 0.1f)});
    EXPECT_EQ(seen, (std::vector<SeenTouch>{{'b', 1, {284, 160}},
                                            {'b', 2, {568, 320}},
                                            {'e', 1, {284, 160}},
                                            {'b', 1, {1136, 640}}}));
}

TEST_F(SdlEventsTest, MinimiseRestoreAndQuitBecomeAppEvents) {
    EXPECT_EQ(feed({windowEvent(SDL_WINDOWEVENT_RESTORED)}), std::vector<AppEvent>{})
        << "a restore from maximised is no return from the background";
    // Both changes come out of one pump, in the order they went in. This restore counts because a
    // minimise came before it.
    EXPECT_EQ(feed({windowEvent(SDL_WINDOWEVENT_MINIMIZED), windowEvent(SDL_WINDOWEVENT_RESTORED)}),
              (std::vector<AppEvent>{AppEvent::EnterBackground, AppEvent::EnterForeground}));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(feed({quit}), std::vector<AppEvent>{AppEvent::Quit});
}

// A phone's activity pausing, resuming and ending, as SDL's Android glue reports it.
TEST_F(SdlEventsTest, PhoneApplicationEventsBecomeAppEvents) {
    auto app = [](Uint32 type) {
        SDL_Event event{};
        event.type = type;
        return event;
    };
    // SDL announces each change twice, as it is about to happen and once it has. Five events
    // therefore give three results: each pair counts once, and the terminating event becomes Quit.
    EXPECT_EQ(feed({app(SDL_APP_WILLENTERBACKGROUND), app(SDL_APP_DIDENTERBACKGROUND),
                    app(SDL_APP_WILLENTERFOREGROUND), app(SDL_APP_DIDENTERFOREGROUND),
                    app(SDL_APP_TERMINATING)}),
              (std::vector<AppEvent>{AppEvent::EnterBackground, AppEvent::EnterForeground,
                                     AppEvent::Quit}));
}

TEST_F(SdlEventsTest, KeysReachTheKeyHandlersInTheNextFrame) {
    // Several SDL keys can mean one Key, as Escape and the phone's back button both give Back. The
    // last two cases expect silence: Shift has no Key, and F11 is kept from the handlers, being
    // the key that switches a window to full screen.
    struct Case {
        SDL_Keycode sym;
        std::vector<Key> heard;
    } cases[] = {
        {SDLK_ESCAPE, {Key::Back}},
        {SDLK_AC_BACK, {Key::Back}},
        {SDLK_SPACE, {Key::Space}},
        {SDLK_RETURN, {Key::Enter}},
        {SDLK_KP_ENTER, {Key::Enter}},
        {SDLK_BACKSPACE, {Key::Backspace}},
        {SDLK_c, {Key::C}},
        {SDLK_q, {Key::Q}},
        {SDLK_1, {Key::Digit1}},
        {SDLK_KP_3, {Key::Digit3}},
        {SDLK_F11, {}},
        {SDLK_LSHIFT, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GetKeyName(c.sym));
        // The list would otherwise still hold the keys of the case before.
        keys.clear();
        feed({keyDown(c.sym)});
        EXPECT_EQ(keys, c.heard);
    }
    keys.clear();
    feed({keyDown(SDLK_SPACE, true)});
    EXPECT_TRUE(keys.empty()) << "a held key's repeats are not presses";
}

// A focus loss is its own signal; only a host that asks (the desktop) has it send the game
// to the background, where the sound stops too. A phone loses the focus under its
// notification shade while the game is still in front, and plays on.
struct FocusCase {
    // It also becomes part of the test's name, so it must be unique among the cases and hold no
    // spaces or punctuation.
    const char* name;
    bool backgroundWhenUnfocused;
    std::vector<Uint8> events;
    std::vector<AppEvent> out;
    bool soundPaused;  // afterwards
};

void PrintTo(const FocusCase& c, std::ostream* out) { *out << c.name; }

// Adds the parameter through WithParamInterface and not TestWithParam, because SdlEventsTest
// already is a GoogleTest fixture and a second Test base would make it ambiguous.
class SdlFocusTest : public SdlEventsTest, public ::testing::WithParamInterface<FocusCase> {
protected:
    void adjustOptions(EngineOptions& options) override {
        options.backgroundWhenUnfocused = GetParam().backgroundWhenUnfocused;
    }
};

TEST_P(SdlFocusTest, GoesToTheBackgroundOnlyWhereTheHostSaysSo) {
    const FocusCase& c = GetParam();
    std::vector<AppEvent> out;
    // Each event gets a pump and a frame of its own, so the backend has to remember focus and
    // minimising from one pump to the next.
    for (Uint8 e : c.events) {
        const auto more = feed({windowEvent(e)});
        out.insert(out.end(), more.begin(), more.end());
    }
    EXPECT_EQ(out, c.out);
    const auto* audio = dynamic_cast<const SdlAudio*>(&engine().audio());
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(audio->isOutputPaused(), c.soundPaused);
}

constexpr Uint8 kLost = SDL_WINDOWEVENT_FOCUS_LOST;
constexpr Uint8 kGained = SDL_WINDOWEVENT_FOCUS_GAINED;
constexpr Uint8 kMinimised = SDL_WINDOWEVENT_MINIMIZED;
constexpr Uint8 kRestored = SDL_WINDOWEVENT_RESTORED;

// With the desktop's setting, whichever comes first, minimise or focus loss, enters the
// background, and only a window both restored and focused leaves it. In
// DesktopMinimisedTakesTheFocusThenRestored the minimise gives EnterBackground, the loss only
// FocusLost, the restore nothing as the focus is still away, and the gain FocusGained and then
// EnterForeground. With the phone's setting only minimise and restore move the game between back
// and front. A focus gained with none lost before gives nothing.
INSTANTIATE_TEST_SUITE_P(
    Focus, SdlFocusTest,
    ::testing::Values(
        FocusCase{"PhoneFocusLostAlone", false, {kLost}, {AppEvent::FocusLost}, false},
        FocusCase{"PhoneFocusLostThenBack",
                  false,
                  {kLost, kGained},
                  {AppEvent::FocusLost, AppEvent::FocusGained},
                  false},
        FocusCase{"PhoneMinimisedTakesTheFocusThenRestored",
                  false,
                  {kMinimised, kLost, kRestored, kGained},
                  {AppEvent::EnterBackground, AppEvent::FocusLost, AppEvent::EnterForeground,
                   AppEvent::FocusGained},
                  false},
        FocusCase{"PhoneRestoredUnderADialog",
                  false,
                  {kLost, kMinimised, kRestored},
                  {AppEvent::FocusLost, AppEvent::EnterBackground, AppEvent::EnterForeground},
                  false},
        FocusCase{"DesktopFocusLostAlone",
                  true,
                  {kLost},
                  {AppEvent::FocusLost, AppEvent::EnterBackground},
                  true},
        FocusCase{"DesktopFocusLostThenBack",
                  true,
                  {kLost, kGained},
                  {AppEvent::FocusLost, AppEvent::EnterBackground, AppEvent::FocusGained,
                   AppEvent::EnterForeground},
                  false},
        FocusCase{"DesktopMinimisedTakesTheFocusThenRestored",
                  true,
                  {kMinimised, kLost, kRestored, kGained},
                  {AppEvent::EnterBackground, AppEvent::FocusLost, AppEvent::FocusGained,
                   AppEvent::EnterForeground},
                  false},
        FocusCase{"DesktopRestoredButAnotherWindowKeepsTheFocus",
                  true,
                  {kLost, kMinimised, kRestored},
                  {AppEvent::FocusLost, AppEvent::EnterBackground},
                  true},
        FocusCase{"TheFocusTwice", true, {kGained, kGained}, {}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A window twice as wide as the design: clicks are squeezed back exactly as the picture is
// stretched.
class SdlWindowEventsTest : public SdlEventsTest {
protected:
    void adjustOptions(EngineOptions& options) override {
        options.headless = false;
        options.windowWidth = 2272;
        options.windowHeight = 1280;
    }
    // The dummy driver gives SDL a window without a screen. As a member it is set while the
    // fixture is constructed, ahead of SetUp.
    ScopedEnv video{"SDL_VIDEODRIVER", "dummy"};
};

// A phone's window: full screen at the display's size, whatever size was asked for, and
// stretched to it exactly.
class SdlFillDisplayTest : public SdlWindowEventsTest {
protected:
    // The base's options come first, so a size of 2272 by 1280 is still asked for and the
    // display's size has to win over it.
    void adjustOptions(EngineOptions& options) override {
        SdlWindowEventsTest::adjustOptions(options);
        options.fillDisplay = true;
    }
};

TEST_F(SdlFillDisplayTest, TheWindowFillsTheDisplayAndItsCornersAreTheDesignCorners) {
    SDL_DisplayMode display;
    ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &display), 0) << SDL_GetError();
    // The backend's window is the only one; its id depends on what this process made before.
    SDL_Window* window = nullptr;
    for (Uint32 id = 1; id < 1000 && !window; ++id) window = SDL_GetWindowFromID(id);
    ASSERT_NE(window, nullptr);
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window, &width, &height);
    EXPECT_EQ(width, display.w);
    EXPECT_EQ(height, display.h);
    EXPECT_NE(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN, 0u);
    feed({mouseButton(SDL_MOUSEBUTTONDOWN, display.w, 0),
          mouseButton(SDL_MOUSEBUTTONUP, 0, display.h)});
    // The top right of the window, (display.w, 0), becomes (1136, 640), and the bottom left
    // becomes (0, 0). The corners must match exactly, with no tolerance for bars or rounding.
    EXPECT_EQ(seen, (std::vector<SeenTouch>{{'b', 0, {1136, 640}}, {'e', 0, {0, 0}}}));
}

TEST_F(SdlWindowEventsTest, WindowPointsMapToDesignPointsByExactFit) {
    // Without a window there would be no fit to test, so the test stops here if the options did
    // not take effect.
    ASSERT_FALSE(engine().backend().isHeadless());
    feed({mouseButton(SDL_MOUSEBUTTONDOWN, 2000, 200), mouseButton(SDL_MOUSEBUTTONUP, 0, 1280)});
    // The window is twice the design: 2000 / 2 = 1000 across, and 200 / 2 = 100 from the top,
    // which is 640 - 100 = 540 from the bottom.
    EXPECT_EQ(seen, (std::vector<SeenTouch>{{'b', 0, {1000, 540}}, {'e', 0, {0, 0}}}));
}

TEST_F(SdlWindowEventsTest, F11GoesFullscreenAndTheFitFollowsTheScreen) {
    SDL_DisplayMode screen;
    ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &screen), 0);
    // On a screen exactly as wide as the window, the old fit could give the right x as well, and
    // the test would not notice that it was never renewed.
    ASSERT_NE(screen.w, 2272) << "the test needs a screen unlike the window";
    SDL_Event f11{};
    f11.type = SDL_KEYDOWN;
    f11.key.keysym.sym = SDLK_F11;
    feed({f11});
    // The picture keeps its shape: evenly scaled, centred, bars on two sides.
    const float scale = std::min(screen.w / 1136.0f, screen.h / 640.0f);
    // Each bar is half of what the scaled picture leaves over. On a screen of 1024 by 768 the
    // scale is about 0.901 and the picture 1024 by 577, so `left` is 0 and `top` is 191 / 2, cut
    // to 95.
    const int left = static_cast<int>((screen.w - std::round(1136 * scale)) / 2);
    const int top = static_cast<int>((screen.h - std::round(640 * scale)) / 2);
    feed({mouseButton(SDL_MOUSEBUTTONDOWN, screen.w / 2, screen.h / 2),
          mouseButton(SDL_MOUSEBUTTONUP, screen.w - left, top)});
    ASSERT_EQ(seen.size(), 2u);
    // One window point spans 1 / scale design units, and the clicks sit on whole points, so a
    // position can be off by about that much.
    EXPECT_NEAR(seen[0].at.x, 568, 1.0f / scale);
    EXPECT_NEAR(seen[0].at.y, 320, 1.0f / scale);
    EXPECT_NEAR(seen[1].at.x, 1136, 1.0f / scale)
        << "the picture's top-right corner, inside the bars";
    EXPECT_NEAR(seen[1].at.y, 640, 1.0f / scale);

    const Image frame = engine().renderer().readFrame();
    EXPECT_EQ(frame.width, 1136) << "screenshots keep the design size in fullscreen";
    EXPECT_EQ(frame.height, 640);
}

// A window where none can be shown is refused with the reason a host acts on, not only
// with words: a display that refused SDL and a driver that shows nothing are told apart.
TEST(SdlWindowRefusalTest, SaysWhyNoWindowCouldOpen) {
    struct Case {
        const char* name;
        const char* driver;
        NoDisplayError::Reason reason;
    };
    const Case cases[] = {
        {"a named display that is not there", "x11", NoDisplayError::Reason::VideoCannotStart},
        {"a driver that shows nothing", "dummy", NoDisplayError::Reason::OnlyUnseenDriver},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both variables have to be in place before the backend is created, because SDL reads them
        // when its video system starts. DISPLAY matters to the x11 case only; the dummy driver
        // does not look at it.
        ScopedEnv video{"SDL_VIDEODRIVER", c.driver};
        ScopedEnv display{"DISPLAY", ":9999"};
        BackendOptions options;
        options.headless = false;
        options.mute = true;
        // The dummy driver does open windows, as the window tests above rely on, so the second
        // case needs this option to be refused.
        options.requireDisplay = true;
        options.designSize = {1136, 640};
        try {
            Backend::createSdl(options);
            ADD_FAILURE() << "a window was opened";
        } catch (const NoDisplayError& e) {
            EXPECT_EQ(e.reason(), c.reason) << e.what();
            // Searching backwards from position 0 can only match at the very start, so this checks
            // that the message begins with these words.
            EXPECT_EQ(std::string(e.what()).rfind("no display: ", 0), 0u) << e.what();
        }
    }
}

}  // namespace
}  // namespace engine::testing
