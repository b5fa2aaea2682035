// An off-screen picture that nodes can be drawn into and that can be saved as PNG into the
// engine's writable folder.
#pragma once

#include <string>

#include "engine/render/Image.h"
#include "engine/scene/Node.h"

namespace engine {

class RenderTexture : public Node {
public:
    static RefPtr<RenderTexture> create(int width, int height);

    void begin();
    void visitNode(Node& node);  // draws node and its subtree as the director would
    void end();
    // Writes `fileName` inside the writable folder as PNG with alpha; false (logged) on error.
    bool saveToFile(const std::string& fileName);
    const Image& image() const { return image_; }

private:
    RenderTexture(int width, int height);

    int width_;
    int height_;
    bool capturing_ = false;
    Image image_;
};

}  // namespace engine
