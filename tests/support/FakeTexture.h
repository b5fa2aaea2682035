// A texture that is only a size and a name: what the recording renderer hands out.
#pragma once

#include <string>

#include "engine/render/Texture.h"

namespace varnok_test {

class FakeTexture : public engine::Texture {
public:
    FakeTexture(int width, int height, std::string name)
        : Texture(width, height, std::move(name)) {}
};

}  // namespace varnok_test
