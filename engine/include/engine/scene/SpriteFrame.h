// A named picture inside a sheet texture: where it lies, whether the packer rotated it and
// how it was trimmed. Sprites measure themselves by the untrimmed (original) size.
#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/CopyPlan.h"
#include "engine/render/Texture.h"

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
    // Every pixel of the frame is fully opaque (worked out once, when first drawn).
    bool isOpaque() const {
        if (!covered_) workOutCoverage();
        return opaque_;
    }
    // For a frame that is not, which of its parts to leave out, copy or blend (unknown when
    // its picture has no opacity mask).
    const CopyPlan& copyPlan() const {
        if (!covered_) workOutCoverage();
        return plan_;
    }

private:
    SpriteFrame(std::string name, RefPtr<Texture> texture, Rect rect, bool rotated, Vec2 offset,
                Size originalSize);
    // From the picture's opacity. Not when the frame is made: a sheet has many frames that a
    // screen never shows, and a frame is made while its screen waits for the next sheet.
    void workOutCoverage() const;

    std::string name_;
    RefPtr<Texture> texture_;
    Rect rect_;
    bool rotated_;
    Vec2 offset_;
    Size originalSize_;
    mutable bool covered_ = false;
    mutable bool opaque_ = false;
    mutable CopyPlan plan_;
};

}  // namespace engine
