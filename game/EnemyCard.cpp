// Enemy cards: grow in, crack an intact shield on the first judgement, otherwise report a
// block (tapped) or a hit (ran out) through the bar and squeeze out.
#include "game/EnemyCard.h"

#include "engine/actions/Actions.h"
#include "engine/debug/Properties.h"
#include "game/MainBar.h"

namespace {

struct Kind {
    const char* picture;
    int tag;
    float speed;
};

Kind kindOf(ENEMY_CARD type) {
    switch (type) {
        case RED_FAST:
            return {"red card fast.png", 4, 3.0f};
        case RED_SHIELD:
            return {"red card shield.png", 7, 2.0f};
        case RED_BOMB:
            return {"red card bomb.png", 5, 3.0f};
        case RED_SKULL:
            return {"red card skull.png", 6, 3.0f};
        case RED_NORMAL:
            break;
    }
    return {"red card.png", 3, 3.0f};
}

}  // namespace

EnemyCard::EnemyCard(ENEMY_CARD type) : cardType(type) {
    const Kind kind = kindOf(type);
    initWithFrameName(kind.picture);
    setTag(kind.tag);
    speed = kind.speed;
    isShieldBroken = type != RED_SHIELD;
}

void EnemyCard::startIn() {
    setScale(1.0f, 0.0f);
    runAction(engine::Sequence::make(engine::ScaleTo::create(0.25, 1.0f, 1.0f),
                                     engine::CallFunc::create([this] { isActive = true; }))
                  .get());
}

void EnemyCard::removeCard(bool byTap) {
    if (!isShieldBroken) {
        isShieldBroken = true;
        setSpriteFrame("red card shield cracked.png");
        return;
    }
    auto* bar = dynamic_cast<MainBar*>(getParent());
    if (!bar) return;
    engine::RefPtr<EnemyCard> keep(this);  // the report may run into anything
    // The report comes first: the play screen may freeze or end the challenge while this
    // card is still in the bar's list.
    if (byTap)
        bar->handlePlayerBlock(getTag());
    else
        bar->handlePlayerHit(getTag());
    bar->forgetEnemyCard(this);
    isActive = false;
    runExit();
}

void EnemyCard::runExit() {
    runAction(engine::Sequence::make(engine::ScaleTo::create(0.12, 0.0f, 1.5f),
                                     engine::CallFunc::create([this] { removeFromParent(); }))
                  .get());
}

void EnemyCard::describe(engine::Properties& props) const {
    Sprite::describe(props);
    props.add("cardType", static_cast<int>(cardType));
    props.add("isActive", isActive);
    props.add("speed", speed);
    props.add("isShieldBroken", isShieldBroken);
}
