// The leaderboard panel's rows and its close button.
#include "desktop/standins/LeaderboardPanel.h"

#include "desktop/standins/GameServiceNames.h"
#include "desktop/standins/OverlayStyle.h"
#include "engine/scene/ColorRect.h"

namespace desktop {
namespace {

// Builds the whole panel once in the constructor, from the scores passed in, so later scores do
// not appear in an open panel. The close button leads to close(), which takes the panel out of the
// scene and then calls onClosed_. Rows start 100 above the middle and step down by 44, so the
// sixth sits at -120, above the button at -180; a higher row limit needs a new layout.
constexpr int kRowsShown = 6;

}  // namespace

engine::RefPtr<LeaderboardPanel> LeaderboardPanel::create(engine::Size screen,
                                                          const std::map<std::string, int>& best,
                                                          std::function<void()> onClosed) {
    return engine::RefPtr<LeaderboardPanel>::adopt(
        new LeaderboardPanel(screen, best, std::move(onClosed)));
}

LeaderboardPanel::LeaderboardPanel(engine::Size screen, const std::map<std::string, int>& best,
                                   std::function<void()> onClosed)
    : onClosed_(std::move(onClosed)) {
    setContentSize(screen);
    addChild(OverlayStyle::modalMenu(screen, {0, 0, 0}, 190));

    const engine::Size panel(760, 480);
    auto board = engine::ColorRect::create(OverlayStyle::kPanel, panel);
    board->setPosition((screen.width - panel.width) / 2, (screen.height - panel.height) / 2);
    addChild(board);
    auto title =
        OverlayStyle::label("LEADERBOARD", OverlayStyle::kTitleFont, 56, OverlayStyle::kAccent);
    title->setPosition(screen.width / 2, screen.height / 2 + 180);
    addChild(title);

    float y = screen.height / 2 + 100;
    int shown = 0;
    for (const auto& [id, score] : best) {
        // The map is ordered by identifier, so the rows kept are the first six identifiers, not
        // the six highest scores.
        if (shown++ == kRowsShown) break;
        auto row = OverlayStyle::label(
            GameServiceNames::leaderboardTitle(id) + ": best score " + std::to_string(score),
            OverlayStyle::kTextFont, 32);
        row->setPosition(screen.width / 2, y);
        addChild(row);
        y -= 44;
    }
    // With no entries the loop left y at the first row's height, where this line goes instead.
    if (best.empty()) {
        auto none = OverlayStyle::label("no scores yet", OverlayStyle::kTextFont, 32);
        none->setPosition(screen.width / 2, y);
        addChild(none);
    }

    auto closeButton =
        OverlayStyle::textButton("CLOSE", {200, 60}, [this](engine::ImageButton*) { close(); });
    closeButton->setPosition(screen.width / 2, screen.height / 2 - 180);
    addChild(engine::Menu::create({closeButton}));
}

void LeaderboardPanel::close() {
    // A second call does nothing, so onClosed_ runs at most once.
    if (closed_) return;
    closed_ = true;
    engine::RefPtr<LeaderboardPanel> keep =
        engine::RefPtr<LeaderboardPanel>::retain(this);  // the parent may hold the last reference
    removeFromParent();
    // Runs after the removal, so the callback finds the panel already detached; an empty callback
    // is allowed.
    if (onClosed_) onClosed_();
}

}  // namespace desktop
