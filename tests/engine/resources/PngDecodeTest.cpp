// Sheet pictures are read straight by libpng, their opacity learnt row by row; that must
// give what SDL_image gives, pixel for pixel, and leave every other picture, and every
// damaged one, to SDL_image's way with its faults named as before.
#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "BackendFixture.h"
#include "backend/sdl/SdlImageDecoder.h"
#include "engine/base/ResourceError.h"

namespace engine::testing {
namespace {

void expectSameMask(const OpacityMask& got, const OpacityMask& wanted, const std::string& name) {
    ASSERT_EQ(got.width(), wanted.width()) << name;
    ASSERT_EQ(got.height(), wanted.height()) << name;
    for (int y = 0; y < wanted.height(); ++y) {
        const auto shown = got.shownSpan(y, 0, wanted.width());
        const auto opaque = got.longestOpaqueRun(y, 0, wanted.width());
        const auto shownWanted = wanted.shownSpan(y, 0, wanted.width());
        const auto opaqueWanted = wanted.longestOpaqueRun(y, 0, wanted.width());
        ASSERT_TRUE(shown.begin == shownWanted.begin && shown.end == shownWanted.end)
            << name << " row " << y;
        ASSERT_TRUE(opaque.begin == opaqueWanted.begin && opaque.end == opaqueWanted.end)
            << name << " row " << y;
    }
}

TEST(PngDecodeTest, EverySheetOfThePackDecodesAsSdlImageDecodesIt) {
    SdlImageDecoder decoder;
    int sheets = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(VARNOK_RESOURCES_DIR) / "res")) {
        if (entry.path().extension() != ".png") continue;
        const std::string path = entry.path().string();
        const Image general = decoder.decode(path);
        OpacityMask opacity;
        const Image direct = decoder.decodeWithOpacity(path, opacity);
        ASSERT_EQ(direct.width, general.width) << path;
        ASSERT_EQ(direct.height, general.height) << path;
        EXPECT_TRUE(direct.rgba == general.rgba) << path;
        expectSameMask(opacity, OpacityMask(general), path);
        ++sheets;
    }
    EXPECT_GE(sheets, 10);
}

std::string encodedAs(png_uint_32 format, int width, int height, uint8_t value) {
    png_image header;
    std::memset(&header, 0, sizeof header);
    header.version = PNG_IMAGE_VERSION;
    header.width = static_cast<png_uint_32>(width);
    header.height = static_cast<png_uint_32>(height);
    header.format = format;
    const std::string pixels(PNG_IMAGE_SIZE(header), static_cast<char>(value));
    std::string bytes(PNG_IMAGE_PNG_SIZE_MAX(header), '\0');
    png_alloc_size_t size = bytes.size();
    EXPECT_NE(png_image_write_to_memory(&header, bytes.data(), &size, 0, pixels.data(), 0, nullptr),
              0)
        << header.message;
    bytes.resize(size);
    return bytes;
}

TEST(PngDecodeTest, OtherPicturesAndDamagedOnesGoSdlImagesWay) {
    SdlImageDecoder decoder;
    const std::string dir = scratchDir();
    auto write = [&](const std::string& name, const std::string& bytes) {
        const std::string path = dir + "/" + name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    };
    // No alpha channel: converted, every pixel opaque.
    const std::string rgb = write("rgb.png", encodedAs(PNG_FORMAT_RGB, 70, 3, 40));
    OpacityMask opacity;
    const Image converted = decoder.decodeWithOpacity(rgb, opacity);
    ASSERT_EQ(converted.rgba, decoder.decode(rgb).rgba);
    EXPECT_EQ(converted.rgba[3], 255);
    EXPECT_TRUE(opacity.isOpaque({0, 0, 70, 3}));

    // Cut off inside its pixels, or one byte of its compressed pixels changed (which only
    // the chunk's CRC shows): refused with SDL_image's words, and no half picture.
    std::ifstream fixture(std::filesystem::path(fixturesDir()) / "rotated.png", std::ios::binary);
    const std::string whole((std::istreambuf_iterator<char>(fixture)),
                            std::istreambuf_iterator<char>());
    std::string flipped = whole;
    const size_t pixels = flipped.find("IDAT") + 8;
    ASSERT_LT(pixels, flipped.size() - 12);
    flipped[pixels] = static_cast<char>(flipped[pixels] ^ 0x10);
    for (const std::string& damaged :
         {write("cut.png", whole.substr(0, whole.size() * 2 / 3)), write("flipped.png", flipped)}) {
        std::string general;
        try {
            decoder.decode(damaged);
        } catch (const ResourceError& error) {
            general = error.what();
        }
        ASSERT_NE(general, "") << "SDL_image took " << damaged;
        try {
            decoder.decodeWithOpacity(damaged, opacity);
            ADD_FAILURE() << damaged << " was decoded";
        } catch (const ResourceError& error) {
            EXPECT_EQ(std::string(error.what()), general);
        }
    }
}

}  // namespace
}  // namespace engine::testing
