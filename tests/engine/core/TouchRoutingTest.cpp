// Touch routing between menus and all-at-once listeners: a touch that begins on a button
// belongs to its menu alone, every other touch reaches the listeners, topmost first.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "MadeUpFrame.h"
#include "ProbeLayer.h"
#include "ProbeNode.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

// Sends made-up touches at a layer that carries both a listener and a menu with one button, then
// compares two logs. A touch the menu takes ends up in pressedButtons if it is released on a
// button, and a touch it leaves alone is written to heard, phase by phase. A tap on plain screen
// therefore adds two entries to heard, began and ended, which is what the size checks count. The
// later tests add menus, listeners or a layer with its own callbacks to this same arrangement.
class TouchRoutingTest : public FakeEngineTest {
protected:
    void SetUp() override {
        FakeEngineTest::SetUp();
        layer = runLayer(makeRef<varnok_test::ProbeLayer>());
        listener = TouchListener::create();
        listener->onTouchesBegan = [this](const std::vector<Touch*>& t) { record("began", t); };
        listener->onTouchesMoved = [this](const std::vector<Touch*>& t) { record("moved", t); };
        listener->onTouchesEnded = [this](const std::vector<Touch*>& t) { record("ended", t); };
        layer->addTouchListener(listener);
        // A 50 x 50 button centred on (100, 100): its box is [75, 125] on both axes.
        button = makeButton("play.png", "play2.png", {100, 100});
        menu = Menu::create({button});
        layer->addChild(menu);
    }

    // The click handler logs the button's normal picture, so that name serves as the button's
    // identity when a test has several.
    RefPtr<ImageButton> makeButton(const std::string& normal, const std::string& pressed, Vec2 at) {
        RefPtr<ImageButton> b = ImageButton::create(
            Sprite::createWithFrame(varnok_test::makeFrame(normal, 50, 50).get()).get(),
            Sprite::createWithFrame(varnok_test::makeFrame(pressed, 50, 50).get()).get(),
            [this](ImageButton* sender) {
                // Asks the normal image and not the button, whose shown frame changes to the
                // pressed picture while it is held.
                pressedButtons.push_back(sender->normalImage()->shownFrameName());
            });
        b->setPosition(at);
        return b;
    }

    // Writes one entry per touch and not per call, so a batch of touches 1 and 3 would give "began
    // 1" and "began 3".
    void record(const char* phase, const std::vector<Touch*>& touches) {
        for (Touch* t : touches)
            heard.push_back(std::string(phase) + " " + std::to_string(t->getId()));
    }

public:
    // These members are public because the setters in the ButtonState cases are lambdas outside
    // the class and reach the menu through a TouchRoutingTest reference.
    Layer* layer = nullptr;
    RefPtr<TouchListener> listener;
    RefPtr<ImageButton> button;
    RefPtr<Menu> menu;
    std::vector<std::string> heard;
    std::vector<std::string> pressedButtons;
};

TEST_F(TouchRoutingTest, TouchOnAButtonReachesOnlyTheButton) {
    press(100, 100);
    EXPECT_EQ(button->shownFrameName(), "play2.png") << "pressed picture while held";
    move(200, 200);
    EXPECT_EQ(button->shownFrameName(), "play.png") << "moving out lets go of the picture";
    // (110, 90) is off centre but within [75, 125] on both axes, so the held touch counts as on
    // the button again.
    move(110, 90);
    EXPECT_EQ(button->shownFrameName(), "play2.png") << "and moving back in takes it again";
    EXPECT_TRUE(pressedButtons.empty()) << "nothing fires before the release";
    release(110, 90);
    EXPECT_EQ(pressedButtons, std::vector<std::string>{"play.png"});
    EXPECT_EQ(button->shownFrameName(), "play.png");
    EXPECT_TRUE(heard.empty()) << "the layer's listener never hears a menu's touch";
}

TEST_F(TouchRoutingTest, ReleaseOutsideTheButtonFiresNothing) {
    press(100, 100);
    // No move comes first, so the place of the release itself decides. The touch still belongs to
    // the menu out here, which is why the listener hears nothing.
    release(300, 300);
    EXPECT_TRUE(pressedButtons.empty());
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(button->isSelected());
}

TEST_F(TouchRoutingTest, TouchElsewhereReachesTheListener) {
    press(500, 500);
    move(510, 500);
    release(100, 100);  // ending over the button does not hand the touch to the menu
    EXPECT_EQ(heard, (std::vector<std::string>{"began 0", "moved 0", "ended 0"}));
    EXPECT_TRUE(pressedButtons.empty());
}

