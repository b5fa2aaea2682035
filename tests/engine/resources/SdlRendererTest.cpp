// The SDL renderer as the scene graph sees it: design coordinates with y up, the exact-fit
// stretch in a window, off-screen captures, and headless frames that are the same pixels
// on every run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include <SDL2/SDL.h>

#include "../core/SpriteLikePicture.h"
#include "BackendFixture.h"
#include "PixelProbe.h"
#include "UprightQuad.h"
#include "engine/base/ResourceError.h"
#include "engine/cache/TextureCache.h"
#include "engine/render/CopyPlan.h"
#include "render/PixelBlend.h"

namespace engine::testing {
namespace {

// Draws rectangles, pictures and text through the SDL renderer, reads the pixels back and compares
// them with single colours or with whole images worked out beside it. A picture is drawn between
// beginFrame and endFrame and then read with readFrame; a capture goes between beginCapture and
// endCapture, which returns the image itself. Drawing and pixelAt count y upwards from the bottom,
// while image rows run downwards, so the expected images need a flip such as 640 - y - height. The
// windowed tests at the end build their own backend, because the window size is their parameter.
std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SdlRendererTest : public BackendFixture {
protected:
    Renderer& renderer() { return backend->renderer(); }
    // A full-screen opaque picture where every pixel differs.
    RefPtr<Texture> busyBackdrop() {
        Image backdrop{1136, 640, std::vector<uint8_t>(1136u * 640u * 4), "backdrop.png"};
        // Red steps by 7 per pixel, green is the row and blue the column, each modulo 256. Pixel
        // 1137 (row 1, column 1) gets red 7959 % 256 = 23, green 1 and blue 1, so a copy that
        // lands one pixel off shows up as wrong colours.
        for (size_t i = 0; i < backdrop.rgba.size(); i += 4) {
            const size_t pixel = i / 4;
            backdrop.rgba[i] = static_cast<uint8_t>(pixel * 7),
            backdrop.rgba[i + 1] = static_cast<uint8_t>(pixel / 1136);
            backdrop.rgba[i + 2] = static_cast<uint8_t>(pixel % 1136), backdrop.rgba[i + 3] = 255;
        }
        return renderer().createTexture(backdrop);
    }
    // The same picture but for rounding: blending a copy or blending its parts may round a
    // channel differently, never by more than 2/255.
    static void expectAlike(const Image& drawn, const Image& expected) {
        // The loop indexes both buffers by one counter, so unequal sizes must stop here. ASSERT
        // returns from this helper alone, and the calling test carries on.
        ASSERT_EQ(drawn.rgba.size(), expected.rgba.size());
        int worst = 0;
        long beyond = 0;
        for (size_t i = 0; i < drawn.rgba.size(); ++i) {
            // The bytes are promoted to int before the subtraction, so 3 - 5 is -2 and not a
            // wrapped 254. That counts as a difference of 2 and is still accepted.
            const int difference = std::abs(drawn.rgba[i] - expected.rgba[i]);
            worst = std::max(worst, difference);
            beyond += difference > 2;
        }
        EXPECT_EQ(beyond, 0) << "channels more than 2/255 apart; the largest difference is "
                             << worst;
    }
    // The fixture sheet's upright 8x6 picture: red, green over blue, yellow.
    Image quadrantsImage() { return backend->imageDecoder().decode(files.fullPath("rotated.png")); }
    RefPtr<Texture> quadrants() { return renderer().createTexture(quadrantsImage()); }
};

// The 8x6 picture is drawn ten times larger at (100, 100), so each colour fills a 40x30 block. The
// sampled points are the centres of those blocks, where scaling at the borders cannot affect the
// result.
TEST_F(SdlRendererTest, DesignCoordinatesPointUpFromTheBottomLeft) {
    RefPtr<Texture> texture = quadrants();
    renderer().beginFrame({0, 0, 0});
    renderer().fillRect(Rect(0, 0, 10, 10), {255, 0, 0}, 255);
    renderer().drawQuad(*texture, quadFor(Rect(100, 100, 80, 60), Rect(0, 0, 8, 6)),
                        {255, 255, 255}, 255);
    renderer().endFrame();
    const Image frame = renderer().readFrame();

    ASSERT_EQ(frame.width, 1136);
    ASSERT_EQ(frame.height, 640);
    EXPECT_EQ(pixelAt(frame, 5, 5), kRed) << "the rectangle sits at the bottom-left";
    // Five pixels below the top edge. This would be the red spot if y ran downwards, so the pair
    // of checks fixes the direction.
    EXPECT_EQ(pixelAt(frame, 5, 634), kBlack);
    EXPECT_EQ(pixelAt(frame, 120, 145), kRed) << "the picture's top-left is up and left";
    EXPECT_EQ(pixelAt(frame, 160, 145), kGreen);
    EXPECT_EQ(pixelAt(frame, 120, 115), kBlue);
    EXPECT_EQ(pixelAt(frame, 160, 115), kYellow);
    // The quad ends at x = 180, so this point lies 10 to the right of it and halfway up.
    EXPECT_EQ(pixelAt(frame, 190, 130), kBlack) << "nothing beyond the quad";
}

TEST_F(SdlRendererTest, TintAndOpacityModulateTheTexture) {
    RefPtr<Texture> texture = quadrants();
    renderer().beginFrame({0, 0, 0});
    // Tinting multiplies channel by channel: yellow (255, 255, 0) times (255, 0, 255) / 255 leaves
    // (255, 0, 0). The red quarter has no green to lose and stays as it was.
    renderer().drawQuad(*texture, quadFor(Rect(0, 0, 80, 60), Rect(0, 0, 8, 6)), {255, 0, 255},
                        255);
    renderer().drawQuad(*texture, quadFor(Rect(200, 0, 80, 60), Rect(0, 0, 8, 6)), {255, 255, 255},
                        0);
    renderer().endFrame();
    const Image frame = renderer().readFrame();
    EXPECT_EQ(pixelAt(frame, 60, 15), (Rgba{255, 0, 0, 255}))
        << "yellow tinted magenta keeps its red";
    EXPECT_EQ(pixelAt(frame, 20, 45), kRed);
    // The point lies in the red quarter of the second quad, so any opacity above 0 would leave a
    // trace of red on the black.
    EXPECT_EQ(pixelAt(frame, 220, 45), kBlack) << "opacity 0 draws nothing";
}

TEST_F(SdlRendererTest, AFullScreenPartOfALargePictureComesOutPixelForPixel) {
    // Two screens stacked, as a two-page sheet holds them; every pixel has its own colour.
    Image tall{1136, 1282, std::vector<uint8_t>(1136u * 1282u * 4), "tall.png"};
    // Red and green hold the low bytes of x and y, and blue packs the high parts together. For
    // (300, 700) that gives 44, 188 and 1 * 16 + 2 = 18. With x below 1136 and y below 1282 the
    // high parts stay under 16, so no two pixels share a colour.
    auto colourAt = [](int x, int y) {
        return Rgba{static_cast<uint8_t>(x), static_cast<uint8_t>(y),
                    static_cast<uint8_t>((x >> 8) * 16 + (y >> 8)), 255};
    };
    for (int y = 0; y < tall.height; ++y)
        for (int x = 0; x < tall.width; ++x) {
            const Rgba c = colourAt(x, y);
            uint8_t* p = &tall.rgba[(static_cast<size_t>(y) * tall.width + x) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    RefPtr<Texture> texture = renderer().createTexture(tall);
    renderer().beginFrame({0, 0, 0});
    // The source starts at row 642 and ends at 642 + 640 = 1282, the picture's last row. Source
    // and target have the same size, so no scaling may blur or shift a pixel.
    renderer().drawQuad(*texture, quadFor(Rect(0, 0, 1136, 640), Rect(0, 642, 1136, 640)),
                        {255, 255, 255}, 255);
    renderer().endFrame();
    const Image frame = renderer().readFrame();

    // Mismatches are counted instead of checked one by one, so a failure prints one number and not
    // up to 727040 messages.
    int wrong = 0;
    for (int y = 0; y < 640; ++y)
        for (int x = 0; x < 1136; ++x)
            wrong += !(pixelAt(frame, x, 639 - y) == colourAt(x, 642 + y));
    EXPECT_EQ(wrong, 0);
}

// Frames with a plan are drawn in pieces (copied, blended, left out); what comes out must
// be what one blended copy of the whole frame draws, over a background where every pixel
// differs, wherever the frame lands and however it is tinted or faded; text likewise.
TEST_F(SdlRendererTest, AFrameDrawnInPiecesLooksAsTheWholeFrameBlended) {
    RefPtr<Texture> background = busyBackdrop();
    const Image sprite = spriteLikePicture(90, 60);
    RefPtr<Texture> texture = renderer().createTexture(sprite);
    // The mask is set before the plan is made, because the plan is worked out from the texture's
    // own opacity.
    texture->setOpacity(OpacityMask(sprite));
    // The plan covers the same 90x60 part that the quads below take from the texture; a plan for
    // another rectangle would describe other pixels.
    const CopyPlan plan = CopyPlan::make(texture->opacity(), 0, 0, 90, 60);
    // Text learns its opacity as it is rasterised.
    const std::string font = testFontPath();
    // Without a font the text stays null, and the test still compares the sprite's frames.
    RefPtr<Texture> text = font.empty() ? nullptr
                                        : renderer().renderText(*renderer().loadFont(font, 40),
                                                                "Varnok 123", {90, 220, 255});
    const CopyPlan textPlan =
        text ? CopyPlan::make(text->opacity(), 0, 0, text->width(), text->height()) : CopyPlan();
    if (text) {
        EXPECT_TRUE(textPlan.isKnown()) << "the software renderer's text has an opacity mask";
    }
    // The positions cover whole and fractional coordinates and frames cut by an edge: the third
    // starts at x = -30.5, and the fourth reaches x = 1190 and y = 670.5 on a 1136x640 target. The
    // last two are faded, and two cases carry a tint.
    const struct {
        Vec2 at;
        Color3B tint;
        uint8_t opacity;
    } cases[] = {
        {{100, 100}, {255, 255, 255}, 255}, {{200.6f, 300.25f}, {255, 255, 255}, 255},
        {{-30.5f, 50}, {255, 128, 0}, 255}, {{1100, 610.5f}, {255, 255, 255}, 255},
        {{400, 200}, {255, 255, 255}, 128}, {{600.5f, 20}, {90, 200, 255}, 77},
    };
    // Draws one complete frame with all the cases on it. The two calls differ only in whether the
    // quads carry a plan, so a difference in the result comes from drawing in pieces.
    auto draw = [&](bool inPieces) {
        renderer().beginFrame({0, 0, 0});
        renderer().drawQuad(*background, quadFor(Rect(0, 0, 1136, 640), Rect(0, 0, 1136, 640)),
                            {255, 255, 255}, 255);
        for (const auto& c : cases) {
            Quad quad = quadFor(Rect(c.at.x, c.at.y, 90, 60), Rect(0, 0, 90, 60));
            // The quad holds a pointer to the plan, so the plan has to outlive the draw. Null asks
            // for the plain blended copy of the whole quad.
            quad.plan = inPieces ? &plan : nullptr;
            renderer().drawQuad(*texture, quad, c.tint, c.opacity);
            if (!text) continue;
            const float w = static_cast<float>(text->width());
            const float h = static_cast<float>(text->height());
            // The text sits at its own half-pixel offset, 200 above the sprite. In the fourth case
            // that is y = 810.5, wholly above the frame, which also covers text that falls outside
            // the target.
            Quad words = quadFor(Rect(c.at.x + 20.5f, c.at.y + 200, w, h), Rect(0, 0, w, h));
            words.plan = inPieces ? &textPlan : nullptr;
            renderer().drawQuad(*text, words, {255, 255, 255}, c.opacity);
        }
        renderer().endFrame();
        return renderer().readFrame();
    };
    // Both calls begin a new frame with the same backdrop, so the order in which the arguments are
    // evaluated does not matter.
    expectAlike(draw(true), draw(false));
}

// A picture drawn at another size, blended, must come out as SDL's blitter scales it (the
// whole copy scaled first, then blended and cut at the target's edges), whether its size is
// new in this frame, sampled straight from the source, or has recurred and is reused.
TEST_F(SdlRendererTest, APictureBlendedAtAnotherSizeShowsWhatSdlsScalingGivesFrameAfterFrame) {
    RefPtr<Texture> background = busyBackdrop();
    // The backdrop is read back after being drawn, so the expected pictures start from the pixels
    // the renderer really puts under the sprite.
    const Image backdropPixels = [&] {
        renderer().beginFrame({0, 0, 0});
        renderer().drawQuad(*background, quadFor(Rect(0, 0, 1136, 640), Rect(0, 0, 1136, 640)),
                            {255, 255, 255}, 255);
        renderer().endFrame();
        return renderer().readFrame();
    }();
    const Image sprite = spriteLikePicture(90, 60);
    RefPtr<Texture> texture = renderer().createTexture(sprite);
    struct Case {
        const char* name;
        SDL_Rect source;
        SDL_Rect at;  // on the target, y down
        SDL_Color tint;
    };
    // The sizes scale each axis by its own factor: 90x60 to 72x48 shrinks both by 0.8, while 60x40
    // to 135x30 widens by 2.25 and flattens to 0.75. Several sources start inside the sprite, so
    // an ignored source offset would show.
    const Case cases[] = {
        {"shrunk", {0, 0, 90, 60}, {281, 521, 72, 48}, {255, 255, 255, 255}},
        {"grown and tinted", {10, 5, 60, 40}, {500, 310, 135, 30}, {255, 100, 50, 140}},
        {"twice its size, each source row shown twice",
         {0, 0, 90, 60},
         {600, 100, 180, 120},
         {255, 255, 255, 230}},
        {"grown by an odd factor both ways",
         {5, 3, 37, 29},
         {300, 400, 83, 97},
         {90, 255, 200, 255}},
        {"across the right and bottom edges",
         {0, 0, 90, 60},
         {1100, 610, 97, 71},
         {255, 255, 255, 255}},
        {"across the left and top edges",
         {3, 2, 80, 50},
         {-40, -9, 173, 113},
         {255, 255, 255, 200}}};
    // Builds the reference without the renderer: SDL scales the whole source part into a surface
    // of the target size, and PixelBlend then lays the visible rows over a copy of the backdrop.
    auto expected = [&](const Case& c) {
        // This surface borrows the sprite's pixels and does not copy them, so the sprite must
        // outlive it. The const_cast is needed because SDL takes a plain pointer; the surface is
        // just read from here.
        SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<uint8_t*>(sprite.rgba.data()), sprite.width, sprite.height, 32,
            sprite.width * 4, SDL_PIXELFORMAT_RGBA32);
        SDL_Surface* scaled =
            SDL_CreateRGBSurfaceWithFormat(0, c.at.w, c.at.h, 32, SDL_PIXELFORMAT_RGBA32);
        // SDL gives surfaces with an alpha channel blending by default. With it on, the blit would
        // mix the sprite into the empty surface, and its alpha would then be applied a second time
        // by blendRow.
        SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_NONE);
        SDL_Rect source = c.source;
        // A null target rectangle means the whole surface, so the source part is stretched to
        // exactly the case's width and height.
        EXPECT_EQ(SDL_BlitScaled(from, &source, scaled, nullptr), 0) << SDL_GetError();
        Image picture = backdropPixels;
        const PixelBlend blend(c.tint.r, c.tint.g, c.tint.b, c.tint.a);
        // Only the rows on the target are visited. With y = -9 and height 113 they are 0 to 103,
        // and the first one reads scaled row 9.
        for (int y = std::max(0, c.at.y); y < std::min(picture.height, c.at.y + c.at.h); ++y) {
            const int left = std::max(0, c.at.x);
            const int right = std::min(picture.width, c.at.x + c.at.w);
            // Rows are stepped by the surface's pitch, which SDL may make larger than width * 4.
            // For x = -40 and width 173 the copy skips 40 scaled pixels and blends the remaining
            // 133.
            blend.blendRow(static_cast<const uint8_t*>(scaled->pixels) +
                               static_cast<size_t>(y - c.at.y) * scaled->pitch +
                               static_cast<size_t>(left - c.at.x) * 4,
                           &picture.rgba[(static_cast<size_t>(y) * picture.width + left) * 4],
                           right - left);
        }
        SDL_FreeSurface(scaled);
        SDL_FreeSurface(from);
        return picture;
    };
    auto draw = [&](const Case& c) {
        renderer().beginFrame({0, 0, 0});
        renderer().drawQuad(*background, quadFor(Rect(0, 0, 1136, 640), Rect(0, 0, 1136, 640)),
                            {255, 255, 255}, 255);
        // Turns the y-down box into design coordinates by measuring its lower edge from the
        // bottom: the first case gives 640 - 521 - 48 = 71. The case across the bottom edge gives
        // -41, which the renderer has to cut.
        const Rect box(static_cast<float>(c.at.x), static_cast<float>(640 - c.at.y - c.at.h),
                       static_cast<float>(c.at.w), static_cast<float>(c.at.h));
        renderer().drawQuad(
            *texture,
            quadFor(box, Rect(static_cast<float>(c.source.x), static_cast<float>(c.source.y),
                              static_cast<float>(c.source.w), static_cast<float>(c.source.h))),
            {c.tint.r, c.tint.g, c.tint.b}, c.tint.a);
        renderer().endFrame();
        return renderer().readFrame();
    };
    for (const Case& c : cases) {
        // The reference is worked out once per case and held against three frames in a row. The
        // comparison is exact, with no rounding allowance, so sampled and reused copies must agree
        // to the byte.
        const Image wanted = expected(c);
        // A new size, then the same size again and again: sampled, then copied once, reused.
        for (int frame = 0; frame < 3; ++frame)
            EXPECT_TRUE(draw(c).rgba == wanted.rgba) << c.name << ", frame " << frame;
    }
}

// An unscaled blended copy, mirrored either way or not, within the target or cut by its
// edges: each target row shows the source row the flip says, blended as one row is.
TEST_F(SdlRendererTest, AFlippedBlendedCopyShowsEachSourceRowWhereTheFlipSays) {
    const Image sprite = spriteLikePicture(90, 60);
    RefPtr<Texture> texture = renderer().createTexture(sprite);
    const SDL_Color backdrop{30, 60, 90, 255}, tint{255, 180, 120, 200};
    // These are y-down positions of the sprite's top-left corner: one well inside, one over the
    // left and top edges, and one reaching x = 1190 and y = 670, past the right and bottom edges.
    const SDL_Point places[] = {{400, 300}, {-25, -17}, {1100, 610}};
    for (const bool upsideDown : {false, true}) {
        for (const bool mirrored : {false, true}) {
            for (const SDL_Point at : places) {
                renderer().beginFrame({backdrop.r, backdrop.g, backdrop.b});
                // The position is flipped to design coordinates: y = 300 becomes 640 - 300 - 60 =
                // 280, and y = -17 becomes 597.
                Quad quad = quadFor(Rect(static_cast<float>(at.x),
                                         static_cast<float>(640 - at.y - sprite.height), 90, 60),
                                    Rect(0, 0, 90, 60));
                // Swapping texture coordinates between corners flips the picture while the
                // corners, and so the place on the target, stay put. Corners 0 and 3 share a
                // column, so this exchange turns top and bottom.
                if (upsideDown)
                    std::swap(quad.texCoords[0], quad.texCoords[3]),
                        std::swap(quad.texCoords[1], quad.texCoords[2]);
                // Corners 0 and 1 share a row, so this exchange turns left and right. With both
                // flags set the two swaps add up to a half turn.
                if (mirrored)
                    std::swap(quad.texCoords[0], quad.texCoords[1]),
                        std::swap(quad.texCoords[2], quad.texCoords[3]);
                renderer().drawQuad(*texture, quad, {tint.r, tint.g, tint.b}, tint.a);
                renderer().endFrame();
                const Image drawn = renderer().readFrame();

                // The copy just supplies the right size; the loop below overwrites all its pixels
                // with the backdrop colour, so nothing drawn leaks into the expectation.
                Image wanted = drawn;
                for (size_t i = 0; i < wanted.rgba.size(); i += 4)
                    std::memcpy(&wanted.rgba[i], &backdrop, 4);
                const PixelBlend blend(tint.r, tint.g, tint.b, tint.a);
                std::vector<uint8_t> row(static_cast<size_t>(sprite.width) * 4);
                for (int y = std::max(0, at.y); y < std::min(640, at.y + sprite.height); ++y) {
                    // Counts source rows from the bottom when the picture is upside down. With the
                    // top at -17, target row 0 is the picture's row 17 upright and row 59 - 17 =
                    // 42 upside down.
                    const int from = upsideDown ? sprite.height - 1 - (y - at.y) : y - at.y;
                    // The full row is put in its mirrored order first and cut to the target
                    // afterwards. Cutting first would keep the wrong end of a mirrored row.
                    for (int x = 0; x < sprite.width; ++x)
                        std::memcpy(&row[static_cast<size_t>(x) * 4],
                                    &sprite.rgba[(static_cast<size_t>(from) * sprite.width +
                                                  (mirrored ? sprite.width - 1 - x : x)) *
                                                 4],
                                    4);
                    // For x = -25 the visible part runs from 0 to 65, so blending starts 25 pixels
                    // into the row and covers 65.
                    const int left = std::max(0, at.x);
                    const int right = std::min(1136, at.x + sprite.width);
                    blend.blendRow(&row[static_cast<size_t>(left - at.x) * 4],
                                   &wanted.rgba[(static_cast<size_t>(y) * 1136 + left) * 4],
                                   right - left);
                }
                EXPECT_TRUE(drawn.rgba == wanted.rgba)
                    << (upsideDown ? "upside down" : "upright") << (mirrored ? ", mirrored" : "")
                    << ", at " << at.x << ", " << at.y;
            }
        }
    }
}

TEST_F(SdlRendererTest, ACaptureIsAPictureOfItsOwnSizeAndLeavesTheFrameAlone) {
    // The frame is filled with green and finished before the capture begins, so that a capture
    // drawing into the frame would change it.
    renderer().beginFrame({0, 255, 0});
    renderer().endFrame();

    renderer().beginCapture(64, 32, {0, 0, 255});
    renderer().fillRect(Rect(0, 0, 8, 8), {255, 0, 0}, 255);
    const Image captured = renderer().endCapture();

    ASSERT_EQ(captured.width, 64);
    ASSERT_EQ(captured.height, 32);
    EXPECT_EQ(pixelAt(captured, 4, 4), kRed);
    // Outside the 8x8 rectangle the capture shows its own clear colour and not the frame's green.
    EXPECT_EQ(pixelAt(captured, 60, 28), kBlue);
    // The same point is red in the capture, so green here shows that the two have separate pixels.
    EXPECT_EQ(pixelAt(renderer().readFrame(), 4, 4), kGreen);
}

TEST_F(SdlRendererTest, AHeadlessFrameSavedAsPngIsTheSameOnEveryRun) {
    const std::string font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    // Each call creates its own backend, so no texture, glyph or scaled copy is carried from the
    // first run to the second. The textures are declared after the backend and are therefore
    // released before it.
    auto drawAndSave = [&](const std::string& file) {
        auto run = Backend::createSdl(headlessOptions());
        Renderer& r = run->renderer();
        RefPtr<Texture> sheet =
            r.createTexture(run->imageDecoder().decode(files.fullPath("rotated.png")));
        r.beginFrame({20, 30, 40});
        r.fillRect(Rect(300, 200, 400, 100), {200, 100, 50}, 128);
        Quad tilted = quadFor(Rect(500, 300, 160, 120), Rect(0, 0, 8, 6));
        tilted.corners[2].x += 40;  // not an axis-aligned box: the triangles are rasterised
        r.drawQuad(*sheet, tilted, {255, 255, 255}, 200);
        // A machine without this font leaves the text out of both runs, so the two files can still
        // be compared.
        if (files.exists(font)) {
            RefPtr<Texture> text =
                r.renderText(*r.loadFont(font, 32), "Varnok 123", {255, 255, 255});
            r.drawQuad(*text,
                       quadFor(Rect(40, 500, text->width(), text->height()),
                               Rect(0, 0, text->width(), text->height())),
                       {255, 255, 0}, 255);
        }
        r.endFrame();
        const std::string path = files.writablePath(file);
        EXPECT_TRUE(run->imageDecoder().savePng(r.readFrame(), path));
        return path;
    };
    const std::string first = drawAndSave("first.png");
    const std::string second = drawAndSave("second.png");

    const Image saved = backend->imageDecoder().decode(first);
    EXPECT_EQ(saved.width, 1136);
    EXPECT_EQ(saved.height, 640);
    // Nothing is drawn near this corner, so the clear colour must survive the trip through the PNG
    // file, with full alpha.
    EXPECT_EQ(pixelAt(saved, 5, 5), (Rgba{20, 30, 40, 255}));
    // The encoded files are compared byte for byte, so the encoder's output has to repeat as well
    // as the pixels.
    EXPECT_EQ(readBytes(first), readBytes(second));
}

TEST_F(SdlRendererTest, PicturesThatCannotBeUsedAreRefusedByName) {
    EXPECT_THROW(backend->imageDecoder().decode(files.fullPath("absent.png")), ResourceError);
    // The type of the exception is not enough here: the error must also carry the path that was
    // asked for, so it is caught and looked into.
    try {
        backend->imageDecoder().decode(files.fullPath("malformed.plist"));
        FAIL() << "a list file decoded as a picture";
    } catch (const ResourceError& error) {
        EXPECT_EQ(error.resource(), files.fullPath("malformed.plist"));
    }
    // A 4x4 picture needs 4 * 4 * 4 = 64 bytes and this one has 10. It must be refused before its
    // pixels are read, or the upload would run past the buffer.
    Image truncated{4, 4, std::vector<uint8_t>(10), "short.png"};
    EXPECT_THROW(renderer().createTexture(truncated), ResourceError);
    // Saving reports failure through its return value, unlike decoding and texture creation, which
    // throw.
    EXPECT_FALSE(backend->imageDecoder().savePng(Image{}, files.writablePath("empty.png")));
    EXPECT_FALSE(backend->imageDecoder().savePng(quadrantsImage(), "/no/such/folder/shot.png"));
}

struct WindowSize {
    int width;
    int height;
};

// GoogleTest finds this overload by the parameter's type and uses it to print the size in
// messages, in place of a dump of its bytes.
void PrintTo(const WindowSize& size, std::ostream* out) {
    *out << size.width << "x" << size.height;
}

class WindowedRendererTest : public ::testing::TestWithParam<WindowSize> {};

TEST_P(WindowedRendererTest, StretchesTheDesignAreaOverTheWholeWindow) {
    // SDL picks its video driver when video is initialised, so the variable must be set before the
    // backend is created. The dummy driver gives a window without needing a display.
    ScopedEnv video("SDL_VIDEODRIVER", "dummy");
    BackendOptions options;
    options.headless = false;
    options.mute = true;
    options.resourceDir = fixturesDir();
    options.designSize = {1136, 640};
    options.windowWidth = GetParam().width;
    options.windowHeight = GetParam().height;
    auto backend = Backend::createSdl(options);
    EXPECT_FALSE(backend->isHeadless());

    Renderer& r = backend->renderer();
    r.beginFrame({0, 0, 0});
    r.fillRect(Rect(0, 0, 568, 320), {255, 0, 0}, 255);  // the bottom-left quarter of the design
    r.endFrame();
    // The frame is read after it has been presented, so presenting must leave the design picture
    // readable.
    backend->present();
    const Image frame = r.readFrame();

    // The frame keeps the design size whatever the window's size is, so the points below are the
    // same for all parameters.
    ASSERT_EQ(frame.width, 1136);
    ASSERT_EQ(frame.height, 640);
    EXPECT_EQ(pixelAt(frame, 284, 160), kRed);
    // The rectangle ends at (568, 320). This point is just inside that corner, and the next two
    // lie just beyond it on one axis each.
    EXPECT_EQ(pixelAt(frame, 560, 310), kRed) << "the quarter reaches the middle on both axes";
    EXPECT_EQ(pixelAt(frame, 580, 160), kBlack);
    EXPECT_EQ(pixelAt(frame, 284, 330), kBlack);
}

// Besides the design size itself, the windows cover double width alone, half size on both axes,
// and a square that stretches the axes differently.
INSTANTIATE_TEST_SUITE_P(Sizes, WindowedRendererTest,
                         ::testing::Values(WindowSize{1136, 640}, WindowSize{2272, 640},
                                           WindowSize{568, 320}, WindowSize{1000, 1000}),
                         [](const auto& info) {
                             // Test names must be unique and hold only letters, digits and
                             // underscores, so a size is spelled like 2272x640.
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace engine::testing
