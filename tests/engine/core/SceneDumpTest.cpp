// The scene dump that scripts and tests read: its exact shape and what each key holds.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "EngineFixture.h"
#include "MadeUpFrame.h"
#include "ProbeLayer.h"
#include "engine/debug/SceneDump.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

// Gives the layer a class name of its own, so that the dump's "scene" value can be told from the
// base class's name.
class TitleLayer : public varnok_test::ProbeLayer {};

class SceneDumpTest : public FakeEngineTest {};

// Lists an object's keys in document order. ordered_json keeps that order where plain json would
// sort the keys, so comparing the lists checks order as well as presence.
std::vector<std::string> keysOf(const nlohmann::ordered_json& object) {
    std::vector<std::string> keys;
    for (const auto& item : object.items()) keys.push_back(item.key());
    return keys;
}

TEST_F(SceneDumpTest, RunningSceneHasTheDocumentedShape) {
    const std::string fontPath = writableDir() + "/font.ttf";
    std::ofstream(fontPath) << "not read by the fake renderer";
    TitleLayer* layer = runLayer(makeRef<TitleLayer>());
    RefPtr<Sprite> sprite =
        Sprite::createWithFrame(varnok_test::makeFrame("logo.png", 100, 50).get());
    sprite->setPosition(200, 300);
    sprite->setTag(4);
    sprite->setFlippedX(true);
    layer->addChild(sprite, 3);
    RefPtr<Label> label = Label::createWithTTF("TAP TO FIGHT!", fontPath, 20);
    sprite->addChild(label);
    // These two steps are what the dump's frame number of 2 counts.
    step(2);

    const auto dump = nlohmann::ordered_json::parse(SceneDump::dumpRunningScene(director()));
    EXPECT_EQ(keysOf(dump), (std::vector<std::string>{"frame", "scene", "root"}));
    EXPECT_EQ(dump["frame"], 2);
    EXPECT_EQ(dump["scene"], "TitleLayer")
        << "the class of the scene's top layer, namespace stripped";

    // The root is the scene itself, which has neither picture nor text: those keys stay in the
    // object and hold null.
    const auto& root = dump["root"];
    EXPECT_EQ(keysOf(root),
              (std::vector<std::string>{"class", "frame", "text", "x", "y", "box", "z", "tag",
                                        "visible", "opacity", "paused", "props", "children"}));
    EXPECT_EQ(root["class"], "Scene");
    EXPECT_TRUE(root["frame"].is_null());
    EXPECT_TRUE(root["text"].is_null());

    // The root's first child is the layer, and the layer's first child is the sprite.
    const auto& spriteJson = root["children"][0]["children"][0];
    EXPECT_EQ(spriteJson["class"], "Sprite");
    EXPECT_EQ(spriteJson["frame"], "logo.png");
    EXPECT_EQ(spriteJson["x"], 200);
    EXPECT_EQ(spriteJson["z"], 3);
    EXPECT_EQ(spriteJson["tag"], 4);
    // The box is left, bottom, width, height around the sprite's centre: 200 - 100/2 = 150 and 300
    // - 50/2 = 275.
    EXPECT_EQ(spriteJson["box"], nlohmann::ordered_json::parse("[150, 275, 100, 50]"));
    EXPECT_EQ(spriteJson["props"]["flippedX"], true);

    // The label hangs under the sprite and was given no position, so its box starts at 150 - 130/2
    // = 85 and 275 - 20/2 = 265.
    const auto& labelJson = spriteJson["children"][0];
    EXPECT_EQ(labelJson["class"], "Label");
    EXPECT_EQ(labelJson["text"], "TAP TO FIGHT!");
    EXPECT_TRUE(labelJson["children"].empty());
    // The fake font makes each byte half the size wide: 13 * 10 by 20, centred on the
    // sprite's (0, 0), which lies at the sprite box's bottom-left corner.
    EXPECT_EQ(labelJson["box"], nlohmann::ordered_json::parse("[85, 265, 130, 20]"));
}

// No layer is run here. Both keys must still be written, because operator[] on a const json
// requires the key to exist.
TEST_F(SceneDumpTest, NoRunningSceneDumpsNulls) {
    const auto dump = nlohmann::json::parse(SceneDump::dumpRunningScene(director()));
    EXPECT_TRUE(dump["scene"].is_null());
    EXPECT_TRUE(dump["root"].is_null());
}

}  // namespace
