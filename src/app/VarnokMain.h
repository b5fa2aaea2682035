// The native start routine the host glue calls once, when the host activity starts and an
// engine exists but no view yet.
#pragma once

namespace app {

// Logs the start and hands a new GameApp to the current engine, which owns it from then on.
void varnokMain();

}  // namespace app
