// Small files that would cost gigabytes or minutes if believed: a picture of another kind
// claiming a huge size, and a PNG whose pixel stream goes on far past its last row. Each is
// judged in a child process held to a few seconds of processor time, so a decoder that
// allocates the claimed size or inflates the whole stream is caught, not just slow.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "BackendFixture.h"
#include "ResidentPeak.h"
#include "backend/sdl/SdlImageDecoder.h"
#include "engine/base/ResourceError.h"

namespace engine::testing {
namespace {

constexpr int kSide = 16;

void putBigEndian32(std::string& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>(value >> shift);
}

void putChunk(std::string& png, const char* type, const std::string& data) {
    putBigEndian32(png, static_cast<uint32_t>(data.size()));
    const std::string typed = std::string(type, 4) + data;
    png += typed;
    putBigEndian32(png, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(typed.data()),
                                                    static_cast<uInt>(typed.size()))));
}

// Deflates `bytes` into `stream`, ending byte-aligned with no reference to what came before,
// so that the output may be repeated.
void deflateFlushed(z_stream& zip, const std::string& bytes, std::string& stream) {
    zip.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    zip.avail_in = static_cast<uInt>(bytes.size());
    char buffer[1 << 16];
    do {
        zip.next_out = reinterpret_cast<Bytef*>(buffer);
        zip.avail_out = sizeof buffer;
        deflate(&zip, Z_FULL_FLUSH);
        stream.append(buffer, sizeof buffer - zip.avail_out);
    } while (zip.avail_out == 0);
}

// A 16x16 RGBA PNG, its rows whole, whose pixel stream then goes on with `extraMiB` MiB of
// zeros and a last block that no inflater takes: only a reader that stops at the last row
// never sees either.
std::string pngWithLongStream(int extraMiB) {
    z_stream zip{};
    deflateInit(&zip, 6);
    std::string rows;
    for (int y = 0; y < kSide; ++y) rows += '\0' + std::string(kSide * 4, static_cast<char>(0x7f));
    std::string stream;
    deflateFlushed(zip, rows, stream);
    std::string zeros;
    deflateFlushed(zip, std::string(size_t{1} << 20, '\0'), zeros);
    deflateEnd(&zip);
    for (int i = 0; i < extraMiB; ++i) stream += zeros;
    stream += "\xff\xff\xff\xff";  // block type 3: none

    std::string png = "\x89PNG\r\n\x1a\n";
    std::string header;
    putBigEndian32(header, kSide);
    putBigEndian32(header, kSide);
    header += std::string("\x08\x06\x00\x00\x00", 5);  // 8-bit RGBA, not interlaced
    putChunk(png, "IHDR", header);
    for (size_t at = 0; at < stream.size(); at += 1 << 20)
        putChunk(png, "IDAT", stream.substr(at, 1 << 20));
    putChunk(png, "IEND", "");
    return png;
}

// The 54-byte header of a 24-bit BMP that claims `width` x `height` and holds no pixel.
std::string bmpClaiming(uint32_t width, uint32_t height) {
    auto little32 = [](uint32_t v) {
        return std::string{static_cast<char>(v), static_cast<char>(v >> 8),
                           static_cast<char>(v >> 16), static_cast<char>(v >> 24)};
    };
    return "BM" + little32(54) + little32(0) + little32(54) + little32(40) + little32(width) +
           little32(height) + std::string("\x01\x00\x18\x00", 4) + little32(0) + little32(0) +
           little32(2835) + little32(2835) + little32(0) + little32(0);
}

std::string fixture(const std::string& name) {
    std::ifstream in(std::filesystem::path(fixturesDir()) / name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

struct Bomb {
    const char* name;
    std::string (*bytes)();
    const char* refused;  // empty: decoded
};

void PrintTo(const Bomb& c, std::ostream* out) { *out << c.name; }

// Decodes `path` and exits 0 when the outcome is the expected one within the memory bound;
// otherwise says what happened and exits 1.
[[noreturn]] void judgeInChild(const std::string& path, const Bomb& bomb) {
    // A decoder that does the work the file asks for runs out of this long before it ends.
    const rlimit cpu{3, 3};
    setrlimit(RLIMIT_CPU, &cpu);
    const varnok_test::ResidentPeak peak;
    std::string outcome;
    try {
        const Image image = SdlImageDecoder().decode(path);
        if (image.width != kSide || image.height != kSide || image.rgba[3] != 0x7f)
            outcome = "decoded wrongly";
    } catch (const ResourceError& error) {
        outcome = error.what();
    }
    const bool asExpected =
        *bomb.refused == '\0' ? outcome.empty() : outcome.find(bomb.refused) != std::string::npos;
    const size_t grown = peak.grownBytes();
    if (asExpected && grown < (size_t{64} << 20)) std::_Exit(0);
    std::fprintf(stderr, "outcome \"%s\", resident memory grew by %zu MB\n", outcome.c_str(),
                 grown >> 20);
    std::_Exit(1);
}

class PictureBombTest : public ::testing::TestWithParam<Bomb> {};

TEST_P(PictureBombTest, IsJudgedWithoutDoingWhatItAsks) {
    const Bomb& bomb = GetParam();
    const std::string path = scratchDir() + "/bomb.png";
    std::ofstream(path, std::ios::binary) << bomb.bytes();
    EXPECT_EXIT(judgeInChild(path, bomb), ::testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(
    Bombs, PictureBombTest,
    ::testing::Values(
        // 159 bytes: a JPEG's header claiming 30000x30000, then almost nothing.
        Bomb{"JpegClaims30000Square", [] { return fixture("claims-30000-square.jpg"); },
             "it is a JPEG, not a PNG"},
        Bomb{"BmpClaims20000Square", [] { return bmpClaiming(20000, 20000); },
             "it is a BMP, not a PNG"},
        // 8 MB: 8 GiB of zeros after the last row.
        Bomb{"PngStreamGoesOnForGigabytes", [] { return pngWithLongStream(8192); }, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine::testing
