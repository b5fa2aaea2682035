// FightTest: the engine fixture with every sheet of the game in the frame cache, the
// process-wide game state back at its start values and a fixed random seed; plus helpers
// that build a real play screen and drive it to a phase of the fight.
#pragma once

#include <functional>
#include <string>

#include "EngineFixture.h"
#include "game/EnemyCard.h"
#include "game/MainBar.h"
#include "game/PlayScene.h"
#include "game/PlayerCard.h"

// What the play screen made of one report of the bar, read from its effects.
enum class Report { None, Attack, DoubleAttack, Block, Hit, DoubleHit };
const char* toString(Report report);

class FightTest : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;
    std::optional<uint32_t> randomSeed() const override { return 20261223; }

    // A play screen on the running scene, its sheets loaded and its layout built: the first
    // challenge's run-in has begun.
    PlayScene* buildRun();
    // Steps through the run-in until "TAP TO FIGHT!" is up.
    void finishRunIn();
    // The run-in, then the tap that opens the fight.
    void openFight();
    // A new run led to the run-in of `challenge`: every challenge before it won at once with
    // a random reward, as the reward board hands them over.
    void leadRunTo(int challenge);

    // A fighting screen whose bar is still and empty, with no timers: the cards a test puts
    // on it are the only ones. The fighters' numbers make every report readable: the hero
    // deals 1 (2 for a green card), the enemy 1 (2 for a skull), neither can fall.
    MainBar& quietBar();
    PlayerCard* putPlayerCard(PLAYER_CARD type, float x, bool active = true);
    EnemyCard* putEnemyCard(ENEMY_CARD type, float x, bool active = true);
    float pickerX() const;
    // True when a red card joined the bar in the frame just stepped: it has not grown at all.
    static bool redCardArrived(const MainBar& bar);

    // Runs `act` and reads the report it caused from the fighters' health and the combo.
    Report reportOf(const std::function<void()>& act);

    // The centre of the first button showing `frame`, in design coordinates.
    engine::Vec2 buttonCentre(const std::string& frame);
    void tapAt(engine::Vec2 p) { tap(p.x, p.y); }

    PlayScene* screen = nullptr;  // owned by the running scene
};
