// How a board leaves the play screen once its choice is made.
#pragma once

namespace engine {
class Sprite;
}

class DialogMotion {
public:
    // Down by the visible height over 0.5 s, then off its parent with clean-up.
    static void slideAway(engine::Sprite& board);
};
