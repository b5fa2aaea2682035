// Shared helpers of the screen tests.
#include "ScreenTest.h"

#include "app/GameApp.h"
#include "app/VarnokMain.h"
#include "engine/cache/SpriteFrameCache.h"
#include "engine/store/KeyValueStore.h"
#include "game/SessionData.h"
#include "game/SplashScene.h"

using engine::AudioRequest;

// Takes the first child that is a Layer, in the scene's child order, and skips other nodes. The
// pointer is borrowed from the scene, so it must not be kept across a scene change.
engine::Layer* ScreenTest::topLayer() {
    engine::Scene* scene = director().getRunningScene();
    if (!scene) return nullptr;
    for (const engine::RefPtr<engine::Node>& child : scene->getChildren())
        if (auto* layer = dynamic_cast<engine::Layer*>(child.get())) return layer;
    return nullptr;
}

void ScreenTest::loadInterfaceSheets() {
    for (const std::string& sheet : SplashScene::interfaceSheets())
        engine().frames().addSpriteFramesWithFile(sheet + ".plist");
}

// The order matters: varnokMain registers the application, and the clock must be replaced before
// launch so that start-up code already sees the given time. A failed ASSERT leaves only this
// helper, not the calling test.
void ScreenTest::launchAt(std::time_t now) {
    app::varnokMain();
    auto* app = dynamic_cast<GameApp*>(engine().application());
    ASSERT_NE(app, nullptr) << "varnokMain did not register a GameApp";
    app->setClock([now] { return now; });
    ASSERT_TRUE(engine().launch());
    settle();
}

void ScreenTest::settle() {
    stepUntilIdle();
    ASSERT_TRUE(engine().isIdle()) << "still loading or fading after 600 frames";
}

// Hidden matches are passed over, so a hidden copy earlier in the list does not take the tap. With
// no match the test is marked failed but runs on, and the negative point keeps tapOn away from
// real buttons.
engine::Vec2 ScreenTest::centreOf(const std::string& frameOrText) {
    for (engine::Node* node : findAllShowing(frameOrText)) {
        if (!node->isVisible()) continue;
        const engine::Rect box = node->getWorldBoundingBox();
        return {box.midX(), box.midY()};
    }
    ADD_FAILURE() << "nothing on screen shows \"" << frameOrText << "\"";
    return {-1000, -1000};
}

void ScreenTest::tapOn(const std::string& frameOrText) {
    const engine::Vec2 centre = centreOf(frameOrText);
    tap(centre.x, centre.y);
}

int ScreenTest::effectsPlayed(const std::string& file) {
    int count = 0;
    for (const AudioRequest& r : audioRequests())
        if (r.kind == AudioRequest::Kind::PlayEffect && r.file == file) ++count;
    return count;
}

int ScreenTest::musicStarts() {
    int count = 0;
    for (const AudioRequest& r : audioRequests())
        if (r.kind == AudioRequest::Kind::PlayMusic) ++count;
    return count;
}

int ScreenTest::musicStops() {
    int count = 0;
    for (const AudioRequest& r : audioRequests())
        if (r.kind == AudioRequest::Kind::StopMusic) ++count;
    return count;
}

// The result follows the order of the calls, not of the names given. A name listed twice would
// return its calls twice.
std::vector<engine::HostCallTable::Call> ScreenTest::hostCalls(
    std::initializer_list<std::string> methods) {
    std::vector<engine::HostCallTable::Call> picked;
    for (const engine::HostCallTable::Call& call : hostTable().calls())
        for (const std::string& method : methods)
            if (call.method == method) picked.push_back(call);
    return picked;
}

bool ScreenTest::storedBool(const std::string& key, bool defaultValue) {
    // A second store on the same path, so the answer does not come from values held by the
    // engine's own store.
    engine::KeyValueStore fresh(engine().store().path());
    return fresh.getBool(key, defaultValue);
}
