// Sprite-sheet list files of any content. A malformed list must be refused with a
// ResourceError; a list that is accepted must register frames that a sprite can draw, and
// that the game can fight with: its numbers are given to the frames of the timing bar and
// its cards, and a challenge is played on them (their sizes place the cards and bound the
// picker's sweep).
#include <cstdio>
#include <string>
#include <vector>

#include "FakeTexture.h"
#include "FuzzCheck.h"
#include "FuzzEngine.h"
#include "cache/PlistParser.h"
#include "engine/base/ResourceError.h"
#include "engine/cache/SpriteFrameCache.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "game/MainBar.h"
#include "game/Ultils.h"

using namespace engine;
using varnok_fuzz::fuzzCheck;
using varnok_fuzz::FuzzEngine;

namespace {

// The fabricated picture has the size the sheet claims, so that real sheets register and a
// mutated rect or size is what pushes a frame outside; absurd sizes fall back to a small one.
int pictureSide(float claimed) {
    constexpr float kLargest = 8192;
    return claimed >= 1 && claimed <= kLargest ? static_cast<int>(claimed) : 256;
}

bool registerFrames(FuzzEngine& fuzz, const std::string& plistPath, Texture* picture) {
    try {
        fuzz.engine().frames().addSpriteFramesWithFile(plistPath, picture);
        return true;
    } catch (const ResourceError& error) {
        fuzzCheck(!error.resource().empty(), "a refused sheet names what was wrong");
        return false;
    }
}

void drawEveryFrame(FuzzEngine& fuzz, const SheetDef& sheet) {
    Scene* scene = fuzz.engine().director().getRunningScene();
    for (const FrameDef& def : sheet.frames) {
        SpriteFrame* frame = fuzz.engine().frames().getSpriteFrameByName(def.name);
        fuzzCheck(frame != nullptr, "every frame of an accepted sheet is registered");
        for (const std::string& alias : def.aliases)
            fuzzCheck(fuzz.engine().frames().hasFrame(alias),
                      "every alias of an accepted sheet is registered");
        RefPtr<Sprite> sprite = Sprite::createWithFrame(frame);
        sprite->setPosition(568, 320);
        scene->addChild(sprite);
    }
    fuzz.engine().stepFrame();
    scene->removeAllChildren();
}

// Every frame the bar and its cards show.
const char* const kFightFrames[] = {
    "main bar.png",      "picker.png",          "green card.png",
    "yellow big.png",    "yellow small.png",    "red card.png",
    "red card fast.png", "red card shield.png", "red card shield cracked.png",
    "red card bomb.png", "red card skull.png"};

std::string numbers(std::initializer_list<float> values) {
    std::string text;
    for (float v : values) {
        char number[32];
        std::snprintf(number, sizeof number, "%.9g", static_cast<double>(v));  // reads back exactly
        text += (text.empty() ? "" : ",") + std::string(number);
    }
    return text;
}

// The accepted sheet's frames, in turn, under the names of the fight's frames.
std::string fightSheet(const SheetDef& sheet) {
    std::string frames;
    for (size_t i = 0; i < std::size(kFightFrames); ++i) {
        const FrameDef& f = sheet.frames[i % sheet.frames.size()];
        frames += std::string("<key>") + kFightFrames[i] +
                  "</key><dict><key>textureRect</key><string>{{" +
                  numbers({f.rect.origin.x, f.rect.origin.y}) + "},{" +
                  numbers({f.rect.size.width, f.rect.size.height}) +
                  "}}</string><key>spriteOffset</key><string>{" +
                  numbers({f.offset.x, f.offset.y}) +
                  "}</string><key>spriteSourceSize</key><string>{" +
                  numbers({f.originalSize.width, f.originalSize.height}) +
                  "}</string><key>textureRotated</key>" + (f.rotated ? "<true/>" : "<false/>") +
                  "</dict>";
    }
    return "<plist><dict><key>frames</key><dict>" + frames +
           "</dict><key>metadata</key><dict><key>format</key><integer>3</integer></dict></dict></"
           "plist>";
}

// A challenge on a bar made of these frames: the picker sweeps, cards come and go, taps
// are judged, for a few seconds of play.
void fight(FuzzEngine& fuzz, uint32_t seed) {
    Ultils::seedRandom(seed);  // an input replays the same fight
    Scene* scene = fuzz.engine().director().getRunningScene();
    RefPtr<Layer> layer = Layer::create();
    scene->addChild(layer);
    RefPtr<MainBar> bar = makeRef<MainBar>();
    bar->setPosition(568, 120);
    layer->addChild(bar);
    bar->startNewChallenge();
    bar->addSpecialRedCard(false);
    for (int frame = 0; frame < 240; ++frame) {
        bar->updateController(1.0f / 60);
        bar->updateEnemyCard(1.0f / 60);
        if (frame % 7 == 0) bar->handleTouch();
        fuzz.engine().stepFrame();
        const float x = bar->picker->getPositionX();
        fuzzCheck(x >= 35 || bar->getContentSize().width < 70,
                  "the picker stays inside the bar's margins");
    }
    bar->stopChallenge();
    scene->removeAllChildren();
    fuzz.engine().stepFrame();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzEngine& fuzz = FuzzEngine::instance();
    const std::string text = varnok_fuzz::bytesOf(data, size);
    SheetDef sheet;
    try {
        sheet = PlistParser::parse(text, "fuzz.plist");
    } catch (const ResourceError& error) {
        fuzzCheck(error.resource() == "fuzz.plist", "a malformed list is named in its error");
        fuzz.forgetLog();
        return 0;
    }
    fuzzCheck(sheet.format == 2 || sheet.format == 3, "only formats 2 and 3 are accepted");

    // The cache reads the list through the file locator, as the game's sheets are read.
    const std::string path = fuzz.writeScratch("fuzz.plist", text);
    RefPtr<Texture> picture = makeRef<varnok_test::FakeTexture>(
        pictureSide(sheet.textureSize.width), pictureSide(sheet.textureSize.height), "fuzz.png");
    if (registerFrames(fuzz, path, picture.get())) {
        drawEveryFrame(fuzz, sheet);
        if (!sheet.frames.empty()) {
            const std::string fightPath = fuzz.writeScratch("fight.plist", fightSheet(sheet));
            if (registerFrames(fuzz, fightPath, picture.get()))
                fight(fuzz, static_cast<uint32_t>(size));
        }
    }
    fuzz.engine().frames().removeAll();
    fuzz.forgetLog();
    return 0;
}
