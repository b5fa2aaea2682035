// Every picture is read by one decoder, its opacity learnt row by row. Its pixels must be
// the ones libpng's own whole-picture reader gives for every kind of PNG, its mask the one
// the finished picture gives, and a damaged file must be refused by name with no half
// picture.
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

// Decodes PNG files with the SDL backend's decoder and checks the pixels against a second read of
// the same bytes by libpng's simplified API, and the opacity mask against one built from the
// finished image. The same comparison runs over the pack's own sheets and over small pictures
// encoded here in several colour formats and interlaced. Damaged files must end in a ResourceError
// with the path and the reason, and must leave the mask empty.
void expectSameMask(const OpacityMask& got, const OpacityMask& wanted, const std::string& name) {
    // The sizes must agree before the rows are walked, because the loop takes its bounds from the
    // wanted mask alone. A failed ASSERT leaves only this helper; the calling test goes on.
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

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string and no error.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// libpng's simplified reader: another path through the library, to RGBA8.
std::vector<uint8_t> simpleRead(const std::string& bytes) {
    png_image header;
    std::memset(&header, 0, sizeof header);
    // libpng refuses the struct unless its version is set, and expects the remaining fields to
    // start as zero.
    header.version = PNG_IMAGE_VERSION;
    EXPECT_NE(png_image_begin_read_from_memory(&header, bytes.data(), bytes.size()), 0)
        << header.message;
    // Set once the header is known, this makes libpng convert whatever the file holds to RGBA.
    // PNG_IMAGE_SIZE depends on it, so the buffer can only be sized afterwards: width times height
    // times 4 bytes.
    header.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(header));
    // A row stride of 0 means rows packed without gaps, which lets the caller compare the whole
    // buffer with the decoder's pixels. This call also frees what the first one set up.
    EXPECT_NE(png_image_finish_read(&header, nullptr, pixels.data(), 0, nullptr), 0)
        << header.message;
    return pixels;
}

void expectDecodedAsLibpngReadsIt(SdlImageDecoder& decoder, const std::string& path) {
    OpacityMask opacity;
    const Image image = decoder.decodeWithOpacity(path, opacity);
    EXPECT_EQ(image.source, path);
    // Comparing inside EXPECT_TRUE makes a mismatch print the path, where EXPECT_EQ would print
    // bytes of both pictures.
    EXPECT_TRUE(image.rgba == simpleRead(readAll(path))) << path;
    expectSameMask(opacity, OpacityMask(image), path);
}

TEST(PngDecodeTest, EverySheetOfThePackDecodesAsLibpngsWholePictureReaderDecodesIt) {
    // One decoder reads the sheets in turn, so anything it wrongly kept from one picture would
    // show as a difference in the next.
    SdlImageDecoder decoder;
    int sheets = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(VARNOK_RESOURCES_DIR) / "res")) {
        if (entry.path().extension() != ".png") continue;
        expectDecodedAsLibpngReadsIt(decoder, entry.path().string());
        ++sheets;
    }
    // With no PNG in the directory the loop would check nothing and still pass; the lower bound
    // rules that out.
    EXPECT_GE(sheets, 10);
}

