/*
 * Slides a board down off the screen, then detaches it.
 */
#include "game/DialogMotion.h"

#include "engine/Engine.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Sprite.h"

void DialogMotion::slideAway(engine::Sprite& board) {
    // Y grows upward, so a visible height of 640 becomes a move of -640.
    const float height = engine::Engine::current().director().getVisibleSize().height;
    engine::Sprite* self = &board;
    board.runAction(
        engine::Sequence::make(engine::MoveBy::create(0.5, {0.0f, -height}),
                               engine::CallFunc::create([self] { self->removeFromParent(); })));
}