// One way of changing the button, its menu or its layer before a tap, and whether the menu should
// still take that tap.
struct ButtonState {
    const char* name;
    std::function<void(TouchRoutingTest&, ImageButton&, Menu&)> set;
    bool claimed;
};
// The case's name, not its bytes, in the test's name and its messages.
void PrintTo(const ButtonState& c, std::ostream* out) { *out << c.name; }

class ButtonStateTest : public TouchRoutingTest,
                        public ::testing::WithParamInterface<ButtonState> {};

// The fixture's SetUp has already run, so the setter changes a working button, and each case gets
// a fresh one.
TEST_P(ButtonStateTest, DecidesWhetherTheMenuTakesTheTap) {
    GetParam().set(*this, *button, *menu);
    // The box reaches to 125, edge included. In the MenuMoved case the menu shifts by -1, the box
    // becomes [74, 124] across, and the same tap misses by one.
    tap(125, 75);  // on the corner of the closed box
    EXPECT_EQ(pressedButtons.size(), GetParam().claimed ? 1u : 0u);
    // Exactly one side gets the tap: the button fires once, or the listener hears began and ended.
    EXPECT_EQ(heard.size(), GetParam().claimed ? 0u : 2u);
}

INSTANTIATE_TEST_SUITE_P(
    States, ButtonStateTest,
    ::testing::Values(
        ButtonState{"Enabled", [](auto&, ImageButton&, Menu&) {}, true},
        ButtonState{"Disabled", [](auto&, ImageButton& b, Menu&) { b.setEnabled(false); }, false},
        ButtonState{"Hidden", [](auto&, ImageButton& b, Menu&) { b.setVisible(false); }, false},
        ButtonState{"MenuHidden", [](auto&, ImageButton&, Menu& m) { m.setVisible(false); }, false},
        ButtonState{"LayerHidden",
                    [](TouchRoutingTest& t, ImageButton&, Menu&) {
                        // The menu's parent is the fixture's layer. Hiding it takes the button out
                        // of play, while the layer's own listener is still expected to hear both
                        // phases.
                        t.menu->getParent()->setVisible(false);
                    },
                    false},
        ButtonState{"MenuMoved", [](auto&, ImageButton&, Menu& m) { m.setPosition(-1, 0); },
                    false}),
    [](const ::testing::TestParamInfo<ButtonState>& info) { return std::string(info.param.name); });

TEST_F(TouchRoutingTest, HandlerThatRemovesItsMenuIsSafe) {
    // The handler removes the menu that is delivering the touch to it. This button has no pressed
    // picture, so null is passed in its place.
    RefPtr<ImageButton> closing = ImageButton::create(
        Sprite::createWithFrame(varnok_test::makeFrame("quit.png", 50, 50).get()).get(), nullptr,
        [this](ImageButton* sender) { sender->getParent()->removeFromParent(); });
    closing->setPosition(300, 300);
    menu->addButton(closing);
    // Taken before the two strong references are dropped, so that the removal in the handler
    // leaves the menu without an owner in the test.
    WeakRef<Menu> watched(menu.get());
    menu = nullptr;
    closing = nullptr;
    tap(300, 300);
    EXPECT_FALSE(watched);
    // The fixture still holds the first button, but its menu is gone, so this tap goes to the
    // listener. It accounts for both entries in heard, as the first tap was the menu's.
    tap(100, 100);
    EXPECT_TRUE(pressedButtons.empty());
    EXPECT_EQ(heard.size(), 2u) << "with the menu gone its buttons' places are plain screen";
}

TEST_F(TouchRoutingTest, OverlaySceneIsAskedFirst) {
    // Same place as the fixture's button, so both could take the tap, and the logged name tells
    // which one did.
    RefPtr<ImageButton> banner = makeButton("banner.png", "banner2.png", {100, 100});
    RefPtr<Menu> overlayMenu = Menu::create({banner});
    director().getOverlayScene()->addChild(overlayMenu);
    tap(100, 100);
    EXPECT_EQ(pressedButtons, std::vector<std::string>{"banner.png"});
    // The overlay scene comes from the director and not from the test's layer, and the banner's
    // handler points to this fixture, so the menu is taken out by hand.
    overlayMenu->removeFromParent();
}

