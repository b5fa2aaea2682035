// The settings screen: two rows of ON/OFF pictures. A touch on the picture of the state not
// shown flips the switch in SessionData (stored and flushed at once), then the pictures.
#include "game/SettingScene.h"

#include "engine/Engine.h"
#include "engine/input/Touch.h"
#include "engine/scene/Menu.h"
#include "game/SessionData.h"
#include "game/Sounds.h"
#include "game/SplashScene.h"
#include "game/Ultils.h"
#include "platform/BridgeManager.h"

using engine::Engine;
using engine::ImageButton;
using engine::Menu;
using engine::RefPtr;
using engine::Scene;
using engine::Sprite;

namespace {
// The frames change in pairs: a switch that is on uses the first two, one that is off the last
// two. So kOffShown is the OFF picture of a switch that is on.
const char* const kOnShown = "on.png";
const char* const kOffShown = "off.png";
const char* const kOnDimmed = "on copy.png";
const char* const kOffDimmed = "off copy.png";

float widthOf(const engine::Node& node) { return node.getBoundingBox().size.width; }
float heightOf(const engine::Node& node) { return node.getBoundingBox().size.height; }
// Like bottomOf, this takes the position as the node's centre: x 300 and width 80 give 340.
float rightOf(const engine::Node& node) { return node.getPositionX() + widthOf(node) / 2; }
float bottomOf(const engine::Node& node) { return node.getPositionY() - heightOf(node) / 2; }

// A caption whose left edge lies 227 units from the screen's left, `gap` below `above`.
RefPtr<Sprite> captionBelow(const std::string& frame, const engine::Node& above, float gap) {
    RefPtr<Sprite> caption = Sprite::createWithFrameName(frame);
    // With a caption 100 wide and 60 high, a bottom of 800 above it and a gap of 15, the centre is
    // (277, 755).
    caption->setPosition(widthOf(*caption) / 2 + 227,
                         bottomOf(above) - gap - heightOf(*caption) / 2);
    return caption;
}
}  // namespace

RefPtr<Scene> SettingScene::createScene() {
    RefPtr<Scene> scene = Scene::create();
    if (RefPtr<SettingScene> layer = create()) scene->addChild(layer);
    return scene;
}

RefPtr<SettingScene> SettingScene::create() {
    RefPtr<SettingScene> layer = RefPtr<SettingScene>::adopt(new SettingScene());
    // The caller gets either a fully initialised layer or null, and createScene adds only the
    // former.
    return layer->init() ? layer : nullptr;
}

bool SettingScene::init() {
    if (!Layer::init()) return false;
    setUpTouchListener();
    const engine::Size visible = Engine::current().director().getVisibleSize();
    // The pictures start from the switches as SessionData holds them now, so they agree with it
    // before the first touch.
    const SessionData* session = SessionData::getInstance();

    RefPtr<Sprite> background = Sprite::createWithFrameName("home background.png");
    background->setPosition(visible.width / 2, visible.height / 2);
    addChild(background);

    RefPtr<Sprite> title = Sprite::createWithFrameName("title.png");
    title->setPosition(visible.width / 2, visible.height - 65 - heightOf(*title) / 2);
    addChild(title);

    // The rows form a chain: music is placed under the title, sound under music, the back button
    // under sound. Moving one moves everything below it.
    RefPtr<Sprite> music = captionBelow("Music.png", *title, 15);
    addChild(music);
    RefPtr<Sprite> musicOn, musicOff;
    // Creates and places the two pictures but adds them to nothing; the loop below does that.
    makeSwitch(*music, session->isMusicOn, musicOn, musicOff);

    RefPtr<Sprite> sound = captionBelow("Sound.png", *music, 27);
    addChild(sound);
    RefPtr<Sprite> soundOn, soundOff;
    makeSwitch(*sound, session->isSoundOn, soundOn, soundOff);

    // The RefPtrs here end with init, so the pictures must become children for the plain pointers
    // kept below to stay valid.
    for (const RefPtr<Sprite>& picture : {soundOn, soundOff, musicOn, musicOff}) addChild(picture);
    // onTouchesBegan uses these four without a null check, so all of them must be set before a
    // touch is delivered, and the pictures must stay children as long as the layer takes touches.
    musicOnSprite = musicOn.get();
    musicOffSprite = musicOff.get();
    soundOnSprite = soundOn.get();
    soundOffSprite = soundOff.get();

    addBackButton(*sound);
    // The home screen shows the banner each time it is built, so going back brings it up again.
    BridgeManager::hideBanner();
    return true;
}

