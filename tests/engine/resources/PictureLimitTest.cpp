// Pictures larger than a phone's GPU takes as a texture are refused by name, by their
// header before a pixel is decoded where the header says so, and a picture the writer
// cannot write leaves the earlier one whole.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "BackendFixture.h"
#include "FileSizeLimit.h"
#include "backend/sdl/SdlImageDecoder.h"
#include "cache/AssetLimits.h"
#include "engine/base/ResourceError.h"
#include "render/PngEncoder.h"

namespace engine::testing {
namespace {

std::string png(int width, int height) {
    Image image{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4, 0x80),
                ""};
    std::string bytes;
    std::string error;
    EXPECT_TRUE(PngEncoder::encode(image, bytes, error)) << error;
    return bytes;
}

// A PNG header that claims any size, followed by nothing a decoder could use.
std::string claimedPng(uint32_t width, uint32_t height) {
    // A PNG starts with an 8-byte signature, then 4 bytes of length and 4 of chunk type, so the
    // width is at byte 16 and the height at byte 20. Cutting at 24 keeps just that much.
    std::string bytes = png(1, 1).substr(0, 24);
    for (int i = 0; i < 4; ++i) {
        // PNG stores numbers with the highest byte first. For 16000, which is 0x3E80, the four
        // bytes are 00, 00, 3E and 80.
        bytes[16 + i] = static_cast<char>(width >> (24 - 8 * i));
        bytes[20 + i] = static_cast<char>(height >> (24 - 8 * i));
    }
    return bytes + std::string(64, '\0');
}

struct Picture {
    const char* name;
    std::string bytes;
    const char* refused;  // empty: decoded
};

void PrintTo(const Picture& c, std::ostream* out) { *out << c.name; }

class PictureLimitTest : public ::testing::TestWithParam<Picture> {};

TEST_P(PictureLimitTest, IsRefusedByNameOrDecoded) {
    const Picture& c = GetParam();
    const std::string path = scratchDir() + "/picture.png";
    // The unnamed stream is closed at the end of this statement, so the bytes are in the file
    // before the decoder opens it.
    std::ofstream(path, std::ios::binary) << c.bytes;
    SdlImageDecoder decoder;
    try {
        const Image image = decoder.decode(path);
        EXPECT_STREQ(c.refused, "") << "decoded " << image.width << "x" << image.height;
    } catch (const ResourceError& error) {
        // This must stop the test: searching for an empty text always succeeds, so a picture that
        // should have been decoded would otherwise pass the last check.
        ASSERT_STRNE(c.refused, "") << error.what();
        EXPECT_EQ(error.resource(), path);
        EXPECT_NE(std::string(error.what()).find(c.refused), std::string::npos) << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, PictureLimitTest,
    ::testing::Values(
        Picture{"Claims16000Square", claimedPng(16000, 16000),
                "16000x16000, larger than the 4096x4096"},
        Picture{"ClaimsFourBillionWide", claimedPng(0xFFFFFFFFu, 1), "4294967295x1, larger"},
        Picture{"ClaimsNothing", claimedPng(0, 0), "the picture is empty"},
        Picture{"OnePixelTooWide", png(AssetLimits::kMaxTextureSide + 1, 1), "4097x1, larger"},
        Picture{"AsWideAsATextureGoes", png(AssetLimits::kMaxTextureSide, 1), ""},
        Picture{"HeaderCutShort", png(1, 1).substr(0, 20), "cut short"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PictureWriteTest, AFullDiskKeepsTheEarlierPictureAndLeavesNoTemporaryFile) {
    const std::string dir = scratchDir();
    const std::string path = dir + "/shot.png";
    SdlImageDecoder decoder;
    const Image image{64, 64, std::vector<uint8_t>(64 * 64 * 4, 0x40), ""};
    ASSERT_TRUE(decoder.savePng(image, path));
    {
        // The emulator the arm64 suites run under does not honour a thread's mask for the
        // signal a write past the limit raises, so there it is ignored for this write; on a
        // real processor the writer holds it back itself, and this test shows that it does.
#ifdef VARNOK_TESTS_UNDER_EMULATOR
        constexpr bool emulated = true;
#else
        constexpr bool emulated = false;
#endif
        struct sigaction ignore = {};
        struct sigaction before = {};
        ignore.sa_handler = SIG_IGN;
        if (emulated) ::sigaction(SIGXFSZ, &ignore, &before);
        const varnok_test::FileSizeLimit fullDisk(64);
        ASSERT_TRUE(fullDisk.active());
        EXPECT_FALSE(
            decoder.savePng(Image{64, 64, std::vector<uint8_t>(64 * 64 * 4, 0x10), ""}, path));
        if (emulated) ::sigaction(SIGXFSZ, &before, nullptr);
    }
    EXPECT_EQ(decoder.decode(path).rgba, image.rgba) << "the earlier picture is whole";
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

}  // namespace
}  // namespace engine::testing
