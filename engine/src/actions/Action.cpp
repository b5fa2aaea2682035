// The part of every action that binds it to its node.
#include "engine/actions/Action.h"

namespace engine {

void Action::start(Node* target) { target_ = target; }

}  // namespace engine
