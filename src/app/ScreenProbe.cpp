// Reading the screen off the scene tree.
#include "app/ScreenProbe.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/director/Director.h"
#include "engine/scene/ImageButton.h"
#include "engine/scene/Menu.h"
#include "engine/scene/NodeFinder.h"
#include "engine/scene/Scene.h"
#include "game/ComboBar.h"
#include "game/PlayScene.h"
#include "game/ResultScene.h"
#include "game/ReviveDialog.h"
#include "game/RewardDialog.h"
#include "game/SettingScene.h"
#include "game/SplashScene.h"
#include "game/TutorialScene.h"

namespace app {
namespace {

// Answers null for a null scene and for one without children, so callers can hand over whatever
// the director returns. Only the first child counts as the layer: a node of another kind placed
// ahead of it would make screenOf() answer None. The scene keeps ownership of what is returned.
engine::Node* layerOf(const engine::Scene* scene) {
    if (!scene || scene->getChildren().empty()) return nullptr;
    return scene->getChildren().front().get();
}

// A dynamic_cast of a null pointer gives null, so a missing layer is simply no T; classes derived
// from T match too.
template <class T>
bool is(const engine::Node* node) {
    return dynamic_cast<const T*>(node) != nullptr;
}

// Searches direct children only and returns the first match that is running, so a dialog still
// attached but not running is passed over. The null check lets the board queries pass fight() on
// unchecked.
template <class T>
T* runningChild(const engine::Node* node) {
    if (!node) return nullptr;
    for (const auto& child : node->getChildren()) {
        if (auto* t = dynamic_cast<T*>(child.get()); t && t->isRunning()) return t;
    }
    return nullptr;
}

// The host's panels belong to the host, above this layer and out of its reach: they are
// known by the names they give themselves.
ScreenProbe::PanelKind panelKind(const engine::Node& node) {
    using Kind = ScreenProbe::PanelKind;
    static const std::pair<const char*, Kind> kinds[] = {{"RewardedVideoOverlay", Kind::Video},
                                                         {"InterstitialAdvert", Kind::Advert},
                                                         {"LeaderboardPanel", Kind::Leaderboard},
                                                         {"LinkPanel", Kind::Link}};
    // Held as a std::string so that the == below compares text; two const char* would compare
    // addresses.
    const std::string name = node.className();
    for (const auto& [className, kind] : kinds) {
        if (name == className) return kind;
    }
    return Kind::None;
}

// Walks the tree depth first, adding a button before its own descendants, which gives the order
// pressableButtons() promises. The walk goes on below every child, whether or not that child was
// added.
void collectPressable(engine::Node& node, const engine::Rect& screen,
                      std::vector<engine::ImageButton*>& out) {
    // Only the direct parent is asked: a button wrapped in a plain node inside a menu is not
    // collected.
    const bool inMenu = is<engine::Menu>(&node);
    for (const auto& child : node.getChildren()) {
        auto* button = dynamic_cast<engine::ImageButton*>(child.get());
        // The null test must stay first, since the later tests use the button. The centre decides,
        // not the outline: a button centred at y = -30 is left out even if its upper edge still
        // shows.
        if (button && inMenu && button->isEnabled() && engine::NodeFinder::isShown(*button) &&
            screen.containsPoint(*engine::NodeFinder::centreOf(button)))
            out.push_back(button);
        collectPressable(*child, screen, out);
    }
}

}  // namespace

// Keeps only a reference, so the director must outlive the probe. Nothing is cached: each query
// reads the tree again, and the pointers it returns are borrowed from that tree.
ScreenProbe::ScreenProbe(const engine::Director& director) : director_(director) {}

ScreenProbe::Screen ScreenProbe::screenOf(const engine::Scene* scene) {
    // A null layer fails all the casts below and ends as None, so an empty or missing scene needs
    // no test of its own.
    const engine::Node* layer = layerOf(scene);
    if (is<SplashScene>(layer)) return Screen::Home;
    if (is<TutorialScene>(layer)) return Screen::Tutorial;
    if (is<SettingScene>(layer)) return Screen::Settings;
    if (is<PlayScene>(layer)) return Screen::Fight;
    if (is<ResultScene>(layer)) return Screen::Result;
    return Screen::None;
}

PlayScene* ScreenProbe::builtFightOf(const engine::Scene* scene) {
    auto* fight = dynamic_cast<PlayScene*>(layerOf(scene));
    // A set mainBar is the sign that the nodes are built; until then the answer is null although
    // the fight's layer is already there.
    return fight && fight->mainBar ? fight : nullptr;
}

const char* ScreenProbe::words(Screen screen) {
    // With no default case, a compiler that checks enum switches can point out a newly added
    // screen; the return after the switch covers values outside the enum.
    switch (screen) {
    case Screen::None: return "none";
    case Screen::Home: return "home";
    case Screen::Tutorial: return "tutorial";
    case Screen::Settings: return "settings";
    case Screen::Fight: return "fight";
    case Screen::Result: return "result";
    }
    return "";
}

ScreenProbe::Screen ScreenProbe::screen() const { return screenOf(director_.getRunningScene()); }

engine::Node* ScreenProbe::layer() const { return layerOf(director_.getRunningScene()); }

PlayScene* ScreenProbe::fight() const { return dynamic_cast<PlayScene*>(layer()); }

PlayScene* ScreenProbe::builtFight() const { return builtFightOf(director_.getRunningScene()); }

std::optional<ScreenProbe::Phase> ScreenProbe::phase() const {
    const PlayScene* fight = builtFight();
    if (!fight) return std::nullopt;
    // The run-in wins over the other two flags. After it, input on and not started is Prompt, both
    // on is Fighting, input off but started is Held, and both off is Ended.
    if (fight->isRunningIn) return Phase::RunningIn;
    if (fight->isInputEnabled) return fight->isFightStarted ? Phase::Fighting : Phase::Prompt;
    return fight->isFightStarted ? Phase::Held : Phase::Ended;
}

bool ScreenProbe::isFightOpen() const {
    const std::optional<Phase> now = phase();
    // Without a built fight the optional is empty and equals neither phase, so the answer is
    // false.
    return now == Phase::Prompt || now == Phase::Fighting;
}

bool ScreenProbe::isPauseMenuShown() const {
    const PlayScene* fight = this->fight();
    return fight && fight->pauseMenu && fight->pauseMenu->isRunning();
}

RewardDialog* ScreenProbe::rewardBoard() const { return runningChild<RewardDialog>(fight()); }

ReviveDialog* ScreenProbe::reviveBoard() const { return runningChild<ReviveDialog>(fight()); }

ScreenProbe::Panel ScreenProbe::hostPanel() const {
    // Children with names outside the table are skipped. With no overlay, or no known panel on it,
    // the default Panel comes back; whenever the kind is not None, the node is set.
    if (const engine::Scene* overlay = director_.getOverlayScene()) {
        for (const auto& child : overlay->getChildren()) {
            if (const PanelKind kind = panelKind(*child); kind != PanelKind::None)
                return {kind, child.get()};
        }
    }
    return {};
}

bool ScreenProbe::isComboFull() const {
    // Asks for the built fight, while comboGauge() accepts one still loading, so the two can
    // disagree and a caller that wants to release a strike needs both.
    const PlayScene* fight = builtFight();
    return fight && fight->comboBar && fight->comboBar->isFull();
}

std::optional<engine::Vec2> ScreenProbe::comboGauge() const {
    const PlayScene* fight = this->fight();
    if (!fight || !fight->comboTapArea) return std::nullopt;
    return engine::NodeFinder::centreOf(fight->comboTapArea);
}

std::optional<engine::Vec2> ScreenProbe::freePoint() const {
    const engine::Size screen = director_.getVisibleSize();
    // On a 480 by 800 screen these are (240, 480), (240, 780), (20, 400) and (460, 20), tried in
    // that order.
    const engine::Vec2 candidates[] = {{screen.width / 2, screen.height * 0.6f},
                                       {screen.width / 2, screen.height - 20},
                                       {20, screen.height / 2},
                                       {screen.width - 20, 20}};
    std::vector<engine::ImageButton*> buttons;
    // Buttons of both scenes are gathered before any point is tested, because a button in either
    // one would take the tap. Each scene may be absent.
    for (const engine::Node* root : {static_cast<engine::Node*>(director_.getOverlayScene()),
                                     static_cast<engine::Node*>(director_.getRunningScene())}) {
        if (!root) continue;
        const auto more = engine::NodeFinder::buttonsIn(*root);
        buttons.insert(buttons.end(), more.begin(), more.end());
    }
    for (const engine::Vec2& point : candidates) {
        const bool covered =
            std::any_of(buttons.begin(), buttons.end(), [&](const engine::ImageButton* b) {
                // The whole bounding box counts as covered, whatever shape the button's picture
                // has.
                return b->getWorldBoundingBox().containsPoint(point);
            });
        if (!covered) return point;
    }
    return std::nullopt;
}

std::vector<engine::ImageButton*> ScreenProbe::pressableButtons() const {
    const engine::Size size = director_.getVisibleSize();
    const engine::Rect screen(0, 0, size.width, size.height);
    std::vector<engine::ImageButton*> buttons;
    for (engine::Scene* root : {director_.getOverlayScene(), director_.getRunningScene()})
        if (root) collectPressable(*root, screen, buttons);
    return buttons;
}

}  // namespace app
