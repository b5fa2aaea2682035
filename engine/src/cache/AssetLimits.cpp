// Limits on pictures and sheet lists.
#include "cache/AssetLimits.h"

#include <cstring>

namespace engine {

namespace {

// Judges sizes against fixed limits and answers in text, where empty means accepted.
// checkPngHeader reads width and height straight from the header bytes and hands them to
// checkPictureSize, so both routes share one rule.
constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr size_t kPngHeaderBytes = 24;  // signature, IHDR length and tag, width, height

// Each byte is widened before the shift; a byte of 0x80 or more shifted by 24 as an int would run
// into the sign bit.
uint32_t bigEndian32(const uint8_t* p) {
    return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | uint32_t{p[3]};
}

}  // namespace

std::string AssetLimits::checkPictureSize(long long width, long long height) {
    if (width <= 0 || height <= 0) return "the picture is empty";
    if (width > kMaxTextureSide || height > kMaxTextureSide)
        return "the picture is " + std::to_string(width) + "x" + std::to_string(height) +
               ", larger than the " + std::to_string(kMaxTextureSide) + "x" +
               std::to_string(kMaxTextureSide) + " a texture may be";
    return {};
}

std::string AssetLimits::checkPngHeader(const uint8_t* bytes, size_t size) {
    // Bytes without the full signature count as another format and pass.
    if (size < sizeof kPngSignature || std::memcmp(bytes, kPngSignature, sizeof kPngSignature) != 0)
        return {};
    // The size test comes first, so the reads up to byte 23 stay inside the buffer.
    if (size < kPngHeaderBytes || std::memcmp(bytes + 12, "IHDR", 4) != 0)
        return "the PNG header is cut short";
    return checkPictureSize(bigEndian32(bytes + 16), bigEndian32(bytes + 20));
}

std::string AssetLimits::checkFrameCount(size_t frames) {
    if (frames <= kMaxFramesPerSheet) return {};
    return "the list has more than " + std::to_string(kMaxFramesPerSheet) + " frames";
}

std::string AssetLimits::checkListSize(size_t bytes) {
    if (bytes <= kMaxListBytes) return {};
    return "the list is " + std::to_string(bytes) + " bytes, more than the " +
           std::to_string(kMaxListBytes) + " a sheet list may have";
}

}  // namespace engine
