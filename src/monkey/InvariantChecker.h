// The rules the game must keep whatever the player, the device or the host does. The cheap
// ones (the fight's numbers and flags, the scenes) hold at the end of every frame; the node
// census (released screens, the home screen's live nodes) is taken after every event.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "monkey/NodeCensus.h"
#include "monkey/Violation.h"

namespace engine {
class Engine;
class Scene;
}  // namespace engine

class PlayScene;

namespace monkey {

class InvariantChecker {
public:
    explicit InvariantChecker(engine::Engine& engine);

    std::optional<Violation> afterFrame();
    // `event` is only remembered, for the message about the home screen's baseline.
    std::optional<Violation> afterEvent(long event);

    const NodeCensus& census() const { return census_; }
    // How often the settled home screen's live nodes were compared with the baseline.
    long homeComparisons() const { return homeComparisons_; }
    // The play screen showing now (running or fading out), once its nodes are built.
    static PlayScene* builtPlayScreen(engine::Scene* scene);

    // The single rules, for tests that forge a broken state.
    static std::optional<Violation> checkHealth(const PlayScene& screen);
    static std::optional<Violation> checkCombo(const PlayScene& screen);
    static std::optional<Violation> checkPlayerCards(const PlayScene& screen);
    static std::optional<Violation> checkPicker(const PlayScene& screen);
    static std::optional<Violation> checkFlags(const PlayScene& screen);
    static std::optional<Violation> checkBoards(const PlayScene& screen);

private:
    std::optional<Violation> checkScenes() const;
    std::optional<Violation> checkFight(engine::Scene* scene) const;
    std::optional<Violation> checkLog();
    std::optional<Violation> checkHomeBaseline(long event);
    bool isHomeSettled() const;

    engine::Engine& engine_;
    NodeCensus census_;
    size_t errorsSeen_ = 0;
    std::optional<size_t> homeBaseline_;
    long baselineEvent_ = 0;
    long homeComparisons_ = 0;
};

}  // namespace monkey
