// A test node that counts its updates, entries and exits and runs a hook in each update.
#pragma once

#include <functional>

#include "engine/scene/Node.h"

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

}  // namespace varnok_test
