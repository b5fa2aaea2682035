// The home screen. Everything is built in initGame, once the interface sheets are cached;
// until then the layer is empty and cannot be pressed.
#include "game/SplashScene.h"

#include "engine/Engine.h"
#include "engine/scene/Menu.h"
#include "game/PlayScene.h"
#include "game/SessionData.h"
#include "game/SettingScene.h"
#include "game/Sounds.h"
#include "game/TutorialScene.h"
#include "game/Ultils.h"
#include "platform/AppManager.h"
#include "platform/BridgeManager.h"

using engine::Engine;
using engine::ImageButton;
using engine::Menu;
using engine::RefPtr;
using engine::Scene;
using engine::Sprite;

RefPtr<Scene> SplashScene::createScene() {
    RefPtr<Scene> scene = Scene::create();
    // A layer that fails to initialise is left out, and the scene comes back without children.
    if (RefPtr<SplashScene> layer = create()) scene->addChild(layer);
    return scene;
}

RefPtr<SplashScene> SplashScene::create() {
    RefPtr<SplashScene> layer = RefPtr<SplashScene>::adopt(new SplashScene());
    // init runs on the finished object, not in the constructor, so that a failure can be reported
    // as null.
    return layer->init() ? layer : nullptr;
}

// The list is built on the first call and lives until the process ends, so the reference may be
// kept. A sheet removed here is also missing from the result screen.
const std::vector<std::string>& SplashScene::interfaceSheets() {
    static const std::vector<std::string> sheets = {
        "res/ui_effects", "res/ui_game_over",          "res/ui_game_setting",    "res/ui_home",
        "res/ui_play",    "res/ui_additional_sprites", "res/ui_game_over_dialog"};
    return sheets;
}

bool SplashScene::init() {
    if (!Layer::init()) return false;
    // The callback uses this layer, so the layer has to be alive when the loading finishes.
    Ultils::preLoadSpriteFrameCacheFromList(this, interfaceSheets(), [this] { initGame(); });
    AppManager::shared()->showAdmob();
    return true;
}

void SplashScene::initGame() {
    const engine::Size visible = Engine::current().director().getVisibleSize();

    RefPtr<Sprite> background = Sprite::createWithFrameName("home background.png");
    background->setPosition(visible.width / 2, visible.height / 2);
    addChild(background);

    RefPtr<Sprite> title = Sprite::createWithFrameName("title.png");
    const float titleH = title->getBoundingBox().size.height;
    // Keeps 65 free above the title: with a screen height of 1000 and a title 200 high, the centre
    // is 835 and the bottom 735.
    title->setPosition(visible.width / 2, visible.height - 65 - titleH / 2);
    addChild(title);

    // Must follow the title's setPosition, since the whole button block is measured from the
    // title's bottom.
    addButtons(*title);
    startMusicUnlessPlaying();
    BridgeManager::showBanner();
}

// A two-by-two block under the title. Every column offset uses the play button's width, as
// the pictures are drawn the same size.
void SplashScene::addButtons(const Sprite& title) {
    // Turns a member function into the callable a button takes. The handler is copied into the
    // lambda, which is used long after bind has returned; the layer is held as a plain pointer and
    // must outlive the buttons.
    auto bind = [this](void (SplashScene::*handler)(ImageButton*)) {
        return [this, handler](ImageButton* sender) { (this->*handler)(sender); };
    };
    RefPtr<ImageButton> play = ImageButton::create("play button.png", "play button2.png",
                                                   bind(&SplashScene::playCallback));
    RefPtr<ImageButton> setting = ImageButton::create("setting button.png", "setting button2.png",
                                                      bind(&SplashScene::settingCallback));
    RefPtr<ImageButton> leaderboard =
        ImageButton::create("leader board button.png", "leader board button2.png",
                            bind(&SplashScene::leaderboardCallback));
    RefPtr<ImageButton> moreGames = ImageButton::create(
        "more games button.png", "more games button2.png", bind(&SplashScene::moreGamesCallback));

    const float centreX = Engine::current().director().getVisibleSize().width / 2;
    const engine::Size playSize = play->getBoundingBox().size;
    const float settingH = setting->getBoundingBox().size.height;
    const float titleBottom = title.getPositionY() - title.getBoundingBox().size.height / 2;
    // The columns are 20 apart: with centreX 320 and a width of 200, the centres are 210 and 430,
    // the inner edges 310 and 330.
    const float leftX = centreX - playSize.width / 2 - 10;
    const float rightX = centreX + playSize.width / 2 + 10;
    // With the title's bottom at 735 and a button height of 100, the upper row is centred at 735 -
    // 50 - 75 = 610.
    const float upperY = titleBottom - playSize.height / 2 - 75;
    // Leaves 40 between the rows: with all heights 100, it is 610 - 40 - 50 - 50 = 470. The
    // setting button's height stands in for that of the lower row.
    const float lowerY = upperY - 40 - playSize.height / 2 - settingH / 2;

    play->setPosition(leftX, upperY);
    setting->setPosition(rightX, upperY);
    leaderboard->setPosition(leftX, lowerY);
    moreGames->setPosition(rightX, lowerY);

    RefPtr<Menu> menu = Menu::create({play, setting, leaderboard, moreGames});
    menu->setPosition(0, 0);
    addChild(menu);
}

// Coming back from another screen must not restart a track that is already playing.
void SplashScene::startMusicUnlessPlaying() {
    engine::Audio& audio = Engine::current().audio();
    // With music switched off nothing is started here; the settings screen starts the track itself
    // when the player turns it on.
    if (SessionData::getInstance()->isMusicOn && !audio.isBackgroundMusicPlaying())
        audio.playBackgroundMusic(Sounds::kMusic, true);
}

void SplashScene::playCallback(ImageButton*) {
    // Fetched once and used again after the scene change, which is sound because the session
    // belongs to no screen.
    SessionData* session = SessionData::getInstance();
    // True only until the first press here; from then on, also after a restart, play leads
    // straight to the play screen.
    if (session->firstTimePlayGame) {
        // Stored before leaving, so quitting during the tutorial never shows it again.
        session->updateFirstTime();
        Ultils::changeScene(TutorialScene::createScene());
    } else {
        Ultils::changeScene(PlayScene::createScene());
    }
    session->playSoundBtn();
}

void SplashScene::settingCallback(ImageButton*) {
    Ultils::changeScene(SettingScene::createScene());
    // Played after the change is requested; the effect goes to the engine's audio and not through
    // this layer.
    SessionData::getInstance()->playSoundBtn();
}

// Opens no scene and plays no click here, unlike play and setting: the home screen stays in place.
void SplashScene::leaderboardCallback(ImageButton*) { AppManager::shared()->showLeaderBoard(); }

// Handed to the platform layer in the same way, leaving this screen and its music untouched by
// this code.
void SplashScene::moreGamesCallback(ImageButton*) { AppManager::shared()->moreGames(); }
