// Small test nodes: a node whose per-frame update runs a hook and counts, and a sheet of
// made-up frames on the recording renderer's textures.
#pragma once

#include <functional>
#include <string>

#include "Engine.h"
#include "scene/Layer.h"
#include "scene/Node.h"
#include "scene/SpriteFrame.h"

namespace varnok_test {

class ProbeNode : public engine::Node {
public:
    ProbeNode() = default;
    std::function<void(ProbeNode&)> onUpdate;
    int updates = 0;
    int enters = 0;
    int exits = 0;

    void update(float) override {
        ++updates;
        if (onUpdate) onUpdate(*this);
    }
    void onEnter() override {
        ++enters;
        Node::onEnter();
    }
    void onExit() override {
        ++exits;
        Node::onExit();
    }
};

class ProbeLayer : public engine::Layer {
public:
    ProbeLayer() { init(); }
};

// A frame on a texture of its own named `name`, its whole picture `w` x `h`.
inline engine::RefPtr<engine::SpriteFrame> makeFrame(const std::string& name, float w = 40, float h = 40) {
    engine::Image image{static_cast<int>(w), static_cast<int>(h), {}, name};
    engine::RefPtr<engine::Texture> texture = engine::Engine::current().renderer().createTexture(image);
    return engine::SpriteFrame::create(name, texture, engine::Rect(0, 0, w, h), false, {}, {w, h});
}

}  // namespace varnok_test
