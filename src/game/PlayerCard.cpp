// Player cards: grow in, report an attack through the bar when tapped, squeeze out.
#include "game/PlayerCard.h"

#include <iterator>

#include "engine/debug/Properties.h"
#include "game/CardMotion.h"
#include "game/KindTable.h"
#include "game/MainBar.h"
#include "game/ReportReceiver.h"
#include "game/Tags.h"

namespace {

constexpr PlayerCardKind kKinds[] = {
    /* YELLOW_SMALL */ {"yellow small.png", Tags::kYellowCard, 1},
    /* GREEN */ {"green card.png", Tags::kGreenCard, 2},
    /* YELLOW_BIG */ {"yellow big.png", Tags::kYellowCard, 1},
};
static_assert(std::size(kKinds) == YELLOW_BIG + 1, "one row per PLAYER_CARD");

}  // namespace

const PlayerCardKind& PlayerCard::kindOf(PLAYER_CARD type) {
    return rowOf(kKinds, static_cast<size_t>(type), YELLOW_SMALL);
}

int PlayerCard::damageFactorOf(int tag) {
    const PlayerCardKind* kind = rowWithTag(kKinds, tag);
    return kind ? kind->damageFactor : 1;
}

PlayerCard::PlayerCard(PLAYER_CARD type) : cardType(type) {
    const PlayerCardKind& kind = kindOf(type);
    initWithFrameName(kind.picture);
    setTag(kind.tag);
}

void PlayerCard::startIn() { CardMotion::growIn(*this, isActive); }

void PlayerCard::removeCard(bool byTap) {
    auto* bar = reportReceiver<MainBar>(*this, "PlayerCard", byTap ? "attack" : "removal");
    if (!bar) return;
    engine::RefPtr<PlayerCard> keep =
        engine::RefPtr<PlayerCard>::retain(this);  // the report may run into anything
    // The report comes first: the play screen may end the challenge while this card is
    // still in the bar's list.
    if (byTap) bar->handlePlayerAttack(getTag());
    bar->forgetPlayerCard(this);
    isActive = false;
    runExit();
}

void PlayerCard::runExit() { CardMotion::squeezeOut(*this); }

void PlayerCard::describe(engine::Properties& props) const {
    Sprite::describe(props);
    props.add("cardType", static_cast<int>(cardType));
    props.add("isActive", isActive);
}
