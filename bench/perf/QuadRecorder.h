// A renderer that passes every call on to the real one and, while armed, writes down the
// quads of the frame in the order they are drawn, with what each texture was made from, so
// that a plain SDL program can draw the same frame from the same pictures.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/render/Renderer.h"

namespace varnok_bench {

struct RecordedQuad {
    engine::RefPtr<engine::Texture> texture;
    engine::Quad quad;
    engine::Color3B tint;
    uint8_t opacity;
};

// Where a texture's pixels came from: a decoded picture, or a text rasterised in a font.
struct TextureSource {
    engine::Image image;                // sheets and other pictures
    engine::RefPtr<engine::Font> font;  // text: the font, the text and its colour
    std::string text;
    engine::Color3B color;
};

class QuadRecorder : public engine::Renderer {
public:
    explicit QuadRecorder(engine::Renderer& real) : real_(real) {}

    // Records the quads of the frames drawn from now until disarm(), dropping older ones.
    void arm();
    void disarm() { armed_ = false; }
    const std::vector<RecordedQuad>& quads() const { return quads_; }
    int fills() const { return fills_; }
    // Null for a texture this renderer did not make.
    const TextureSource* sourceOf(const engine::Texture* texture) const;

    engine::Size targetSize() const override { return real_.targetSize(); }
    void beginFrame(engine::Color3B clear) override;
    void drawQuad(engine::Texture& texture, const engine::Quad& quad, engine::Color3B tint,
                  uint8_t opacity) override;
    void fillRect(const engine::Rect& r, engine::Color3B color, uint8_t opacity) override;
    void endFrame() override { real_.endFrame(); }

    engine::RefPtr<engine::Texture> createTexture(const engine::Image& image) override;
    engine::RefPtr<engine::Texture> createTextureLater(engine::Image image) override;
    void uploadPending() noexcept override { real_.uploadPending(); }
    engine::RefPtr<engine::Texture> renderText(engine::Font& font, const std::string& utf8,
                                               engine::Color3B color) override;
    engine::RefPtr<engine::Font> loadFont(const std::string& path, float size) override {
        return real_.loadFont(path, size);
    }

    void beginCapture(int width, int height, engine::Color3B clear) override {
        real_.beginCapture(width, height, clear);
    }
    engine::Image endCapture() override { return real_.endCapture(); }
    engine::RefPtr<engine::Texture> endCaptureTexture(const std::string& name) override {
        return real_.endCaptureTexture(name);
    }
    engine::Image readFrame() override { return real_.readFrame(); }

private:
    engine::Renderer& real_;
    bool armed_ = false;
    std::vector<RecordedQuad> quads_;
    int fills_ = 0;
    // Keyed by address: a texture made later at the address of a freed one replaces it.
    std::map<const engine::Texture*, TextureSource> sources_;
};

}  // namespace varnok_bench
