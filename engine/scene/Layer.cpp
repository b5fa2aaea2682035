// Layers fill the visible area; their touch callbacks are the screens' to override.
#include "engine/scene/Layer.h"

#include "engine/Engine.h"

namespace engine {

RefPtr<Layer> Layer::create() {
    RefPtr<Layer> layer = RefPtr<Layer>::adopt(new Layer());
    return layer->init() ? layer : nullptr;
}

Layer::Layer() = default;

bool Layer::init() {
    Engine* engine = Engine::currentOrNull();
    Director* director = engine ? engine->directorOrNull() : nullptr;
    setContentSize(director ? director->getVisibleSize() : Size(1136, 640));
    return true;
}

void Layer::onTouchesBegan(const std::vector<Touch*>&) {}
void Layer::onTouchesMoved(const std::vector<Touch*>&) {}
void Layer::onTouchesEnded(const std::vector<Touch*>&) {}

}  // namespace engine
