// A walk over the frames of an MPEG audio stream: every frame header names its own length,
// so a file cut short ends inside a frame, and anything else (a font, a program) has no
// frame header where the first one must be.
#include "audio/SoundFileCheck.h"

#include <cstdint>
#include <optional>

namespace engine {

namespace {

constexpr size_t kId3v2HeaderSize = 10;
constexpr size_t kId3v1Size = 128;

struct FrameHeader {
    size_t length = 0;
    size_t sideInfoSize = 0;  // where a Xing/Info header would start, after the 4 header bytes
};

uint8_t at(std::string_view bytes, size_t i) { return static_cast<uint8_t>(bytes[i]); }

// Kilobits per second by [MPEG-1?][layer 1..3][index 1..14].
int bitrate(bool mpeg1, int layer, int index) {
    static constexpr int kMpeg1[3][15] = {
        {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
        {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
        {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}};
    static constexpr int kMpeg2[2][15] = {
        {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
        {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}};
    return mpeg1 ? kMpeg1[layer - 1][index] : kMpeg2[layer == 1 ? 0 : 1][index];
}

std::optional<FrameHeader> readFrameHeader(std::string_view bytes, size_t pos) {
    if (bytes.size() - pos < 4) return std::nullopt;
    const uint8_t b1 = at(bytes, pos + 1);
    const uint8_t b2 = at(bytes, pos + 2);
    const uint8_t b3 = at(bytes, pos + 3);
    if (at(bytes, pos) != 0xFF || (b1 & 0xE0) != 0xE0) return std::nullopt;
    const int version = (b1 >> 3) & 3;  // 0: MPEG-2.5, 1: reserved, 2: MPEG-2, 3: MPEG-1
    const int layer = 4 - ((b1 >> 1) & 3);
    const int bitrateIndex = b2 >> 4;
    const int rateIndex = (b2 >> 2) & 3;
    // Free-format streams (index 0) do not say their frame length; the game has none.
    if (version == 1 || layer == 4 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3)
        return std::nullopt;
    static constexpr int kRates[3] = {44100, 48000, 32000};
    const bool mpeg1 = version == 3;
    const int rate = kRates[rateIndex] / (mpeg1 ? 1 : version == 2 ? 2 : 4);
    const int bits = bitrate(mpeg1, layer, bitrateIndex) * 1000;
    const int padding = (b2 >> 1) & 1;
    FrameHeader header;
    if (layer == 1)
        header.length = static_cast<size_t>((12 * bits / rate + padding) * 4);
    else
        header.length =
            static_cast<size_t>(((layer == 3 && !mpeg1) ? 72 : 144) * bits / rate + padding);
    const bool mono = (b3 >> 6) == 3;
    header.sideInfoSize = mpeg1 ? (mono ? 17 : 32) : (mono ? 9 : 17);
    return header;
}

// The byte count that a LAME/Xing "Info" or "Xing" header in the first frame gives for
// the whole stream, when it gives one.
std::optional<size_t> statedStreamBytes(std::string_view frame, const FrameHeader& header) {
    const size_t tag = 4 + header.sideInfoSize;
    if (frame.size() < tag + 8) return std::nullopt;
    const std::string_view name = frame.substr(tag, 4);
    if (name != "Xing" && name != "Info") return std::nullopt;
    auto word = [&](size_t i) {
        return (size_t{at(frame, i)} << 24) | (size_t{at(frame, i + 1)} << 16) |
               (size_t{at(frame, i + 2)} << 8) | size_t{at(frame, i + 3)};
    };
    const size_t flags = word(tag + 4);
    size_t field = tag + 8;
    if (flags & 1) field += 4;  // the frame count comes first
    if (!(flags & 2) || frame.size() < field + 4) return std::nullopt;
    return word(field);
}

// Where the audio starts: after an ID3v2 tag, if there is one. Npos when the tag runs past
// the end of the file.
size_t audioStart(std::string_view bytes) {
    if (bytes.size() < kId3v2HeaderSize || bytes.substr(0, 3) != "ID3") return 0;
    size_t size = 0;
    for (size_t i = 6; i < 10; ++i) size = (size << 7) | (at(bytes, i) & 0x7F);
    const bool footer = at(bytes, 5) & 0x10;
    const size_t end = kId3v2HeaderSize + size + (footer ? kId3v2HeaderSize : 0);
    return end > bytes.size() ? std::string_view::npos : end;
}

}  // namespace

std::string SoundFileCheck::mp3Problem(std::string_view bytes) {
    if (bytes.empty()) return "is empty";
    const size_t start = audioStart(bytes);
    if (start == std::string_view::npos) return "is cut short inside its ID3 tag";
    std::optional<size_t> stated;
    size_t frames = 0;
    size_t pos = start;
    while (pos < bytes.size()) {
        if (bytes.size() - pos == kId3v1Size && bytes.substr(pos, 3) == "TAG") break;
        const std::optional<FrameHeader> header = readFrameHeader(bytes, pos);
        if (!header) {
            if (frames == 0)
                return "is not an MP3 stream (no MPEG audio frame at byte " + std::to_string(pos) +
                       ")";
            return "has damaged data at byte " + std::to_string(pos) +
                   " (no frame header after frame " + std::to_string(frames) + ")";
        }
        if (header->length > bytes.size() - pos)
            return "is cut short: its last frame needs " +
                   std::to_string(pos + header->length - bytes.size()) + " more bytes";
        if (frames == 0) stated = statedStreamBytes(bytes.substr(pos, header->length), *header);
        pos += header->length;
        ++frames;
    }
    if (frames == 0) return "holds no MPEG audio frame";
    // Measured against the whole file: encoders differ on whether the count takes in a tag.
    if (stated && bytes.size() < *stated)
        return "is cut short: its header says " + std::to_string(*stated) +
               " bytes, the file holds " + std::to_string(bytes.size());
    return {};
}

}  // namespace engine
