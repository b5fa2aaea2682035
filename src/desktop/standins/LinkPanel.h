// What the desktop shows for a link it did not open (the phone store's "more games" page,
// or a web page the browser could not take): a short panel saying what a phone would have
// shown and why nothing opened here, over the game until the player closes it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "desktop/standins/ClosablePanel.h"

namespace desktop {

class LinkPanel : public ClosablePanel {
public:
    struct Text {
        std::string title;
        std::vector<std::string> lines;  // at most four fit
    };

    // The words for `url`, not opened because of `why`.
    static Text describe(const std::string& url, const std::string& why);

    static engine::RefPtr<LinkPanel> create(engine::Size screen, const Text& text,
                                            std::function<void()> onClosed);
    std::string className() const override { return "LinkPanel"; }

private:
    LinkPanel(engine::Size screen, const Text& text, std::function<void()> onClosed);
};

}  // namespace desktop
