// The game-over screen. It reads the run's numbers once, when it is built; the play screen
// has stored them in SessionData before opening it.
#include "game/ResultScene.h"

#include "engine/Engine.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "game/PlayScene.h"
#include "game/SessionData.h"
#include "game/SplashScene.h"
#include "game/Ultils.h"

using engine::Engine;
using engine::ImageButton;
using engine::Label;
using engine::Menu;
using engine::RefPtr;
using engine::Scene;
using engine::Sprite;

namespace {
const char* const kTitleFont = "fonts/wendy.ttf";
const char* const kNumberFont = "fonts/visitor_font.ttf";

// Taken from the bounding box, so a row's height is whatever the loaded font or picture gives; the
// offsets below need no fixed sizes.
float heightOf(const engine::Node& node) { return node.getBoundingBox().size.height; }
// Holds for a node positioned by its centre: with y 500 and height 100 the bottom is 450.
float bottomOf(const engine::Node& node) { return node.getPositionY() - heightOf(node) / 2; }
}  // namespace

RefPtr<Scene> ResultScene::createScene() {
    RefPtr<Scene> scene = Scene::create();
    // When the layer can't be made, the caller still gets a scene, only an empty one, so the
    // result needs no null check for that case.
    if (RefPtr<ResultScene> layer = create()) scene->addChild(layer);
    return scene;
}

RefPtr<ResultScene> ResultScene::create() {
    RefPtr<ResultScene> layer = RefPtr<ResultScene>::adopt(new ResultScene());
    // On a failed init the local RefPtr is the last owner, and the half-built layer goes with it.
    return layer->init() ? layer : nullptr;
}

bool ResultScene::init() {
    if (!Layer::init()) return false;
    // A true return says that the load was requested, not that the screen is built: addChild calls
    // for the visible parts all sit in initGame, which needs the frames from these sheets.
    Ultils::preLoadSpriteFrameCacheFromList(this, SplashScene::interfaceSheets(),
                                            [this] { initGame(); });
    return true;
}

// Each part hangs from the one above it, so a node must have its position before bottomOf reads it
// for the next: title, icon, numbers. The buttons are placed from the lower edge instead.
void ResultScene::initGame() {
    const engine::Size visible = Engine::current().director().getVisibleSize();
    const float centreX = visible.width / 2;

    RefPtr<Sprite> background = Sprite::createWithFrameName("resultBG.png");
    background->setPosition(centreX, visible.height / 2);
    addChild(background);

    RefPtr<Label> title = Label::createWithTTF("GAME OVER", kTitleFont, 150);
    // The title's top edge lies 50 below the screen's top: with a height of 1000 and a title 150
    // high, the centre is 1000 - 50 - 75 = 875.
    title->setPosition(centreX, visible.height - 50 - heightOf(*title) / 2);
    addChild(title);

    RefPtr<Sprite> icon = Sprite::createWithFrameName("gameovericon.png");
    icon->setPosition(centreX, bottomOf(*title) - heightOf(*icon) / 2);
    addChild(icon);

    addNumbers(bottomOf(*icon));
    addButtons();
}

void ResultScene::addNumbers(float iconBottom) {
    const float centreX = Engine::current().director().getVisibleSize().width / 2;
    const SessionData* session = SessionData::getInstance();

    RefPtr<Label> slain = Label::createWithTTF(
        engine::format("ENEMIES SLAIN: %d", session->enemiesSlain), kNumberFont, 80);
    // Leaves 20 between the icon's bottom and the row's top edge.
    slain->setPosition(centreX, iconBottom - 20 - heightOf(*slain) / 2);
    addChild(slain);

    // Measured from the slain row's centre, not its bottom: the two rows sit close on purpose.
    RefPtr<Label> combo = Label::createWithTTF(
        engine::format("HIGHEST COMBO: %d", session->highestCombo), kNumberFont, 80);
    // With rows 80 high and the slain row at 500, this one is centred at 500 - 30 - 40 = 430.
    combo->setPosition(centreX, slain->getPositionY() - 30 - heightOf(*combo) / 2);
    addChild(combo);
}

void ResultScene::addButtons() {
    const float centreX = Engine::current().director().getVisibleSize().width / 2;
    RefPtr<ImageButton> menuButton =
        ImageButton::create("menu button.png", "menu button2.png",
                            [this](ImageButton* sender) { menuCallback(sender); });
    RefPtr<ImageButton> retry = ImageButton::create(
        "retry.png", "retry2.png", [this](ImageButton* sender) { replayCallback(sender); });

    const engine::Size menuSize = menuButton->getBoundingBox().size;
    const engine::Size retrySize = retry->getBoundingBox().size;
    // The inner edges stay 55 either side of the middle whatever the widths are: with centreX 320
    // and a width of 200, this button is centred at 165 and ends at 265. Both lower edges lie at
    // 50.
    menuButton->setPosition(centreX - 55 - menuSize.width / 2, menuSize.height / 2 + 50);
    retry->setPosition(centreX + 55 + retrySize.width / 2, retrySize.height / 2 + 50);

    RefPtr<Menu> menu = Menu::create({menuButton, retry});
    // With the menu at the origin, the button positions computed above for the screen apply
    // unchanged.
    menu->setPosition(0, 0);
    addChild(menu);
}

void ResultScene::menuCallback(ImageButton*) {
    Ultils::changeScene(SplashScene::createScene());
    // The click goes through SessionData rather than this layer, so it obeys the sound switch and
    // doesn't depend on the screen being left.
    SessionData::getInstance()->playSoundBtn();
}

void ResultScene::replayCallback(ImageButton*) {
    Ultils::changeScene(PlayScene::createScene());
    SessionData::getInstance()->playSoundBtn();
}
