// The tutorial: two pages side by side, slid one screen width left per press until the
// first page has left the screen; the press after that starts the fight.
#include "game/TutorialScene.h"

#include "engine/Engine.h"
#include "engine/actions/MoveBy.h"
#include "engine/scene/Menu.h"
#include "game/PlayScene.h"
#include "game/SessionData.h"
#include "game/Ultils.h"
#include "platform/BridgeManager.h"

using engine::Engine;
using engine::ImageButton;
using engine::Menu;
using engine::RefPtr;
using engine::Scene;
using engine::Sprite;

namespace {
constexpr float kSlideSeconds = 0.3f;
}

RefPtr<Scene> TutorialScene::createScene() {
    RefPtr<Scene> scene = Scene::create();
    if (RefPtr<TutorialScene> layer = create()) scene->addChild(layer);
    return scene;
}

RefPtr<TutorialScene> TutorialScene::create() {
    RefPtr<TutorialScene> layer = RefPtr<TutorialScene>::adopt(new TutorialScene());
    return layer->init() ? layer : nullptr;
}

bool TutorialScene::init() {
    if (!Layer::init()) return false;
    Ultils::preLoadSpriteFrameCacheFromList(this, {"res/tutorial"}, [this] { initGame(); });
    return true;
}

void TutorialScene::initGame() {
    setUpTouchListener();
    visibleSize = Engine::current().director().getVisibleSize();

    RefPtr<Sprite> card = Sprite::createWithFrameName("cardtut.jpg");
    card->setPosition(visibleSize.width / 2, visibleSize.height / 2);
    addChild(card);
    cardPage = card.get();

    // Its left edge meets the first page's right edge, just off screen.
    RefPtr<Sprite> charge = Sprite::createWithFrameName("chargetut.jpg");
    const float cardW = card->getBoundingBox().size.width;
    const float chargeW = charge->getBoundingBox().size.width;
    charge->setPosition(visibleSize.width / 2 + cardW / 2 + chargeW / 2, visibleSize.height / 2);
    addChild(charge);
    chargePage = charge.get();

    RefPtr<ImageButton> play =
        ImageButton::create("play button.png", "play button2.png",
                            [this](ImageButton* sender) { playCallback(sender); });
    play->setScale(0.8f);
    play->setPosition(visibleSize.width / 2, 75);
    RefPtr<Menu> menu = Menu::create({play});
    menu->setPosition(0, 0);
    addChild(menu);

    BridgeManager::hideBanner();
}

// The layer's touch callbacks do nothing here, and the menu claims the play button's touches
// before any listener sees them, so this listener never swallows a press.
void TutorialScene::setUpTouchListener() { setTouchEnabled(true); }

// A press during the slide, while the first page's centre is still right of x = 0, slides
// both pages one more screen width; the next press then starts the fight.
void TutorialScene::playCallback(ImageButton*) {
    if (cardPage->getPositionX() > 0) {
        const engine::Vec2 oneScreenLeft(-visibleSize.width, 0);
        cardPage->runAction(engine::MoveBy::create(kSlideSeconds, oneScreenLeft));
        chargePage->runAction(engine::MoveBy::create(kSlideSeconds, oneScreenLeft));
    } else {
        Ultils::changeScene(PlayScene::createScene());
    }
    SessionData::getInstance()->playSoundBtn();
}
