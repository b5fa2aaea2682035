// Listeners are plain holders of callbacks; the dispatcher decides who hears what.
#include "engine/input/TouchListener.h"

namespace engine {

RefPtr<TouchListener> TouchListener::create() {
    return RefPtr<TouchListener>::adopt(new TouchListener());
}

}  // namespace engine
