// The leaderboard table.
#include "desktop/standins/LeaderboardPanel.h"

#include "desktop/standins/OverlayStyle.h"
#include "engine/scene/ColorRect.h"

namespace desktop {
namespace {

// Builds the whole table once, in the constructor, as labels and rectangles added to the panel;
// nothing here refreshes it, so a later score needs a new panel. The base class takes the panel's
// size and the closing callback, and the constructor then works downwards from the title to either
// one "no runs" line or the headings and rows. Headings and cells use the same column offsets,
// which keeps them in line.
constexpr engine::Size kPanel(760, 480);
constexpr float kRowWidth = 640;
constexpr float kRowHeight = 38;
// Four more than kRowHeight, which leaves a thin gap between neighbouring stripes.
constexpr float kRowStep = 42;
// Column centres, from the screen's middle.
constexpr float kPlaceX = -240;
constexpr float kScoreX = -60;
constexpr float kDateX = 180;
constexpr engine::Color3B kStripe{46, 51, 64};
constexpr engine::Color3B kCurrentStripe{84, 68, 30};

}  // namespace

engine::RefPtr<LeaderboardPanel> LeaderboardPanel::create(engine::Size screen, const Table& table,
                                                          std::function<void()> onClosed) {
    return engine::RefPtr<LeaderboardPanel>::adopt(
        new LeaderboardPanel(screen, table, std::move(onClosed)));
}

LeaderboardPanel::LeaderboardPanel(engine::Size screen, const Table& table,
                                   std::function<void()> onClosed)
    : ClosablePanel(screen, kPanel, -196, std::move(onClosed)) {
    const float middle = screen.width / 2;
    auto title =
        OverlayStyle::label("LEADERBOARD", OverlayStyle::kTitleFont, 56, OverlayStyle::kAccent);
    title->setPosition(middle, screen.height / 2 + 188);
    addChild(title);
    auto name = OverlayStyle::label(table.title, OverlayStyle::kTextFont, 30);
    name->setPosition(middle, screen.height / 2 + 140);
    addChild(name);

    // The centre of the heading line; each row goes one step further down. With five runs, the
    // most LocalLeaderboard keeps, the last row is centred at 96 - 5 * 42 = -114 from the middle.
    float y = screen.height / 2 + 96;
    if (table.runs.empty()) {
        auto none = OverlayStyle::label(kNoRuns, OverlayStyle::kTextFont, 28);
        none->setPosition(middle, y - kRowStep * 2);
        addChild(none);
    } else {
        const std::pair<float, const char*> headings[] = {
            {kPlaceX, "place"}, {kScoreX, "score"}, {kDateX, "date"}};
        for (const auto& [x, text] : headings) {
            auto heading =
                OverlayStyle::label(text, OverlayStyle::kTextFont, 24, OverlayStyle::kAccent);
            heading->setPosition(middle + x, y);
            addChild(heading);
        }
        // Places follow the list's order from 1, with no sorting here: the caller must pass the
        // runs highest first, and equal scores still get different places.
        int place = 0;
        for (const LocalLeaderboard::Run& run : table.runs) {
            y -= kRowStep;
            ++place;
            // The test for an empty key matters: a best carried over without a listed run has an
            // empty key too, and would be picked out as the current run when there is none.
            addRow(screen, y, place, run, !table.currentRun.empty() && run.key == table.currentRun);
        }
    }
}

void LeaderboardPanel::addRow(engine::Size screen, float y, int place,
                              const LocalLeaderboard::Run& run, bool current) {
    const float middle = screen.width / 2;
    auto stripe =
        engine::ColorRect::create(current ? kCurrentStripe : kStripe, {kRowWidth, kRowHeight});
    // A rectangle is placed by its bottom-left corner and a label by its centre, so half the
    // stripe's size is taken off to centre it on the row.
    stripe->setPosition(middle - kRowWidth / 2, y - kRowHeight / 2);
    addChild(stripe);
    const engine::Color3B colour = current ? OverlayStyle::kAccent : OverlayStyle::kText;
    // The pairs own their strings, since std::to_string returns temporaries that a plain pointer
    // would outlive.
    const std::pair<float, std::string> cells[] = {
        {kPlaceX, std::to_string(place)},
        {kScoreX, std::to_string(run.score)},
        {kDateX, run.date.empty() ? std::string(kEarlier) : run.date}};
    for (const auto& [x, text] : cells) {
        auto cell = OverlayStyle::label(text, OverlayStyle::kTextFont, 30, colour);
        cell->setPosition(middle + x, y);
        addChild(cell);
    }
}

}  // namespace desktop