TEST_F(TouchRoutingTest, TopmostListenerHearsFirstAndEveryListenerHears) {
    std::vector<std::string> order;
    // The local reference ends with the call, so the node has to keep its listener alive.
    auto listen = [&](Node* node, std::string name) {
        RefPtr<TouchListener> l = TouchListener::create();
        l->onTouchesBegan = [&order, name](const std::vector<Touch*>&) { order.push_back(name); };
        node->addTouchListener(l);
    };
    RefPtr<varnok_test::ProbeNode> high = makeRef<varnok_test::ProbeNode>();
    RefPtr<varnok_test::ProbeNode> low = makeRef<varnok_test::ProbeNode>();
    layer->addChild(high, 10);
    layer->addChild(low, -10);
    // Added in the order high, low, layer but heard as high, layer, low: the place in the drawing
    // order decides. The child at -10 lies beneath its parent and so hears after it.
    listen(high.get(), "high");
    listen(low.get(), "low");
    listen(layer, "layer");
    tap(600, 600);
    EXPECT_EQ(order, (std::vector<std::string>{"high", "layer", "low"}));
    // `layer` has two listeners: the fixture's and the one above, in order of addition.
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(TouchRoutingTest, FingersThatGoDownTogetherArriveAsOneBatch) {
    std::vector<size_t> batches;
    // Replaces the fixture's handler, so began touches are counted by batch here and no longer
    // reach heard.
    listener->onTouchesBegan = [&](const std::vector<Touch*>& t) { batches.push_back(t.size()); };
    engine().events().injectTouchBegan(1, {400, 400});
    engine().events().injectTouchBegan(2, {100, 100});  // on the button: the menu's
    engine().events().injectTouchBegan(3, {600, 400});
    // The three touches were injected with no frame in between, and this frame delivers them.
    // Touch 2 goes to the menu, which leaves 1 and 3 as a single batch of two.
    step();
    EXPECT_EQ(batches, std::vector<size_t>{2});
    // Touch 2 has not been released, so the button is still held.
    EXPECT_TRUE(button->isSelected());
}

}  // namespace

namespace {

// A screen's overridden callbacks hear touches exactly while it has touches switched on.
class HearingLayer : public varnok_test::ProbeLayer {
public:
    // Notes the number of touches in the call and not their ids, so a single finger gives "began
    // 1".
    void onTouchesBegan(const std::vector<Touch*>& t) override {
        heard.push_back("began " + std::to_string(t.size()));
    }
    void onTouchesMoved(const std::vector<Touch*>& t) override {
        heard.push_back("moved " + std::to_string(t.size()));
    }
    void onTouchesEnded(const std::vector<Touch*>& t) override {
        heard.push_back("ended " + std::to_string(t.size()));
    }
    // Separate from the fixture's log of the same name, which goes on filling from the listener on
    // the parent layer.
    std::vector<std::string> heard;
};

TEST_F(TouchRoutingTest, LayerCallbacksHearTouchesOnlyWhileTouchIsEnabled) {
    auto screen = makeRef<HearingLayer>();
    layer->addChild(screen);
    tap(300, 300);
    EXPECT_TRUE(screen->heard.empty()) << "an override alone hears nothing";

    screen->setTouchEnabled(true);
    EXPECT_TRUE(screen->isTouchEnabled());
    press(300, 300);
    move(310, 310);
    release(310, 310);
    EXPECT_EQ(screen->heard, (std::vector<std::string>{"began 1", "moved 1", "ended 1"}));

    screen->setTouchEnabled(false);
    tap(300, 300);
    EXPECT_EQ(screen->heard.size(), 3u) << "switched off";

    screen->setTouchEnabled(true);
    // A second listener would double the next tap: 3 entries so far plus 4 would make 7 instead of
    // the 5 expected below.
    screen->setTouchEnabled(true);  // twice is once
    tap(300, 300);
    EXPECT_EQ(screen->heard.size(), 5u);
    EXPECT_EQ(screen->getTouchListeners().size(), 1u);
}

TEST_F(TouchRoutingTest, LayerCallbacksStopWithCleanupAndCanBeSwitchedOnAgain) {
    auto screen = makeRef<HearingLayer>();
    layer->addChild(screen);
    screen->setTouchEnabled(true);
    // The local reference keeps the screen alive, so the same object can be added again after its
    // clean-up.
    screen->removeFromParent();
    EXPECT_FALSE(screen->isTouchEnabled()) << "clean-up stops the listener";
    // Going back into the tree does not switch touch on again; that takes the explicit call
    // further down.
    layer->addChild(screen);
    tap(300, 300);
    EXPECT_TRUE(screen->heard.empty());
    screen->setTouchEnabled(true);
    tap(300, 300);
    EXPECT_EQ(screen->heard, (std::vector<std::string>{"began 1", "ended 1"}));
}

}  // namespace
