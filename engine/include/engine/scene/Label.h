// One line of TrueType text. The size comes from the font's real metrics at once; the
// picture is rasterised in the node's colour only when a changed text or colour is drawn,
// so setting the same text again costs a comparison and drawing needs no tint.
#pragma once

#include <string>

#include "engine/render/CopyPlan.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

class Label : public Node {
public:
    // Throws ResourceError naming the font file when it cannot be loaded.
    static RefPtr<Label> createWithTTF(const std::string& text, const std::string& fontFile,
                                       float fontSize);

    void setString(const std::string& text);
    void setString(const char* text);
    const std::string& getString() const { return text_; }
    const std::string& fontFile() const { return fontFile_; }
    float fontSize() const { return fontSize_; }
    // How many times the text was turned into a picture (tests and benchmarks).
    int rasterizeCount() const { return rasterizeCount_; }

    void draw(Renderer& renderer, const Transform& world, uint8_t opacity) override;
    std::string shownText() const override { return text_; }
    void describe(Properties& props) const override;

private:
    Label(RefPtr<Font> font, std::string fontFile, float fontSize);
    void rasterize(Renderer& renderer);

    RefPtr<Font> font_;
    std::string fontFile_;
    float fontSize_;
    std::string text_;
    RefPtr<Texture> texture_;
    CopyPlan plan_;  // how a software renderer may draw the picture in pieces
    Color3B rasterizedColor_;
    bool dirty_ = true;
    int rasterizeCount_ = 0;
};

}  // namespace engine
