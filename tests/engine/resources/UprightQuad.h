// The quad a renderer test draws most: upright, covering `box` in design coordinates and the
// pixels `source` of its texture, as the scene graph hands an unturned sprite over.
#pragma once

#include "engine/base/Rect.h"
#include "engine/render/Renderer.h"

namespace engine::testing {

inline Quad quadFor(const Rect& box, const Rect& source) {
    Quad quad;
    quad.corners[0] = {box.minX(), box.minY()};
    quad.corners[1] = {box.maxX(), box.minY()};
    quad.corners[2] = {box.maxX(), box.maxY()};
    quad.corners[3] = {box.minX(), box.maxY()};
    // Texture rows run top to bottom: the quad's bottom edge takes the source's last row.
    quad.texCoords[0] = {source.minX(), source.maxY()};
    quad.texCoords[1] = {source.maxX(), source.maxY()};
    quad.texCoords[2] = {source.maxX(), source.minY()};
    quad.texCoords[3] = {source.minX(), source.minY()};
    return quad;
}

}  // namespace engine::testing
