// The largest assets the engine takes. A hostile or broken pack could otherwise make it
// allocate gigabytes before anything is drawn. Each check takes only the numbers it judges
// and returns what is wrong, or an empty text when the asset is within limits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

class AssetLimits {
public:
    // The largest texture side that every phone GPU we target takes.
    static constexpr int kMaxTextureSide = 4096;
    // Our biggest sheet has a few hundred frames.
    static constexpr size_t kMaxFramesPerSheet = 4096;
    static constexpr size_t kMaxListBytes = size_t{4} << 20;
    // Bytes of each kind of file, judged as it is read: tens of times our largest picture
    // (1.6 MB), font (40 KB) and sound (0.6 MB), yet read whole in a moment.
    static constexpr size_t kMaxPictureBytes = size_t{64} << 20;
    static constexpr size_t kMaxFontBytes = size_t{16} << 20;
    static constexpr size_t kMaxSoundBytes = size_t{32} << 20;

    static std::string checkPictureSize(long long width, long long height);
    // Judges a PNG by its header, before any pixel is decoded; other formats pass here and
    // are judged by checkPictureSize once decoded.
    static std::string checkPngHeader(const uint8_t* bytes, size_t size);
    static std::string checkFrameCount(size_t frames);
    static std::string checkListSize(size_t bytes);
};

}  // namespace engine
