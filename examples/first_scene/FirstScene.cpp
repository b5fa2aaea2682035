// A first scene on the engine, using nothing but its public headers: a sprite from a sheet
// that walks through an action sequence, a label, and a layer that hears a tap.
//
//   build/examples/first_scene [resource folder]      (headless; exits 0 when all worked)
//
// Read it top to bottom: every step is one thing a screen of the game does.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/actions/Actions.h"
#include "engine/cache/SpriteFrameCache.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

// A screen: build the nodes in init(), switch touches on when ready, override the callbacks.
class FirstScene : public engine::Layer {
public:
    bool init() override {
        if (!Layer::init()) return false;

        // A sprite sheet: register the frames of a list once, then make sprites by frame name.
        engine::Engine::current().frames().addSpriteFramesWithFile("res/ui_effects.plist");
        auto spark = engine::Sprite::createWithFrameName("chargefull1.png");
        spark->setPosition(200, 320);
        addChild(spark, 1);

        // An action sequence: move, wait, then call back; the node keeps the actions alive.
        spark->runAction(engine::Sequence::make(
            engine::MoveBy::create(0.5, {300, 0}), engine::DelayTime::create(0.25),
            engine::CallFunc::create([this] { sequenceDone = true; })));
        this->spark = spark.get();  // the tree owns it; we only look at it

        // A label: a TrueType file, a text and a size; the text can change later.
        auto label = engine::Label::createWithTTF("tap anywhere", "fonts/wendy.ttf", 40);
        label->setPosition(568, 560);
        addChild(label, 2);
        this->label = label.get();

        // Touches: one switch, and the overridden callbacks below hear every touch.
        setTouchEnabled(true);
        return true;
    }

    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override {
        const engine::Vec2 at = touches.front()->getLocation();
        label->setString("tapped at " + std::to_string(static_cast<int>(at.x)) + ", " +
                         std::to_string(static_cast<int>(at.y)));
        ++taps;
    }

    engine::Sprite* spark = nullptr;
    engine::Label* label = nullptr;
    bool sequenceDone = false;
    int taps = 0;
};

bool check(bool ok, const char* what) {
    std::printf("%s %s\n", ok ? "ok  " : "FAIL", what);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    engine::EngineOptions options;
    options.resourceDir = argc > 1 ? argv[1] : VARNOK_EXAMPLE_RESOURCES;
    options.writableDir =
        (std::filesystem::temp_directory_path() / "varnok-example-first-scene").string();
    options.designSize = {1136, 640};
    options.headless = true;
    options.mute = true;
    options.echoLog = false;
    engine::Engine engine(options);

    auto screen = engine::makeRef<FirstScene>();
    if (!screen->init()) return 1;
    auto scene = engine::Scene::create();
    scene->addChild(screen);
    engine.director().runWithScene(scene);

    for (int frame = 0; frame < 60; ++frame) engine.stepFrame();  // one second at 60 frames/s
    engine.events().injectTap({300, 200});
    engine.stepFrame();

    bool ok = true;
    ok &= check(screen->sequenceDone, "the sequence ran to its callback");
    ok &= check(screen->spark->getPositionX() == 500.0f, "the sprite moved 300 points to x = 500");
    ok &= check(screen->spark->shownFrameName() == "chargefull1.png", "the sprite shows its frame");
    ok &= check(screen->taps == 1, "the layer heard one tap");
    ok &= check(screen->label->getString() == "tapped at 300, 200", "the label tells where");
    return ok ? 0 : 1;
}
