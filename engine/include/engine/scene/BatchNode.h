// A node bound to one sheet texture. It draws its children like any node; its purpose is to
// keep the sheet's texture referenced for as long as it lives.
#pragma once

#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

class BatchNode : public Node {
public:
    static RefPtr<BatchNode> create(Texture* texture, int capacity);

    Texture* texture() const { return texture_.get(); }
    int capacity() const { return capacity_; }

private:
    BatchNode(Texture* texture, int capacity);

    RefPtr<Texture> texture_;
    int capacity_;
};

}  // namespace engine
