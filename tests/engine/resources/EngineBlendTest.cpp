// The software renderer's own blend against SDL's: sheet frames drawn in pieces, text,
// faded, tinted and mirrored pictures over a background where every pixel differs, drawn once by
// the engine and once by a plain SDL renderer, must agree within 2/255 in every channel; and the
// engine's picture must be the same bytes on every processor.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <vector>

#include "../core/SpriteLikePicture.h"
#include "BackendFixture.h"
#include "UprightQuad.h"
#include "engine/render/CopyPlan.h"
#include "render/PixelBlend.h"

namespace engine::testing {
namespace {

constexpr int kWidth = 1136;
constexpr int kHeight = 640;
// The engine's picture of the scene below, as FNV-1a over its bytes.
constexpr uint64_t kEngineFingerprint = 16877081903982476643ull;

// Every pixel its own opaque colour, in gradients and stripes.
Image variedBackground() {
    Image image{kWidth, kHeight, std::vector<uint8_t>(size_t{kWidth} * kHeight * 4),
                "background.png"};
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            uint8_t* p = &image.rgba[(size_t{static_cast<unsigned>(y)} * kWidth + x) * 4];
            p[0] = static_cast<uint8_t>(x * 255 / kWidth);
            p[1] = static_cast<uint8_t>((x / 7 + y / 5) % 2 ? 230 : 20);
            p[2] = static_cast<uint8_t>(x * y);
            p[3] = 255;
        }
    return image;
}

// A picture faded in steps from left to right, to be tinted and faded again as it is drawn.
Image translucentPicture() {
    Image image{64, 40, std::vector<uint8_t>(64u * 40u * 4), "translucent.png"};
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 64; ++x) {
            uint8_t* p = &image.rgba[(static_cast<size_t>(y) * 64 + x) * 4];
            p[0] = static_cast<uint8_t>(200 + y), p[1] = static_cast<uint8_t>(x * 4), p[2] = 90;
            p[3] = static_cast<uint8_t>(x * 4 + 3);
        }
    return image;
}

struct Placed {
    enum class What { Sheet, Text, Picture } what;
    Vec2 at;  // bottom-left, design coordinates
    Color3B tint;
    uint8_t opacity;
    bool mirrored = false;
};

// Whole and fractional places, the screen's edges, tints and fades.
const Placed kScene[] = {
    {Placed::What::Sheet, {100, 100}, {255, 255, 255}, 255},
    {Placed::What::Sheet, {200.6f, 300.25f}, {255, 255, 255}, 255},
    {Placed::What::Sheet, {-30.5f, 50}, {255, 128, 0}, 255},
    {Placed::What::Sheet, {1100, 610.5f}, {255, 255, 255}, 255},
    {Placed::What::Sheet, {400, 200}, {255, 255, 255}, 128},
    {Placed::What::Sheet, {600.5f, 20}, {90, 200, 255}, 77},
    {Placed::What::Text, {40, 500}, {255, 255, 255}, 255},
    {Placed::What::Text, {500.5f, 420}, {255, 255, 255}, 160},
    {Placed::What::Text, {820, 20}, {255, 200, 120}, 255},
    {Placed::What::Picture, {700, 300}, {255, 255, 255}, 255},
    {Placed::What::Picture, {710.5f, 320}, {40, 255, 160}, 200},
    {Placed::What::Picture, {-20, 600}, {255, 255, 255}, 30},
    // Mirrored, as a sprite turned to face the other way.
    {Placed::What::Sheet, {300.5f, 450.75f}, {255, 255, 255}, 255, true},
    {Placed::What::Sheet, {1090, 5}, {255, 90, 90}, 180, true},
    {Placed::What::Picture, {-25.5f, 300}, {255, 255, 255}, 255, true},
};

class EngineBlendTest : public BackendFixture {
protected:
    void SetUp() override {
        font = testFontPath();
        if (font.empty()) GTEST_SKIP() << "no font to rasterise text with";
    }

