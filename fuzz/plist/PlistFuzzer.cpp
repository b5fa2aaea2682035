// Sprite-sheet list files of any content. A malformed list must be refused with a
// ResourceError; a list that is accepted must register frames that a sprite can draw.
#include <string>
#include <vector>

#include "FakeTexture.h"
#include "FuzzCheck.h"
#include "FuzzEngine.h"
#include "engine/base/ResourceError.h"
#include "engine/cache/PlistParser.h"
#include "engine/scene/Sprite.h"

using namespace engine;
using varnok_fuzz::FuzzEngine;
using varnok_fuzz::fuzzCheck;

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
            fuzzCheck(fuzz.engine().frames().hasFrame(alias), "every alias of an accepted sheet is registered");
        RefPtr<Sprite> sprite = Sprite::createWithFrame(frame);
        sprite->setPosition(568, 320);
        scene->addChild(sprite);
    }
    fuzz.engine().stepFrame();
    scene->removeAllChildren();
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
    if (registerFrames(fuzz, path, picture.get())) drawEveryFrame(fuzz, sheet);
    fuzz.engine().frames().removeAll();
    fuzz.forgetLog();
    return 0;
}
