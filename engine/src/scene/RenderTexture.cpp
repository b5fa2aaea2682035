// Off-screen drawing through the renderer's capture; the picture is kept until saved.
#include "engine/scene/RenderTexture.h"

#include "engine/Engine.h"
#include "engine/base/Log.h"
#include "engine/cache/FileLocator.h"

namespace engine {

// Draws nodes into a capture of fixed size and can write the result as a PNG. The order is begin,
// any number of visitNode calls, end, then saveToFile. capturing_ marks the open stretch, so a
// repeated begin or a stray end does nothing, and each completed capture replaces image_.
RefPtr<RenderTexture> RenderTexture::create(int width, int height) {
    return RefPtr<RenderTexture>::adopt(new RenderTexture(width, height));
}

RenderTexture::RenderTexture(int width, int height) : width_(width), height_(height) {
    setContentSize(Size(static_cast<float>(width), static_cast<float>(height)));
}

void RenderTexture::begin() {
    if (capturing_) return;
    Engine::current().renderer().beginCapture(width_, height_, Color3B{0, 0, 0});
    capturing_ = true;
}

void RenderTexture::visitNode(Node& node) {
    if (!capturing_) {
        logError("RenderTexture: visitNode outside begin()/end(); nothing is drawn");
        return;
    }
    // The ancestors' transforms are applied, so the node keeps its world position, but their
    // opacity and visibility are not: it starts from full opacity, 255.
    Transform parentWorld;
    if (Node* parent = node.getParent()) parentWorld = parent->nodeToWorldTransform();
    node.visit(Engine::current().renderer(), parentWorld, 255);
}

void RenderTexture::end() {
    if (!capturing_) return;
    image_ = Engine::current().renderer().endCapture();
    capturing_ = false;
}

bool RenderTexture::saveToFile(const std::string& fileName) {
    Engine& engine = Engine::current();
    const std::string path = engine.files().writablePath(fileName);
    if (image_.rgba.empty()) {
        logError("RenderTexture: nothing was captured, %s is not written", path.c_str());
        return false;
    }
    return engine.imageDecoder().savePng(image_, path);
}

}  // namespace engine
