// The recording renderer. Pictures are copied as they are turned into textures (a few
// megabytes a sheet, once); texts are kept as the font and the string, which rasterise to
// the same pixels again.
#include "QuadRecorder.h"

namespace varnok_bench {

// Pictures and texts are noted in sources_ whether armed or not, so arming leaves that map alone:
// a texture made long before can still turn up in a recorded quad.
void QuadRecorder::arm() {
    quads_.clear();
    fills_ = 0;
    armed_ = true;
}

const TextureSource* QuadRecorder::sourceOf(const engine::Texture* texture) const {
    auto it = sources_.find(texture);
    return it == sources_.end() ? nullptr : &it->second;
}

// While armed, each new frame empties the lists again, so after several frames quads() holds the
// latest one alone. Once disarmed, later frames leave the recorded one in place to be read.
void QuadRecorder::beginFrame(engine::Color3B clear) {
    if (armed_) {
        quads_.clear();
        fills_ = 0;
    }
    real_.beginFrame(clear);
}

void QuadRecorder::drawQuad(engine::Texture& texture, const engine::Quad& quad,
                            engine::Color3B tint, uint8_t opacity) {
    // The retained reference keeps the texture alive, so its address cannot be reused by another
    // texture and stay a misleading key into sources_ while the quad is held.
    if (armed_)
        quads_.push_back(
            RecordedQuad{engine::RefPtr<engine::Texture>::retain(&texture), quad, tint, opacity});
    real_.drawQuad(texture, quad, tint, opacity);
}

void QuadRecorder::fillRect(const engine::Rect& r, engine::Color3B color, uint8_t opacity) {
    if (armed_) ++fills_;
    real_.fillRect(r, color, opacity);
}

engine::RefPtr<engine::Texture> QuadRecorder::createTexture(const engine::Image& image) {
    engine::RefPtr<engine::Texture> texture = real_.createTexture(image);
    TextureSource source;
    source.image = image;
    sources_[texture.get()] = std::move(source);
    return texture;
}

engine::RefPtr<engine::Texture> QuadRecorder::createTextureLater(engine::Image image) {
    TextureSource source;
    // Copied before the move below, which hands the pixels to the real renderer and leaves nothing
    // dependable in `image`.
    source.image = image;
    engine::RefPtr<engine::Texture> texture = real_.createTextureLater(std::move(image));
    sources_[texture.get()] = std::move(source);
    return texture;
}

engine::RefPtr<engine::Texture> QuadRecorder::renderText(engine::Font& font,
                                                         const std::string& utf8,
                                                         engine::Color3B color) {
    engine::RefPtr<engine::Texture> texture = real_.renderText(font, utf8, color);
    TextureSource source;
    source.font = engine::RefPtr<engine::Font>::retain(&font);
    source.text = utf8;
    // Kept beside the text because a replay that rasterises in white needs it to restore the
    // colour.
    source.color = color;
    sources_[texture.get()] = std::move(source);
    return texture;
}

}  // namespace varnok_bench