// A picture of `format` (or, with `interlaced`, RGBA through the row writer, Adam7) whose
// pixels run through every value, transparent, half and opaque alike.
std::string encoded(png_uint_32 format, bool interlaced, int width, int height) {
    png_image header;
    std::memset(&header, 0, sizeof header);
    header.version = PNG_IMAGE_VERSION;
    header.width = static_cast<png_uint_32>(width);
    header.height = static_cast<png_uint_32>(height);
    header.format = format;
    std::string pixels(PNG_IMAGE_SIZE(header), '\0');
    // Since 7 shares no factor with 256, the bytes repeat only after 256 steps: 0, 7, 14 and so on
    // to 252, then 3. In a colour-mapped format they are palette indices, not colours.
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<char>(i * 7 % 256);
    // A palette of 256 RGBA entries, whose alpha varies as well: entry 0 has alpha 3 * 13 = 39 and
    // entry 1 has 7 * 13 = 91. libpng reads it only for a colour-mapped format. With all 256
    // entries present, any index byte is valid.
    std::vector<uint8_t> colours(256 * 4);
    for (size_t i = 0; i < colours.size(); ++i) colours[i] = static_cast<uint8_t>(i * 13 % 256);
    if (format & PNG_FORMAT_FLAG_COLORMAP) header.colormap_entries = 256;
    std::string bytes;
    if (!interlaced) {
        // The buffer starts at libpng's upper bound for the encoded size. The write puts the true
        // length into `size`, and the string is then cut to it, so no padding follows the end
        // chunk.
        bytes.resize(PNG_IMAGE_PNG_SIZE_MAX(header));
        png_alloc_size_t size = bytes.size();
        EXPECT_NE(png_image_write_to_memory(&header, bytes.data(), &size, 0, pixels.data(), 0,
                                            colours.data()),
                  0)
            << header.message;
        bytes.resize(size);
        return bytes;
    }
    // The simplified writer cannot interlace, so this branch uses the lower-level API, which takes
    // the header and rows separately.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng hands over the encoded data in pieces. The callback finds `bytes` again through the
    // I/O pointer, so the string must outlive the writer.
    png_set_write_fn(
        png, &bytes,
        [](png_structp p, png_bytep data, size_t length) {
            static_cast<std::string*>(png_get_io_ptr(p))
                ->append(reinterpret_cast<char*>(data), length);
        },
        nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_ADAM7, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // Adam7 passes over the picture several times, so png_write_image needs all the row pointers
    // at once. They point into `pixels`, and their step of 4 bytes per pixel is right only for
    // RGBA, the one format asked for with `interlaced`.
    std::vector<png_bytep> rows(static_cast<size_t>(height));
    for (int y = 0; y < height; ++y)
        rows[static_cast<size_t>(y)] = reinterpret_cast<png_bytep>(&pixels[size_t(y) * width * 4]);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

TEST(PngDecodeTest, EveryKindOfPngComesOutAsLibpngsWholePictureReaderGivesIt) {
    struct Kind {
        const char* name;
        png_uint_32 format;
        bool interlaced;
    };
    const Kind kinds[] = {{"rgba", PNG_FORMAT_RGBA, false},
                          {"rgb", PNG_FORMAT_RGB, false},
                          {"grey", PNG_FORMAT_GRAY, false},
                          {"grey-alpha", PNG_FORMAT_GA, false},
                          {"palette", PNG_FORMAT_RGBA_COLORMAP, false},
                          {"interlaced", PNG_FORMAT_RGBA, true}};
    SdlImageDecoder decoder;
    for (const Kind& kind : kinds) {
        // The narrow sizes matter for interlacing: in a picture one pixel wide, the Adam7 passes
        // that start at a later column are empty, and in one a single row high so are those that
        // start at a later row.
        for (const auto& [width, height] : {std::pair{70, 3}, std::pair{1, 9}, std::pair{13, 1}}) {
            const std::string path = scratchDir() + "/" + kind.name + ".png";
            // The stream is a temporary, so the file is flushed and closed at the end of this
            // statement, before the decoder opens it.
            std::ofstream(path, std::ios::binary)
                << encoded(kind.format, kind.interlaced, width, height);
            SCOPED_TRACE(std::string(kind.name) + " " + std::to_string(width) + "x" +
                         std::to_string(height));
            expectDecodedAsLibpngReadsIt(decoder, path);
        }
    }
}

TEST(PngDecodeTest, ADamagedPictureIsRefusedByNameWithNoHalfPicture) {
    const std::string whole = readAll(std::filesystem::path(fixturesDir()) / "rotated.png");
    std::string flipped = whole;
    // Eight bytes from the start of the chunk's name: four for the name itself, then four into the
    // compressed data, past the two-byte zlib header. The check after it keeps the change in front
    // of the end chunk.
    const size_t pixels = flipped.find("IDAT") + 8;
    ASSERT_LT(pixels, flipped.size() - 12);
    flipped[pixels] = static_cast<char>(flipped[pixels] ^ 0x10);
    // The end chunk is 12 bytes long: a length of zero, its name and its CRC, four bytes each. All
    // the pixels are still there, so a decoder that stopped after the last row would miss the cut.
    std::string noEnd = whole.substr(0, whole.size() - 12);
    const struct {
        const char* name;
        std::string bytes;
        const char* reason;
    } cases[] = {{"cut inside its pixels", whole.substr(0, whole.size() * 2 / 3), "ends inside"},
                 {"one compressed byte changed (only its CRC shows it)", flipped, "CRC"},
                 {"no end chunk", noEnd, "ends inside"},
                 {"a text file", "just some words, not a picture", "it is not a PNG"}};
    SdlImageDecoder decoder;
    for (const auto& c : cases) {
        const std::string path = scratchDir() + "/damaged.png";
        std::ofstream(path, std::ios::binary) << c.bytes;
        OpacityMask opacity;
        try {
            decoder.decodeWithOpacity(path, opacity);
            ADD_FAILURE() << c.name << ": decoded";
        } catch (const ResourceError& error) {
            EXPECT_EQ(error.resource(), path) << c.name;
            EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos)
                << c.name << ": " << error.what();
        }
        // The mask grows while rows arrive, so a fault found late could leave it partly filled;
        // the caller must get an empty one.
        EXPECT_TRUE(opacity.isEmpty()) << c.name;
    }
}

}  // namespace
}  // namespace engine::testing
