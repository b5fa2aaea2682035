// Reads sprite-sheet list files: XML property lists as sprite-packing tools write them,
// formats 2 (frame/offset/rotated/sourceColorRect/sourceSize) and 3 (textureRect/
// spriteOffset/textureRotated/spriteSize/spriteSourceSize/aliases).
#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

struct FrameDef {
    std::string name;
    Rect rect;  // texture pixels, origin top-left, unrotated size
    bool rotated = false;
    Vec2 offset;  // trimmed centre minus original centre, y up
    Size originalSize;
    std::vector<std::string> aliases;

    // The pixels it takes in its picture (a rotated frame lies on its side there).
    Rect occupied() const;
    // Whether those pixels are inside a width x height picture and not empty.
    bool liesWithin(int width, int height) const;
};

struct SheetDef {
    int format = 0;
    std::string textureFileName;  // from the metadata, may be empty
    Size textureSize;
    std::vector<FrameDef> frames;
};

class PlistParser {
public:
    // Throws ResourceError naming `sourceName` and the line of the fault for malformed XML,
    // unknown formats, missing keys and unparsable "{x,y}" strings.
    static SheetDef parse(const std::string& xmlText, const std::string& sourceName);
};

}  // namespace engine