    // Drawn by the engine: the sheet frames by their plan, so in pieces that it copies and
    // blends itself.
    Image drawByEngine() {
        Renderer& r = backend->renderer();
        RefPtr<Texture> background = r.createTexture(variedBackground());
        const Image sheetImage = spriteLikePicture(90, 60);
        RefPtr<Texture> sheet = r.createTexture(sheetImage);
        sheet->setOpacity(OpacityMask(sheetImage));
        const CopyPlan plan = CopyPlan::make(sheet->opacity(), 0, 0, 90, 60);
        RefPtr<Texture> picture = r.createTexture(translucentPicture());
        RefPtr<Texture> text = r.renderText(*r.loadFont(font, 40), kWords, kTextColour);
        const CopyPlan textPlan =
            CopyPlan::make(text->opacity(), 0, 0, text->width(), text->height());
        r.beginFrame({0, 0, 0});
        r.drawQuad(*background, quadFor(Rect(0, 0, kWidth, kHeight), Rect(0, 0, kWidth, kHeight)),
                   {255, 255, 255}, 255);
        for (const Placed& p : kScene) {
            Texture& texture = p.what == Placed::What::Sheet  ? *sheet
                               : p.what == Placed::What::Text ? *text
                                                              : *picture;
            const float w = static_cast<float>(texture.width());
            const float h = static_cast<float>(texture.height());
            Quad quad = quadFor(Rect(p.at.x, p.at.y, w, h), Rect(0, 0, w, h));
            quad.plan = p.what == Placed::What::Sheet  ? &plan
                        : p.what == Placed::What::Text ? &textPlan
                                                       : nullptr;
            if (p.mirrored)
                for (Vec2& corner : quad.texCoords) corner.x = w - corner.x;
            r.drawQuad(texture, quad, p.tint, p.opacity);
        }
        r.endFrame();
        return r.readFrame();
    }

    // Drawn by a plain SDL software renderer of its own, every copy whole and blended by SDL.
    Image drawBySdl() {
        SDL_Surface* target =
            SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target);
        auto textureOf = [sdl](const Image& image) {
            SDL_Texture* t = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA32,
                                               SDL_TEXTUREACCESS_STATIC, image.width, image.height);
            SDL_UpdateTexture(t, nullptr, image.rgba.data(), image.width * 4);
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            return t;
        };
        SDL_Texture* background = textureOf(variedBackground());
        SDL_SetTextureBlendMode(background, SDL_BLENDMODE_NONE);
        SDL_Texture* sheet = textureOf(spriteLikePicture(90, 60));
        SDL_Texture* picture = textureOf(translucentPicture());
        TTF_Font* ttf = TTF_OpenFont(font.c_str(), 40);
        SDL_Surface* words = TTF_RenderUTF8_Blended(
            ttf, kWords, SDL_Color{kTextColour.r, kTextColour.g, kTextColour.b, 255});
        SDL_Texture* text = SDL_CreateTextureFromSurface(sdl, words);
        SDL_SetTextureBlendMode(text, SDL_BLENDMODE_BLEND);
        SDL_RenderCopy(sdl, background, nullptr, nullptr);
        for (const Placed& p : kScene) {
            SDL_Texture* t = p.what == Placed::What::Sheet  ? sheet
                             : p.what == Placed::What::Text ? text
                                                            : picture;
            int w = 0, h = 0;
            SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
            SDL_SetTextureColorMod(t, p.tint.r, p.tint.g, p.tint.b);
            SDL_SetTextureAlphaMod(t, p.opacity);
            const SDL_FRect to{p.at.x, kHeight - p.at.y - h, static_cast<float>(w),
                               static_cast<float>(h)};
            SDL_RenderCopyExF(sdl, t, nullptr, &to, 0, nullptr,
                              p.mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
        }
        SDL_RenderFlush(sdl);
        Image image{kWidth, kHeight, std::vector<uint8_t>(size_t{kWidth} * kHeight * 4), "sdl"};
        for (int y = 0; y < kHeight; ++y)
            std::memcpy(&image.rgba[size_t{static_cast<unsigned>(y)} * kWidth * 4],
                        static_cast<const uint8_t*>(target->pixels) +
                            static_cast<size_t>(y) * target->pitch,
                        kWidth * 4);
        SDL_FreeSurface(words);
        TTF_CloseFont(ttf);
        SDL_DestroyRenderer(sdl);  // and its textures
        SDL_FreeSurface(target);
        return image;
    }

    static constexpr const char* kWords = "Varnok 123";
    static constexpr Color3B kTextColour{90, 220, 255};
    std::string font;
};

// FNV-1a over every byte: one number that changes with any pixel.
uint64_t fingerprint(const Image& image) {
    uint64_t hash = 14695981039346656037ull;
    for (uint8_t byte : image.rgba) hash = (hash ^ byte) * 1099511628211ull;
    return hash;
}

