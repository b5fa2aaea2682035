// PNG size from the IHDR chunk: 8 bytes of signature, 8 of chunk header, then width and
// height as big-endian 32-bit numbers.
#include "FabricatingDecoder.h"

#include <array>
#include <cstring>
#include <fstream>

#include "engine/base/ResourceError.h"

namespace varnok_test {

using namespace engine;

namespace {

// Handles just the first 24 bytes of a PNG, enough for its signature and size. decode takes the
// size from there and returns zeroed pixels, four bytes each; writePng lays out the same bytes, so
// decode can read its files back.
constexpr std::array<unsigned char, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

uint32_t bigEndian(const unsigned char* p) {
    // Widened before shifting, since a byte of 0x80 or more shifted by 24 would not fit a signed
    // int. Bytes 0, 0, 1, 64 give 256 + 64 = 320.
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

}  // namespace

Image FabricatingDecoder::decode(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ResourceError(path, "FabricatingDecoder", "no such file");
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    // A file shorter than the header is refused like one with a wrong signature.
    if (in.gcount() != sizeof header ||
        std::memcmp(header, kSignature.data(), kSignature.size()) != 0)
        throw ResourceError(path, "FabricatingDecoder", "not a PNG file");
    const int width = static_cast<int>(bigEndian(header + 16));
    const int height = static_cast<int>(bigEndian(header + 20));
    return Image{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4, 0),
                 path};
}

bool FabricatingDecoder::writePng(const Image& image, const std::string& path, std::string& error) {
    std::ofstream out(path, std::ios::binary);
    if (!out) {
        error = "cannot open the file";
        return false;
    }
    unsigned char header[24] = {};
    std::memcpy(header, kSignature.data(), kSignature.size());
    const uint32_t size[2] = {static_cast<uint32_t>(image.width),
                              static_cast<uint32_t>(image.height)};
    // The reverse of bigEndian: a width of 320 puts 1 in header[18] and 64 in header[19].
    for (int i = 0; i < 2; ++i)
        for (int b = 0; b < 4; ++b)
            header[16 + i * 4 + b] = static_cast<unsigned char>(size[i] >> (24 - 8 * b));
    out.write(reinterpret_cast<const char*>(header), sizeof header);
    // Recorded once the file has opened, even if the write fails.
    saved_.push_back(path);
    if (!out) error = "cannot write the file";
    return static_cast<bool>(out);
}

}  // namespace varnok_test
