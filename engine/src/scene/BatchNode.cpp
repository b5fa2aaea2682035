// Holding the sheet's texture is the whole job: frames outlive a cache reset through it.
#include "engine/scene/BatchNode.h"

namespace engine {

RefPtr<BatchNode> BatchNode::create(Texture* texture, int capacity) {
    return RefPtr<BatchNode>::adopt(new BatchNode(texture, capacity));
}

BatchNode::BatchNode(Texture* texture, int capacity)
    : texture_(RefPtr<Texture>::retain(texture)), capacity_(capacity) {}

}  // namespace engine
