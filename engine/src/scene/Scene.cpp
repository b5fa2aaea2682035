// A scene starts with the visible size of the engine's director, or the engine's design size
// while the director is being built.
#include "engine/scene/Scene.h"

#include "engine/Engine.h"

namespace engine {

RefPtr<Scene> Scene::create() { return RefPtr<Scene>::adopt(new Scene()); }

Scene::Scene() {
    Engine* engine = Engine::currentOrNull();
    Director* director = engine ? engine->directorOrNull() : nullptr;
    setContentSize(director ? director->getVisibleSize() : engine ? engine->designSize() : Size());
}

}  // namespace engine
