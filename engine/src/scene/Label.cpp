// Labels measure at once and rasterise late: a text set many times between two frames is
// turned into a picture once, and a text set to what it already was costs a comparison.
#include "engine/scene/Label.h"

#include "engine/Engine.h"
#include "engine/base/Log.h"
#include "engine/base/ResourceError.h"
#include "engine/debug/Properties.h"

namespace engine {

RefPtr<Label> Label::createWithTTF(const std::string& text, const std::string& fontFile,
                                   float fontSize) {
    RefPtr<Font> font = Engine::current().font(fontFile, fontSize, "Label \"" + text + "\"");
    RefPtr<Label> label = RefPtr<Label>::adopt(new Label(std::move(font), fontFile, fontSize));
    label->text_ = text;
    label->setContentSize(label->font_->measure(text));
    return label;
}

Label::Label(RefPtr<Font> font, std::string fontFile, float fontSize)
    : font_(std::move(font)), fontFile_(std::move(fontFile)), fontSize_(fontSize) {
    setAnchorPoint({0.5f, 0.5f});
}

void Label::setString(const char* text) {
    const char* shown = text ? text : "";
    // Compared before any copy: the game sets its numbers every frame, mostly unchanged, and
    // a copy of a longer text would allocate.
    if (text_ == shown) return;
    setString(std::string(shown));
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    dirty_ = true;
    setContentSize(font_->measure(text_));
}

void Label::rasterize(Renderer& renderer) {
    dirty_ = false;
    if (text_.empty()) {
        texture_ = nullptr;
        return;
    }
    try {
        rasterizedColor_ = getColor();
        texture_ = renderer.renderText(*font_, text_, rasterizedColor_);
        plan_ = CopyPlan::make(texture_->opacity(), 0, 0, texture_->width(), texture_->height());
        ++rasterizeCount_;
    } catch (const ResourceError& error) {
        // Drawing goes on without this label rather than ending the frame half drawn.
        texture_ = nullptr;
        logError("Label \"%s\" cannot be drawn: %s", text_.c_str(), error.what());
    }
}

void Label::draw(Renderer& renderer, const Transform& world, uint8_t opacity) {
    if (dirty_ || !(getColor() == rasterizedColor_)) rasterize(renderer);
    if (!texture_ || text_.empty()) return;
    // The picture keeps its own pixel size, top-aligned in the measured box, so a renderer
    // whose picture differs from the measure by a pixel does not stretch the glyphs.
    const float w = static_cast<float>(texture_->width());
    const float h = static_cast<float>(texture_->height());
    const float top = getContentSize().height;
    Quad quad;
    const Vec2 local[4] = {{0, top - h}, {w, top - h}, {w, top}, {0, top}};
    const Vec2 tex[4] = {{0, h}, {w, h}, {w, 0}, {0, 0}};
    for (int i = 0; i < 4; ++i) {
        quad.corners[i] = world.apply(local[i]);
        quad.texCoords[i] = tex[i];
    }
    if (plan_.isKnown()) quad.plan = &plan_;
    renderer.drawQuad(*texture_, quad, Color3B{255, 255, 255}, opacity);
}

void Label::describe(Properties& props) const {
    Node::describe(props);
    props.add("font", fontFile_);
    props.add("fontSize", fontSize_);
    // Not how often it was rasterised: that counts drawn frames, and a window draws where a
    // headless run of the same game does not, so the same scene would dump differently.
}

}  // namespace engine
