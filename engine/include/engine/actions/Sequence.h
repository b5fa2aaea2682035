// Runs its actions one after another; time left over by one flows into the next.
#pragma once

#include "engine/actions/ActionGroup.h"

namespace engine {

using Sequence = ActionGroup<GroupTiming::OneAfterAnother>;

}  // namespace engine
