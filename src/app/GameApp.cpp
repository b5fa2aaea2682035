// The launch, background and foreground hooks. The reminder is re-planned at every launch
// only; the lifecycle hooks touch nothing but frame delivery.
#include "app/GameApp.h"

#include "engine/Engine.h"
#include "game/Sounds.h"
#include "game/SplashScene.h"
#include "platform/BridgeManager.h"
#include "platform/LocalNotification.h"

using engine::Engine;

namespace {
constexpr int kReminderId = 1;
const char* const kReminderText = "Help Brasko to Kill the Bandits of NEW YORK!!!";
}  // namespace

GameApp::GameApp() : clock_([] { return std::time(nullptr); }) {}

void GameApp::initSurfaceAttributes(engine::SurfaceAttributes& attributes) {
    attributes.red = 8;
    attributes.green = 8;
    attributes.blue = 8;
    attributes.alpha = 8;
    attributes.depth = 24;
    attributes.stencil = 8;
}

bool GameApp::onLaunch() {
    engine::Director& director = Engine::current().director();
    director.setDesignResolution(kDesignSize);
    director.setDisplayStats(false);
    director.setAnimationInterval(1.0 / 60);
    scheduleReminder();
    BridgeManager::loadInterstitial();
    preloadSounds();
    director.runWithScene(SplashScene::createScene());
    return true;
}

void GameApp::onEnterBackground() { Engine::current().director().stopAnimation(); }

void GameApp::onEnterForeground() { Engine::current().director().startAnimation(); }

// Cancelling first leaves exactly one pending reminder however often the game launches.
void GameApp::scheduleReminder() {
    const int delay = reminderDelaySeconds(clock_());
    LocalNotification::cancel(kReminderId);
    LocalNotification::show(kReminderText, delay, kReminderId);
}

// Today's 21:30 keeps the daylight-saving flag of "now", and a time already past gets a
// flat 86400 s, so on a day the clocks change the delay is an hour off the wall clock.
int GameApp::reminderDelaySeconds(std::time_t now) {
    std::tm nowLocal{};
    localtime_r(&now, &nowLocal);
    std::tm target = nowLocal;
    target.tm_sec = 0;
    target.tm_min = 30;
    target.tm_hour = 21;
    double seconds = std::difftime(std::mktime(&target), std::mktime(&nowLocal));
    if (seconds < 0.0) seconds += 86400.0;
    return static_cast<int>(seconds);
}

// The music is only checked, not loaded: it is read from its file while it plays. A sound
// that fails here is named once in the log and stays silent; the launch goes on.
void GameApp::preloadSounds() {
    engine::Audio& audio = Engine::current().audio();
    for (const char* effect : Sounds::kEffects) audio.preloadEffect(effect);
    for (const char* effect : Sounds::kEffects) audio.checkFile(effect);
    audio.checkFile(Sounds::kMusic);
}
