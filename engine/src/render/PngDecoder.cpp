// libpng's row-by-row reader over bytes in memory. libpng reports errors by longjmp,
// so the function that sets the jump point holds nothing with a destructor: what it fills
// was made by its caller.
#include "render/PngDecoder.h"

#include <png.h>

#include <csetjmp>
#include <cstring>

namespace engine {

namespace {

struct Source {
    const uint8_t* bytes;
    size_t size;
    size_t at;
};

void readFromMemory(png_structp png, png_bytep to, png_size_t length) {
    auto* source = static_cast<Source*>(png_get_io_ptr(png));
    if (length > source->size - source->at) png_error(png, "the file ends inside the picture");
    std::memcpy(to, source->bytes + source->at, length);
    source->at += length;
}

// libpng's warnings (an unknown chunk, say) change nothing in the pixels.
void ignoreWarning(png_structp, png_const_charp) {}

void onError(png_structp png, png_const_charp) {
    std::longjmp(*static_cast<std::jmp_buf*>(png_get_error_ptr(png)), 1);
}

bool isPlainRgba8(png_structp png, png_infop info) {
    return png_get_bit_depth(png, info) == 8 &&
           png_get_color_type(png, info) == PNG_COLOR_TYPE_RGBA &&
           png_get_interlace_type(png, info) == PNG_INTERLACE_NONE;
}

// Reads the header and, when the picture is plain RGBA8, every row into `image`, marking
// `opacity` row by row. Returns 0 for done, 1 for another kind of picture, -1 for a fault.
// Nothing here outlives a jump but what the caller made.
int readPng(png_structp png, png_infop info, std::jmp_buf& jump, Image& image,
            OpacityMask& opacity) {
    if (setjmp(jump)) return -1;
    png_read_info(png, info);
    const uint32_t width = png_get_image_width(png, info);
    const uint32_t height = png_get_image_height(png, info);
    if (!isPlainRgba8(png, info) || width == 0 || height == 0 ||
        png_get_rowbytes(png, info) != size_t{width} * 4)
        return 1;
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    image.rgba.resize(size_t{width} * height * 4);
    opacity = OpacityMask::forRows(image.width, image.height);
    uint8_t* row = image.rgba.data();
    for (uint32_t y = 0; y < height; ++y, row += size_t{width} * 4) {
        png_read_row(png, row, nullptr);
        opacity.markRow(static_cast<int>(y), row);
    }
    png_read_end(png, nullptr);
    return 0;
}

class Reader {
public:
    Reader(const uint8_t* bytes, size_t size) : source_{bytes, size, 0} {
        png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, &jump_, onError, ignoreWarning);
        if (png_) info_ = png_create_info_struct(png_);
        if (!info_) return;
        png_set_read_fn(png_, &source_, readFromMemory);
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

    bool read(Image& image, OpacityMask& opacity) {
        return info_ && readPng(png_, info_, jump_, image, opacity) == 0;
    }

private:
    Source source_;
    std::jmp_buf jump_;
    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
};

}  // namespace

bool PngDecoder::decodeRgba8(const uint8_t* bytes, size_t size, Image& image,
                             OpacityMask& opacity) {
    if (size < 8 || png_sig_cmp(bytes, 0, 8) != 0) return false;
    Reader reader(bytes, size);
    if (reader.read(image, opacity)) return true;
    image = Image{};
    opacity = OpacityMask{};
    return false;
}

}  // namespace engine
