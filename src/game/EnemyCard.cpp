// Enemy cards: grow in, crack an intact shield on the first judgement, otherwise report a
// block (tapped) or a hit (ran out) through the bar and squeeze out.
#include "game/EnemyCard.h"

#include <iterator>

#include "engine/debug/Properties.h"
#include "game/CardMotion.h"
#include "game/KindTable.h"
#include "game/MainBar.h"
#include "game/ReportReceiver.h"
#include "game/Tags.h"

namespace {

constexpr EnemyCardKind kKinds[] = {
    /* RED_NORMAL */ {"red card.png", Tags::kRedCard, 3.0f, 0.0f, nullptr, 1},
    /* RED_FAST */ {"red card fast.png", Tags::kFastCard, 3.0f, 0.05f, nullptr, 1},
    /* RED_SHIELD */
    {"red card shield.png", Tags::kShieldCard, 2.0f, 0.0f, "red card shield cracked.png", 1},
    /* RED_BOMB */ {"red card bomb.png", Tags::kBombCard, 3.0f, 0.0f, nullptr, 1},
    /* RED_SKULL */ {"red card skull.png", Tags::kSkullCard, 3.0f, 0.0f, nullptr, 2},
};
static_assert(std::size(kKinds) == RED_SKULL + 1, "one row per ENEMY_CARD");

}  // namespace

const EnemyCardKind& EnemyCard::kindOf(ENEMY_CARD type) {
    return rowOf(kKinds, static_cast<size_t>(type), RED_NORMAL);
}

int EnemyCard::hitFactorOf(int tag) {
    const EnemyCardKind* kind = rowWithTag(kKinds, tag);
    return kind ? kind->hitFactor : 1;
}

EnemyCard::EnemyCard(ENEMY_CARD type) : cardType(type) {
    const EnemyCardKind& kind = kindOf(type);
    initWithFrameName(kind.picture);
    setTag(kind.tag);
    speed = kind.speed;
    isShieldBroken = kind.crackedPicture == nullptr;
}

void EnemyCard::startIn() { CardMotion::growIn(*this, isActive); }

void EnemyCard::removeCard(bool byTap) {
    if (!isShieldBroken) {
        isShieldBroken = true;
        // Only a shield card starts shielded, but cardType is open to writes.
        const char* cracked = kindOf(cardType).crackedPicture;
        setSpriteFrame(cracked ? cracked : kKinds[RED_SHIELD].crackedPicture);
        return;
    }
    auto* bar = reportReceiver<MainBar>(*this, "EnemyCard", byTap ? "block" : "hit");
    if (!bar) return;
    engine::RefPtr<EnemyCard> keep =
        engine::RefPtr<EnemyCard>::retain(this);  // the report may run into anything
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

void EnemyCard::runExit() { CardMotion::squeezeOut(*this); }

void EnemyCard::describe(engine::Properties& props) const {
    Sprite::describe(props);
    props.add("cardType", static_cast<int>(cardType));
    props.add("isActive", isActive);
    props.add("speed", speed);
    props.add("isShieldBroken", isShieldBroken);
}