TEST_F(EngineBlendTest, DrawsWhatSdlDrawsWithin2Of255AndTheSameBytesOnEveryProcessor) {
    const Image engine = drawByEngine();
    const Image sdl = drawBySdl();
    ASSERT_EQ(engine.rgba.size(), sdl.rgba.size());
    long beyond = 0;
    int largest = 0;
    long differing = 0;
    for (size_t i = 0; i < engine.rgba.size(); ++i) {
        const int d = std::abs(engine.rgba[i] - sdl.rgba[i]);
        largest = std::max(largest, d);
        beyond += d > 2;
        differing += d > 0;
    }
    EXPECT_EQ(beyond, 0) << "channels more than 2/255 from SDL's; the largest difference is "
                         << largest;
    EXPECT_GT(fingerprint(engine), 0u);
    // Worked out on x86-64; the arm64 build under the emulator must draw the same bytes.
    EXPECT_EQ(fingerprint(engine), kEngineFingerprint)
        << "the engine's picture changed (" << differing << " channels differ from SDL's)";
}

// Both widths of vector lanes and the one-pixel formula agree for every row length and
// modulation, and the division they share is exact. On a processor without wide lanes the
// widest are the narrow ones, and the arm64 run checks its own.
TEST(PixelBlendTest, RowsBlendAsPixelsDoInEveryLaneWidthAndTheDivisionIsExact) {
    for (unsigned x = 0; x <= 255 * 255; ++x) ASSERT_EQ(PixelBlend::divide255(x), x / 255) << x;
    std::mt19937 random(7);
    auto byte = [&random] { return static_cast<uint8_t>(random()); };
    // Alpha patterns of the source, pixel by pixel, beside random ones: the shortcuts for
    // four transparent or four opaque pixels, a step that is all but one of them, and the
    // extremes of every channel, which the exact division must meet.
    const std::vector<std::function<uint8_t(size_t)>> alphas = {
        [&](size_t i) { return i % 3 == 0   ? 0
                               : i % 3 == 1 ? 255
                                            : byte(); },
        [](size_t i) { return static_cast<uint8_t>(i % 4 == 3 ? 1 : 0); },
        [](size_t i) { return static_cast<uint8_t>(i % 4 == 1 ? 254 : 255); },
        [](size_t i) { return static_cast<uint8_t>(i % 2 ? 255 : 0); },
        [&](size_t) { return byte(); },
    };
    for (int count : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 37}) {
        for (int trial = 0; trial < 50; ++trial) {
            const PixelBlend blend =
                trial % 3 == 0 ? PixelBlend(255, 255, 255, 255)
                               : PixelBlend(byte(), byte(), byte(), trial % 5 == 0 ? 255 : byte());
            // A step of opaque pixels past the row's end, which a blend of the row must
            // neither read onto nor write over the target's own past its end.
            constexpr int kPast = 4;
            std::vector<uint8_t> source(4 * (count + kPast)), row(4 * (count + kPast));
            std::generate(source.begin(), source.end(), byte);
            std::generate(row.begin(), row.end(), byte);
            if (trial % 7 == 6) {
                std::fill(source.begin(), source.end(), trial % 2 ? 255 : 0);
                std::fill(row.begin(), row.end(), trial % 2 ? 0 : 255);
            }
            const auto& alpha = alphas[static_cast<size_t>(trial) % alphas.size()];
            for (size_t i = 0; i < static_cast<size_t>(count + kPast); ++i)
                source[4 * i + 3] = i < static_cast<size_t>(count) ? alpha(i) : 255;
            std::vector<uint8_t> byPixel = row, narrow = row;
            blend.blendRow(source.data(), row.data(), count);
            blend.blendRow(source.data(), narrow.data(), count, PixelBlend::Lanes::Narrow);
            for (int i = 0; i < count; ++i) blend.blendPixel(&source[4 * i], &byPixel[4 * i]);
            ASSERT_EQ(row, byPixel) << count << " pixels, widest lanes, trial " << trial;
            ASSERT_EQ(narrow, byPixel) << count << " pixels, narrow lanes, trial " << trial;
        }
    }
    // Opaque white over anything is white; transparent leaves the target alone.
    uint8_t target[4] = {10, 20, 30, 255};
    const uint8_t clear[4] = {255, 255, 255, 0};
    PixelBlend(255, 255, 255, 255).blendPixel(clear, target);
    EXPECT_EQ(std::vector<uint8_t>(target, target + 4), (std::vector<uint8_t>{10, 20, 30, 255}));
    const uint8_t white[4] = {255, 255, 255, 255};
    PixelBlend(255, 255, 255, 255).blendPixel(white, target);
    EXPECT_EQ(std::vector<uint8_t>(target, target + 4), (std::vector<uint8_t>{255, 255, 255, 255}));
}

}  // namespace
}  // namespace engine::testing
