// How the design picture fills a window or screen of another size: stretched on both axes
// (a phone), or scaled evenly with black bars on two sides, keeping its shape (a desktop).
#pragma once

namespace engine {

enum class FitMode { ExactFit, KeepShape };

}  // namespace engine
