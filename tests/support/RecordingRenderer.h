// A renderer that draws nothing and remembers every call, so tests can check draw order,
// quads, tints and how often text was rasterised.
#pragma once

#include <string>
#include <vector>

#include "engine/render/Renderer.h"

namespace varnok_test {

struct DrawCall {
    enum class Kind { Quad, Fill };
    Kind kind;
    std::string texture;  // the texture's name, for quads
    engine::Quad quad;    // quads
    engine::Rect rect;    // fills
    engine::Color3B color;
    uint8_t opacity;
};

class RecordingRenderer : public engine::Renderer {
public:
    explicit RecordingRenderer(engine::Size design = {1136, 640}) : design_(design) {}

    engine::Size targetSize() const override { return design_; }
    void beginFrame(engine::Color3B clear) override;
    void drawQuad(engine::Texture& texture, const engine::Quad& quad, engine::Color3B tint,
                  uint8_t opacity) override;
    void fillRect(const engine::Rect& r, engine::Color3B color, uint8_t opacity) override;
    void endFrame() override { ++framesEnded_; }

    engine::RefPtr<engine::Texture> createTexture(const engine::Image& image) override;
    engine::RefPtr<engine::Texture> renderText(engine::Font& font, const std::string& utf8,
                                               engine::Color3B color) override;
    engine::RefPtr<engine::Font> loadFont(const std::string& path, float size) override;

    void beginCapture(int width, int height, engine::Color3B clear) override;
    engine::Image endCapture() override;
    engine::Image readFrame() override;

    // The calls of the last frame (since the last beginFrame), captures included.
    const std::vector<DrawCall>& calls() const { return calls_; }
    // Texture names of the quads of the last frame, in drawing order.
    std::vector<std::string> quadTextures() const;
    int framesBegun() const { return framesBegun_; }
    int framesEnded() const { return framesEnded_; }
    int textsRendered() const { return textsRendered_; }

private:
    engine::Size design_;
    std::vector<DrawCall> calls_;
    int framesBegun_ = 0;
    int framesEnded_ = 0;
    int textsRendered_ = 0;
    int captureWidth_ = 0;
    int captureHeight_ = 0;
};

}  // namespace varnok_test
