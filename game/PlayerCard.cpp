// Player cards: grow in, report an attack through the bar when tapped, squeeze out.
#include "game/PlayerCard.h"

#include "engine/actions/Actions.h"
#include "engine/debug/Properties.h"
#include "game/MainBar.h"

namespace {

struct Kind {
    const char* picture;
    int tag;
};

Kind kindOf(PLAYER_CARD type) {
    switch (type) {
        case GREEN:
            return {"green card.png", 2};
        case YELLOW_BIG:
            return {"yellow big.png", 1};
        case YELLOW_SMALL:
            break;
    }
    return {"yellow small.png", 1};
}

}  // namespace

PlayerCard::PlayerCard(PLAYER_CARD type) : cardType(type) {
    const Kind kind = kindOf(type);
    initWithFrameName(kind.picture);
    setTag(kind.tag);
}

void PlayerCard::startIn() {
    setScale(1.0f, 0.0f);
    runAction(engine::Sequence::make(engine::ScaleTo::create(0.25, 1.0f, 1.0f),
                                     engine::CallFunc::create([this] { isActive = true; }))
                  .get());
}

void PlayerCard::removeCard(bool byTap) {
    auto* bar = dynamic_cast<MainBar*>(getParent());
    if (!bar) return;
    engine::RefPtr<PlayerCard> keep(this);  // the report may run into anything
    // The report comes first: the play screen may end the challenge while this card is
    // still in the bar's list.
    if (byTap) bar->handlePlayerAttack(getTag());
    bar->forgetPlayerCard(this);
    isActive = false;
    runExit();
}

void PlayerCard::runExit() {
    runAction(engine::Sequence::make(engine::ScaleTo::create(0.12, 0.0f, 1.5f),
                                     engine::CallFunc::create([this] { removeFromParent(); }))
                  .get());
}

void PlayerCard::describe(engine::Properties& props) const {
    Sprite::describe(props);
    props.add("cardType", static_cast<int>(cardType));
    props.add("isActive", isActive);
}
