// Which screen is showing and what on it a tap would reach, read off the scene tree as a
// player reads it off the glass. The key controls, the autoplay bot and the monkey all ask
// here, so the screens are told apart in one place and by the game's own classes.
#pragma once

#include <optional>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {
class Director;
class ImageButton;
class Node;
class Scene;
}  // namespace engine

class PlayScene;
class ReviveDialog;
class RewardDialog;

namespace app {

class ScreenProbe {
public:
    // The game's screens, in the order a first run meets them.
    enum class Screen { None, Home, Tutorial, Settings, Fight, Result };
    // Where a built fight stands, from its three flags: the run-in; "TAP TO FIGHT!" waiting
    // for the tap that starts it; the fight itself; held (a combo strike, the pause menu, the
    // hero down); ended (won, or game over).
    enum class Phase { RunningIn, Prompt, Fighting, Held, Ended };
    // The host application's panels over the game, in the overlay scene. Each takes every
    // touch while it shows.
    enum class PanelKind { None, Video, Advert, Leaderboard, Link };
    struct Panel {
        PanelKind kind = PanelKind::None;
        engine::Node* node = nullptr;
    };

    explicit ScreenProbe(const engine::Director& director);

    // A scene holds its screen as its one layer; a layer of no game screen is None.
    static Screen screenOf(const engine::Scene* scene);
    // The fight `scene` holds, once its nodes are built (they wait for the fighters' sheets).
    static PlayScene* builtFightOf(const engine::Scene* scene);
    // "home", "tutorial", "settings", "fight", "result"; "none".
    static const char* words(Screen screen);

    Screen screen() const;
    // The running scene's layer, whichever screen it is.
    engine::Node* layer() const;
    // The fight, from the moment its screen runs (still loading included).
    PlayScene* fight() const;
    PlayScene* builtFight() const;
    // Of a built fight; nothing elsewhere.
    std::optional<Phase> phase() const;
    // The fight takes taps: the prompt waits for one, or the fight is on.
    bool isFightOpen() const;

    // What stands over the fight and takes its taps first.
    bool isPauseMenuShown() const;
    RewardDialog* rewardBoard() const;
    ReviveDialog* reviveBoard() const;
    // The first of the host's panels on the overlay, if any.
    Panel hostPanel() const;

    bool isComboFull() const;
    // The centre of the combo gauge's tap area, in any fight that has one.
    std::optional<engine::Vec2> comboGauge() const;
    // A place where a tap reaches the screen itself and no button: the first of a few
    // points that no shown button covers, the middle of the fight above the bar first.
    std::optional<engine::Vec2> freePoint() const;
    // The buttons a finger could press: in a menu, enabled, shown, their centre on the
    // screen (a board sliding away takes its buttons below the bottom edge); the overlay's
    // first, then the running scene's, each in drawing order.
    std::vector<engine::ImageButton*> pressableButtons() const;

private:
    const engine::Director& director_;
};

}  // namespace app
