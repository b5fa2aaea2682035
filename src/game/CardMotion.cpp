/*
 * Opens and closes the bar's cards by scaling them, with a callback at the end of each sequence to
 * activate or detach the card.
 */
#include "game/CardMotion.h"

#include "engine/actions/Actions.h"
#include "engine/scene/Sprite.h"

void CardMotion::growIn(engine::Sprite& card, bool& isActive) {
    // Only the height starts at zero, so the card opens vertically.
    card.setScale(1.0f, 0.0f);
    card.runAction(
        engine::Sequence::make(engine::ScaleTo::create(0.25, 1.0f, 1.0f),
                               engine::CallFunc::create([&isActive] { isActive = true; })));
}

void CardMotion::squeezeOut(engine::Sprite& card) {
    engine::Sprite* self = &card;
    card.runAction(
        engine::Sequence::make(engine::ScaleTo::create(0.12, 0.0f, 1.5f),
                               engine::CallFunc::create([self] { self->removeFromParent(); })));
}