// The ON picture starts 120 units right of the caption, the OFF picture 5 units after it.
void SettingScene::makeSwitch(const Sprite& caption, bool isOn, RefPtr<Sprite>& on,
                              RefPtr<Sprite>& off) {
    on = Sprite::createWithFrameName(isOn ? kOnShown : kOnDimmed);
    off = Sprite::createWithFrameName(isOn ? kOffShown : kOffDimmed);
    // With the caption's right edge at 327 and pictures 80 wide, ON is centred at 327 + 120 + 40 =
    // 487 and OFF at 527 + 5 + 40 = 572.
    on->setPosition(rightOf(caption) + 120 + widthOf(*on) / 2, caption.getPositionY());
    // Measured from the ON picture, which therefore has to be placed first.
    off->setPosition(rightOf(*on) + 5 + widthOf(*off) / 2, caption.getPositionY());
}

void SettingScene::addBackButton(const Sprite& soundCaption) {
    RefPtr<ImageButton> back = ImageButton::create(
        "back.png", "back2.png", [this](ImageButton* sender) { backCallback(sender); });
    // Shares the captions' left edge at 227.
    back->setPosition(widthOf(*back) / 2 + 227, bottomOf(soundCaption) - 40 - heightOf(*back) / 2);
    RefPtr<Menu> menu = Menu::create({back});
    menu->setPosition(0, 0);
    addChild(menu);
}

// The pictures are plain sprites outside any menu, so the layer itself has to receive touches for
// them.
void SettingScene::setUpTouchListener() { setTouchEnabled(true); }

// Each touch is tested on its own; the first picture containing it decides, even when that
// picture already shows the current state and so does nothing.
void SettingScene::onTouchesBegan(const std::vector<engine::Touch*>& touches) {
    // Two fingers landing together can flip both switches in one call.
    for (const engine::Touch* touch : touches) {
        const engine::Vec2 point = touch->getLocation();
        // The touch point is compared with the boxes directly, without conversion, so the layer
        // must stay where its own coordinates and those of the touch agree.
        if (soundOnSprite->getBoundingBox().containsPoint(point)) {
            switchSound(true);
        } else if (soundOffSprite->getBoundingBox().containsPoint(point)) {
            switchSound(false);
        } else if (musicOnSprite->getBoundingBox().containsPoint(point)) {
            switchMusic(true);
        } else if (musicOffSprite->getBoundingBox().containsPoint(point)) {
            switchMusic(false);
        }
    }
}

void SettingScene::switchSound(bool on) {
    SessionData* session = SessionData::getInstance();
    // changeSoundStatus toggles rather than sets, so without this test a touch on the ON picture
    // of a sound that is already on would turn it off.
    if (session->isSoundOn == on) return;
    session->changeSoundStatus();
    showSwitch(*soundOnSprite, *soundOffSprite, on);
    // Comes after the change because playSoundBtn reads the new state; turning sound off stays
    // silent.
    if (on) session->playSoundBtn();
}

void SettingScene::switchMusic(bool on) {
    SessionData* session = SessionData::getInstance();
    // Besides guarding the toggle, this keeps a touch on ON from starting the track again while
    // music is on.
    if (session->isMusicOn == on) return;
    session->changeMusicStatus();
    showSwitch(*musicOnSprite, *musicOffSprite, on);
    engine::Audio& audio = Engine::current().audio();
    if (on) {
        audio.playBackgroundMusic(Sounds::kMusic, true);
        // This click depends on the sound switch, not on music: with sound off, the track starts
        // without a click.
        session->playSoundBtn();
    } else {
        audio.stopBackgroundMusic();
    }
}

// Swaps the frames only; the positions stay as makeSwitch computed them.
void SettingScene::showSwitch(Sprite& onPicture, Sprite& offPicture, bool isOn) {
    onPicture.setSpriteFrame(isOn ? kOnShown : kOnDimmed);
    offPicture.setSpriteFrame(isOn ? kOffShown : kOffDimmed);
}

void SettingScene::backCallback(ImageButton*) {
    // Builds a new home screen instead of returning to a kept one. Its music check leaves a
    // playing track alone and starts none when music was switched off here.
    Ultils::changeScene(SplashScene::createScene());
    SessionData::getInstance()->playSoundBtn();
}
