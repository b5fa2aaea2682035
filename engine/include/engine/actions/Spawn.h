// Runs its actions side by side; done when the longest is done.
#pragma once

#include "engine/actions/ActionGroup.h"

namespace engine {

using Spawn = ActionGroup<GroupTiming::SideBySide>;

}  // namespace engine
