// Frames registered from sheet lists: bound to the right picture, found by name and alias,
// and a sheet that does not fit its picture is refused whole.
#include <gtest/gtest.h>

#include "BackendFixture.h"
#include "engine/base/ResourceError.h"
#include "engine/cache/SpriteFrameCache.h"
#include "engine/cache/TextureCache.h"

namespace engine::testing {
namespace {

// Registers sheet lists in a SpriteFrameCache and checks the frames, the pictures they are bound
// to and the errors raised for bad input. The frame cache loads its pictures through the
// TextureCache beside it, so the tests look at both: a frame's texture must be the very object
// that the texture cache returns for that name. The frame cache is built from the texture cache,
// and members are initialised in declaration order, so the two must stay in this order.
class SpriteFrameCacheTest : public BackendFixture {
protected:
    TextureCache textures{files, backend->imageDecoder(), backend->renderer(), true};
    SpriteFrameCache frames{files, textures};
};

TEST_F(SpriteFrameCacheTest, LoadsThePictureTheListNames) {
    frames.addSpriteFramesWithFile("rotated.plist");
    // The picture was never asked for by the test; it is in the cache because registering the list
    // loaded it.
    Texture* picture = textures.get("rotated.png");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width(), 16);

    SpriteFrame* turned = frames.getSpriteFrameByName("turned.png");
    ASSERT_NE(turned, nullptr);
    EXPECT_EQ(turned->texture(), picture);
    EXPECT_TRUE(turned->isRotated());
    // The rectangle keeps the upright size, 8x6, although the frame lies turned in the sheet.
    // Turned, it takes 6 columns from x = 10 and ends at the sheet's width of 16; read unturned it
    // would reach 18.
    EXPECT_EQ(turned->rect(), Rect(10, 0, 8, 6));
    EXPECT_EQ(frames.getSpriteFrameByName("plain.png")->texture(), picture);
}

TEST_F(SpriteFrameCacheTest, WithoutAPictureNameUsesTheListNameAndRegistersAliases) {
    frames.addSpriteFramesWithFile("trimmed.plist");
    ASSERT_NE(textures.get("trimmed.png"), nullptr);
    SpriteFrame* trim = frames.getSpriteFrameByName("trim.png");
    ASSERT_NE(trim, nullptr);
    // An alias gives the same frame object, not a copy of it.
    EXPECT_EQ(frames.getSpriteFrameByName("trim-alias.png"), trim);
    EXPECT_EQ(trim->originalSize(), Size(12, 10));
    // The offset runs from the centre of the original to the centre of what is left of it, y up.
    // An 8x6 part at the top-left of 12x10 gives (8 - 12) / 2 = -2 and (10 - 6) / 2 = 2.
    EXPECT_EQ(trim->offset(), Vec2(-2, 2));
}

TEST_F(SpriteFrameCacheTest, BindsToAGivenTexture) {
    RefPtr<Texture> picture = textures.addImage("trimmed.png");
    // The given texture takes the place of the picture lookup, so the frame must be bound to
    // exactly this object.
    frames.addSpriteFramesWithFile("trimmed.plist", picture.get());
    EXPECT_EQ(frames.frameOrThrow("trim.png", "test")->texture(), picture.get());
}

TEST_F(SpriteFrameCacheTest, AFrameOutsideThePictureIsNamedAndNothingIsRegistered) {
    try {
        frames.addSpriteFramesWithFile("outside.plist");
        FAIL() << "a frame beyond the picture was accepted";
    } catch (const ResourceError& error) {
        const std::string message = error.what();
        // The error's resource is the frame at fault, while the list that holds it appears in the
        // message.
        EXPECT_EQ(error.resource(), "beyond.png");
        EXPECT_NE(message.find("outside.plist"), std::string::npos) << message;
        EXPECT_NE(message.find("outside the picture"), std::string::npos) << message;
    }
    // This frame comes from the same list, so it must not stay registered when its neighbour is
    // refused.
    EXPECT_FALSE(frames.hasFrame("inside.png"));
    EXPECT_EQ(frames.size(), 0u);
}

TEST_F(SpriteFrameCacheTest, MissingListsPicturesAndFramesAreNamed) {
    struct Case {
        // The call is stored and not made yet, so that it runs inside the try block of the loop.
        std::function<void()> call;
        std::string resource;
        std::string askedBy;
    };
    const std::vector<Case> cases = {
        {[&] { frames.addSpriteFramesWithFile("absent.plist"); }, "absent.plist",
         "SpriteFrameCache"},
        {[&] {
             // The temporary reference returned by addImage lives until the end of this full
             // expression, so the picture stays alive throughout the registration.
             frames.addSpriteFramesWithFile("absent.plist", textures.addImage("rotated.png").get());
         },
         "absent.plist", "SpriteFrameCache"},
        {[&] { frames.frameOrThrow("ghost.png", "EnemyTest"); }, "ghost.png", "EnemyTest"},
    };
    for (const Case& c : cases) {
        try {
            c.call();
            // ADD_FAILURE records the failure and goes on, so the remaining cases still run; FAIL
            // would leave the test.
            ADD_FAILURE() << c.resource << " did not fail";
        } catch (const ResourceError& error) {
            EXPECT_EQ(error.resource(), c.resource);
            EXPECT_NE(std::string(error.what()).find(c.askedBy), std::string::npos) << error.what();
        }
    }
    // The plain lookup answers an unknown name with null, where frameOrThrow raises an error.
    EXPECT_EQ(frames.getSpriteFrameByName("ghost.png"), nullptr);
}

// Low memory: a sheet that something shows stays; one that nothing shows goes with its
// frames and picture, and asking for one of its frames (or an alias) brings it back whole.
TEST_F(SpriteFrameCacheTest, LowMemoryDropsOnlyUnshownSheetsAndAnAskedFrameBringsItsSheetBack) {
    frames.addSpriteFramesWithFile("rotated.plist");
    frames.addSpriteFramesWithFile("trimmed.plist");
    // Holding this one frame is enough to keep its whole sheet.
    RefPtr<SpriteFrame> shown = RefPtr<SpriteFrame>::retain(
        frames.getSpriteFrameByName("plain.png"));  // as a sprite holds it
    const size_t both = textures.pixelBytes();

    EXPECT_EQ(frames.dropUnusedSheets(), 1);
    EXPECT_NE(textures.get("rotated.png"), nullptr) << "the shown sheet stays";
    EXPECT_EQ(textures.get("trimmed.png"), nullptr) << "the unshown sheet's picture goes";
    EXPECT_LT(textures.pixelBytes(), both);
    EXPECT_TRUE(frames.hasFrame("trim-alias.png")) << "a dropped frame can still be had";

    // The lookup itself loads the dropped sheet again, and asking through the alias must bring
    // back the real name too.
    SpriteFrame* alias = frames.getSpriteFrameByName("trim-alias.png");
    ASSERT_NE(alias, nullptr);
    EXPECT_EQ(alias, frames.getSpriteFrameByName("trim.png"));
    EXPECT_EQ(alias->texture(), textures.get("trimmed.png")) << "the picture is read again";
    // The total returns to the earlier figure, so the reload neither leaves the picture out nor
    // counts it twice.
    EXPECT_EQ(textures.pixelBytes(), both);
    EXPECT_EQ(frames.getSpriteFrameByName("never-there.png"), nullptr);

    shown = nullptr;
    // The trimmed sheet was loaded again above and nobody holds its frames, so it is counted along
    // with the one just released.
    EXPECT_EQ(frames.dropUnusedSheets(), 2) << "once nothing shows them, both go";
    EXPECT_EQ(textures.pixelBytes(), 0u);
}

}  // namespace
}  // namespace engine::testing
