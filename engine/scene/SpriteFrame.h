// A named picture inside a sheet texture: where it lies, whether the packer rotated it and
// how it was trimmed. Sprites measure themselves by the untrimmed (original) size.
#pragma once

#include <string>

#include "base/Geometry.h"
#include "base/Ref.h"
#include "render/Texture.h"

namespace engine {

class SpriteFrame : public Ref {
public:
    // `rect` is in texture pixels, origin at the picture's top-left, with the frame's
    // unrotated width and height; a rotated frame occupies rect.size swapped, turned 90°
    // clockwise. `offset` is the centre of the trimmed rect minus the centre of the original
    // picture, y up.
    static RefPtr<SpriteFrame> create(std::string name, RefPtr<Texture> texture, Rect rect,
                                      bool rotated, Vec2 offset, Size originalSize);

    const std::string& name() const { return name_; }
    Texture* texture() const { return texture_.get(); }
    const Rect& rect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    Vec2 offset() const { return offset_; }
    Size originalSize() const { return originalSize_; }
    // Every pixel of the frame is fully opaque (worked out once, when the frame is made).
    bool isOpaque() const { return opaque_; }
    // For a frame that is not, a large opaque rectangle around its centre in texture pixels
    // (y down), which may be copied without blending; empty when there is none.
    const Rect& opaqueCore() const { return opaqueCore_; }

private:
    SpriteFrame(std::string name, RefPtr<Texture> texture, Rect rect, bool rotated, Vec2 offset,
                Size originalSize);

    std::string name_;
    RefPtr<Texture> texture_;
    Rect rect_;
    bool rotated_;
    Vec2 offset_;
    Size originalSize_;
    bool opaque_;
    Rect opaqueCore_;
};

}  // namespace engine
