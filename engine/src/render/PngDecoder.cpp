// libpng's progressive reader over bytes in memory. It is given the whole file at once and
// inflates only until the last row has arrived: what the pixel stream holds after that is
// never inflated, though every chunk's CRC is still checked. libpng reports errors by
// longjmp, so nothing between the jump point and libpng's callbacks holds a destructor:
// what they fill was made by the caller.
#include "render/PngDecoder.h"

#include <png.h>

#include <csetjmp>
#include <cstring>

#include "cache/AssetLimits.h"

namespace engine {

namespace {

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// What the callbacks share, reached through libpng's progressive pointer.
struct Decoding {
    std::jmp_buf jump;
    std::string error;
    Image* image = nullptr;
    OpacityMask* opacity = nullptr;
    bool interlaced = false;
    bool complete = false;  // its end chunk reached, so every row has arrived
};

Decoding& decodingOf(png_structp png) {
    return *static_cast<Decoding*>(png_get_progressive_ptr(png));
}

void onError(png_structp png, png_const_charp message) {
    auto* decoding = static_cast<Decoding*>(png_get_error_ptr(png));
    decoding->error = message;
    std::longjmp(decoding->jump, 1);
}

// libpng's warnings (an unknown chunk, data after the last row) change nothing in the pixels.
void ignoreWarning(png_structp, png_const_charp) {}

// Every kind of PNG to 8-bit RGBA: palettes and grey expanded, tRNS made alpha, 16-bit
// channels cut to their high byte, opaque pictures given an alpha of 255.
void askForRgba8(png_structp png, png_infop info) {
    const int colour = png_get_color_type(png, info);
    png_set_expand(png);
    png_set_strip_16(png);
    if ((colour & PNG_COLOR_MASK_COLOR) == 0) png_set_gray_to_rgb(png);
    if ((colour & PNG_COLOR_MASK_ALPHA) == 0 && !png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
}

void onHeader(png_structp png, png_infop info) {
    Decoding& decoding = decodingOf(png);
    const uint32_t width = png_get_image_width(png, info);
    const uint32_t height = png_get_image_height(png, info);
    decoding.error = AssetLimits::checkPictureSize(width, height);
    if (!decoding.error.empty()) std::longjmp(decoding.jump, 1);
    decoding.interlaced = png_get_interlace_type(png, info) != PNG_INTERLACE_NONE;
    askForRgba8(png, info);
    if (png_get_rowbytes(png, info) != size_t{width} * 4)
        png_error(png, "the picture does not come out as 8-bit RGBA");
    decoding.image->width = static_cast<int>(width);
    decoding.image->height = static_cast<int>(height);
    decoding.image->rgba.assign(size_t{width} * height * 4, 0);
    if (!decoding.interlaced)
        *decoding.opacity = OpacityMask::forRows(static_cast<int>(width), static_cast<int>(height));
}

void onRow(png_structp png, png_bytep row, png_uint_32 y, int) {
    Decoding& decoding = decodingOf(png);
    Image& image = *decoding.image;
    if (y >= static_cast<uint32_t>(image.height)) return;
    uint8_t* into = image.rgba.data() + size_t{y} * image.width * 4;
    png_progressive_combine_row(png, into, row);
    if (!decoding.interlaced) decoding.opacity->markRow(static_cast<int>(y), into);
}

void onEnd(png_structp png, png_infop) { decodingOf(png).complete = true; }

// The whole file through the reader; false with decoding.error set on any fault.
bool run(png_structp png, png_infop info, Decoding& decoding, const uint8_t* bytes, size_t size) {
    if (setjmp(decoding.jump)) return false;
    png_process_data(png, info, const_cast<png_bytep>(bytes), size);
    if (decoding.image->rgba.empty() || !decoding.complete) {
        decoding.error = "the file ends inside the picture";
        return false;
    }
    return true;
}

class Reader {
public:
    explicit Reader(Decoding& decoding) {
        png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, &decoding, onError, ignoreWarning);
        if (png_) info_ = png_create_info_struct(png_);
        if (!info_) return;
        png_set_progressive_read_fn(png_, &decoding, onHeader, onRow, onEnd);
        // Every chunk's CRC is still checked, the compressed pixels' included; the zlib
        // stream's own checksum over the decoded bytes would only catch again what that
        // catches, at a tenth of the decoding time.
        png_set_option(png_, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
    }
    ~Reader() {
        png_destroy_read_struct(png_ ? &png_ : nullptr, info_ ? &info_ : nullptr, nullptr);
    }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    bool read(Decoding& decoding, const uint8_t* bytes, size_t size) {
        if (!info_) {
            decoding.error = "out of memory";
            return false;
        }
        return run(png_, info_, decoding, bytes, size);
    }

private:
    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
};

bool beginsWith(const uint8_t* bytes, size_t size, const char* magic, size_t length) {
    return size >= length && std::memcmp(bytes, magic, length) == 0;
}

}  // namespace

bool PngDecoder::decode(const uint8_t* bytes, size_t size, Image& image, OpacityMask& opacity,
                        std::string& error) {
    image = Image{};
    opacity = OpacityMask{};
    if (size < sizeof kPngSignature || std::memcmp(bytes, kPngSignature, sizeof kPngSignature)) {
        const std::string kind = kindOf(bytes, size);
        error = kind.empty() ? "it is not a PNG" : "it is " + kind + ", not a PNG";
        return false;
    }
    Decoding decoding;
    decoding.image = &image;
    decoding.opacity = &opacity;
    if (Reader(decoding).read(decoding, bytes, size)) {
        if (decoding.interlaced) opacity = OpacityMask(image);
        return true;
    }
    error = decoding.error;
    image = Image{};
    opacity = OpacityMask{};
    return false;
}

std::string PngDecoder::kindOf(const uint8_t* bytes, size_t size) {
    struct Kind {
        const char* magic;
        size_t length;
        const char* name;
    };
    static constexpr Kind kKinds[] = {{"\xFF\xD8\xFF", 3, "a JPEG"},
                                      {"BM", 2, "a BMP"},
                                      {"GIF8", 4, "a GIF"},
                                      {"II*\0", 4, "a TIFF"},
                                      {"MM\0*", 4, "a TIFF"},
                                      {"qoif", 4, "a QOI"},
                                      {"RIFF", 4, "a RIFF file"},
                                      {"\0\0\0\x0C"
                                       "jP",
                                       6, "a JPEG 2000"}};
    for (const Kind& kind : kKinds)
        if (beginsWith(bytes, size, kind.magic, kind.length)) return kind.name;
    return {};
}

}  // namespace engine
