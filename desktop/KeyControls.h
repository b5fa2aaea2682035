// The keys live below the desktop now, shared with the browser page (controls/); the
// desktop's own code still names them as its own.
#pragma once

#include "controls/KeyControls.h"

namespace desktop {
using KeyControls = controls::KeyControls;
}  // namespace desktop
