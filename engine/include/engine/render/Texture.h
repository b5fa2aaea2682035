// A picture on the drawing backend. Reference counted: sheets, frames, sprites and batch
// nodes that use a texture keep it alive.
#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/render/OpacityMask.h"

namespace engine {

class Texture : public Ref {
public:
    int width() const { return width_; }
    int height() const { return height_; }
    // The file it was loaded from, or a description for generated textures (label text).
    const std::string& name() const { return name_; }
    // Which texels are fully opaque and which wholly transparent; empty (nothing known) for
    // generated pictures, and for text unless blending is paid per pixel.
    const OpacityMask& opacity() const { return opacity_; }
    // Pictures loaded by the texture cache get theirs worked out on the loader thread.
    void setOpacity(OpacityMask opacity) { opacity_ = std::move(opacity); }

protected:
    Texture(int w, int h, std::string name, OpacityMask opacity = {})
        : width_(w), height_(h), name_(std::move(name)), opacity_(std::move(opacity)) {}

private:
    int width_;
    int height_;
    std::string name_;
    OpacityMask opacity_;
};

}  // namespace engine
