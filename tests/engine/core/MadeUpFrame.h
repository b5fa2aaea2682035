// Sprite frames on textures of their own, for tests on the recording renderer where a
// quad's texture name tells which sprite drew it.
#pragma once

#include <string>

#include "engine/Engine.h"
#include "engine/scene/SpriteFrame.h"

namespace varnok_test {

// A frame named `name` that is the whole of a `w` x `h` texture also named `name`.
inline engine::RefPtr<engine::SpriteFrame> makeFrame(const std::string& name, float w = 40,
                                                     float h = 40) {
    engine::Image image{static_cast<int>(w), static_cast<int>(h), {}, name};
    engine::RefPtr<engine::Texture> texture =
        engine::Engine::current().renderer().createTexture(image);
    return engine::SpriteFrame::create(name, texture, engine::Rect(0, 0, w, h), false, {}, {w, h});
}

}  // namespace varnok_test
