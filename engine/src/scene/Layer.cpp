// Layers fill the visible area; their touch callbacks are the screens' to override.
#include "engine/scene/Layer.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/input/TouchListener.h"

namespace engine {

RefPtr<Layer> Layer::create() {
    RefPtr<Layer> layer = RefPtr<Layer>::adopt(new Layer());
    return layer->init() ? layer : nullptr;
}

Layer::Layer() = default;

bool Layer::init() {
    Engine* engine = Engine::currentOrNull();
    Director* director = engine ? engine->directorOrNull() : nullptr;
    setContentSize(director ? director->getVisibleSize() : engine ? engine->designSize() : Size());
    return true;
}

// The listener is switched off rather than taken out, so a callback may switch touches off
// while the dispatcher walks this layer's listeners.
void Layer::setTouchEnabled(bool enabled) {
    if (!enabled) {
        if (touchListener_) touchListener_->setEnabled(false);
        return;
    }
    if (!touchListener_) {
        touchListener_ = TouchListener::create();
        touchListener_->onTouchesBegan = [this](const std::vector<Touch*>& t) {
            onTouchesBegan(t);
        };
        touchListener_->onTouchesMoved = [this](const std::vector<Touch*>& t) {
            onTouchesMoved(t);
        };
        touchListener_->onTouchesEnded = [this](const std::vector<Touch*>& t) {
            onTouchesEnded(t);
        };
    }
    touchListener_->setEnabled(true);
    const auto& attached = getTouchListeners();
    if (std::find(attached.begin(), attached.end(), touchListener_) == attached.end())
        addTouchListener(touchListener_);
}

bool Layer::isTouchEnabled() const {
    if (!touchListener_ || !touchListener_->isEnabled()) return false;
    const auto& attached = getTouchListeners();
    return std::find(attached.begin(), attached.end(), touchListener_) != attached.end();
}

void Layer::onTouchesBegan(const std::vector<Touch*>&) {}
void Layer::onTouchesMoved(const std::vector<Touch*>&) {}
void Layer::onTouchesEnded(const std::vector<Touch*>&) {}

}  // namespace engine
