// A plain screen layer that tests can make with makeRef and subclass by name.
#pragma once

#include "engine/scene/Layer.h"

namespace varnok_test {

class ProbeLayer : public engine::Layer {
public:
    ProbeLayer() { init(); }
};

}  // namespace varnok_test
