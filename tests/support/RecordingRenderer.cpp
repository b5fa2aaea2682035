// Recording renderer: every texture is a FakeTexture, every capture a blank picture.
#include "RecordingRenderer.h"

#include <fstream>

#include "FakeFont.h"
#include "FakeTexture.h"
#include "engine/base/ResourceError.h"

namespace varnok_test {

using namespace engine;

// Only the call list restarts with a frame; the counters run on for the renderer's whole life.
void RecordingRenderer::beginFrame(Color3B) {
    calls_.clear();
    ++framesBegun_;
}

void RecordingRenderer::drawQuad(Texture& texture, const Quad& quad, Color3B tint,
                                 uint8_t opacity) {
    calls_.push_back(DrawCall{DrawCall::Kind::Quad, texture.name(), quad, {}, tint, opacity});
}

void RecordingRenderer::fillRect(const Rect& r, Color3B color, uint8_t opacity) {
    calls_.push_back(DrawCall{DrawCall::Kind::Fill, {}, {}, r, color, opacity});
}

RefPtr<Texture> RecordingRenderer::createTexture(const Image& image) {
    return makeRef<FakeTexture>(image.width, image.height, image.source);
}

// The size comes from the font and is cut to whole pixels: with FakeFont at size 15, "hello"
// measures 37.5 by 15 and becomes 37 by 15. The text goes into the name, so quadTextures() shows
// what was written.
RefPtr<Texture> RecordingRenderer::renderText(Font& font, const std::string& utf8, Color3B) {
    ++textsRendered_;
    const Size size = font.measure(utf8);
    return makeRef<FakeTexture>(static_cast<int>(size.width), static_cast<int>(size.height),
                                "text \"" + utf8 + "\"");
}

RefPtr<Font> RecordingRenderer::loadFont(const std::string& path, float size) {
    // Opening the file only proves that it exists; its contents are not read, so any file passes
    // as a font.
    if (!std::ifstream(path)) throw ResourceError(path, "RecordingRenderer", "no such font file");
    return makeRef<FakeFont>(path, size);
}

// Keeps just the size for endCapture. Quads and fills drawn during a capture join the same list as
// the frame's.
void RecordingRenderer::beginCapture(int width, int height, Color3B) {
    captureWidth_ = width;
    captureHeight_ = height;
}

Image RecordingRenderer::endCapture() {
    // Widened before multiplying, so a large capture cannot overflow int. All bytes are zero,
    // which is transparent black.
    const size_t bytes =
        static_cast<size_t>(captureWidth_) * static_cast<size_t>(captureHeight_) * 4;
    return Image{captureWidth_, captureHeight_, std::vector<uint8_t>(bytes, 0), "capture"};
}

Image RecordingRenderer::readFrame() {
    const int w = static_cast<int>(design_.width);
    const int h = static_cast<int>(design_.height);
    return Image{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 4, 0), "frame"};
}

std::vector<std::string> RecordingRenderer::quadTextures() const {
    std::vector<std::string> names;
    for (const DrawCall& call : calls_)
        if (call.kind == DrawCall::Kind::Quad) names.push_back(call.texture);
    return names;
}

}  // namespace varnok_test
