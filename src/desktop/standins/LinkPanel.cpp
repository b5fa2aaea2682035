// The link panel's words.
#include "desktop/standins/LinkPanel.h"

#include "desktop/standins/OverlayStyle.h"

namespace desktop {
namespace {

// Turns a link that was not opened into a title and a few short lines, then lays them out on a
// closable panel. The two steps are separate: describe only makes text, and the constructor shows
// whatever Text it is handed. Long parts are shortened in describe, so the constructor does no
// fitting of its own.
constexpr engine::Size kPanel(760, 400);
constexpr const char* kStoreSearch = "market://search?q=";
constexpr size_t kLongestLine = 44;  // characters of the text font at its size across the panel

// A long link is cut in the middle: its start says where it goes, its end what it names.
std::string fitted(const std::string& text) {
    if (text.size() <= kLongestLine) return text;
    // Room is left for the three dots: (44 - 3) / 2 = 20, so a cut text is 20 + 3 + 20 = 43 long.
    // As only texts over 44 get here, the two halves never overlap.
    const size_t half = (kLongestLine - 3) / 2;
    return text.substr(0, half) + "..." + text.substr(text.size() - half);
}

}  // namespace

LinkPanel::Text LinkPanel::describe(const std::string& url, const std::string& why) {
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test.
    if (url.rfind(kStoreSearch, 0) == 0) {
        std::string query = url.substr(std::string(kStoreSearch).size());
        if (query.rfind("pub:", 0) == 0) query = "games by " + query.substr(4);
        return {"MORE GAMES",
                {"on a phone the store opens here,", "showing " + fitted(query) + ".",
                 "the desktop has no store,", "so nothing was opened."}};
    }
    if (url.empty()) return {"LINK", {"the game asked to open a link", "but gave none."}};
    return {"LINK", {"this link could not be opened:", fitted(url), fitted(why)}};
}

engine::RefPtr<LinkPanel> LinkPanel::create(engine::Size screen, const Text& text,
                                            std::function<void()> onClosed) {
    return engine::RefPtr<LinkPanel>::adopt(new LinkPanel(screen, text, std::move(onClosed)));
}

LinkPanel::LinkPanel(engine::Size screen, const Text& text, std::function<void()> onClosed)
    : ClosablePanel(screen, kPanel, -140, std::move(onClosed)) {
    const float middle = screen.width / 2;
    auto title =
        OverlayStyle::label(text.title, OverlayStyle::kTitleFont, 56, OverlayStyle::kAccent);
    title->setPosition(middle, screen.height / 2 + 140);
    addChild(title);
    // Lines go down in steps of 42, so four of them stand at 70, 28, -14 and -56 from the middle.
    float y = screen.height / 2 + 70;
    for (const std::string& line : text.lines) {
        auto label = OverlayStyle::label(line, OverlayStyle::kTextFont, 30);
        label->setPosition(middle, y);
        addChild(label);
        y -= 42;
    }
}

}  // namespace desktop
