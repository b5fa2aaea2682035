// A button made of a normal and a pressed picture. It lives inside a Menu, which routes
// touches to it: pressed picture while held, handler on release inside.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace engine {

class ImageButton : public Node {
public:
    using Handler = std::function<void(ImageButton* sender)>;

    static RefPtr<ImageButton> create(const std::string& normalFrame,
                                      const std::string& pressedFrame, Handler handler);
    static RefPtr<ImageButton> create(Sprite* normal, Sprite* pressed, Handler handler);

    void setEnabled(bool e) { enabled_ = e; }
    bool isEnabled() const { return enabled_; }
    bool isSelected() const { return selected_; }
    void selected();    // shows the pressed picture
    void unselected();  // back to the normal picture
    void activate();    // calls the handler with this button

    Sprite* normalImage() const { return normal_.get(); }
    Sprite* pressedImage() const { return pressed_.get(); }
    std::string shownFrameName() const override;
    void describe(Properties& props) const override;

private:
    ImageButton(Sprite* normal, Sprite* pressed, Handler handler);

    RefPtr<Sprite> normal_;
    RefPtr<Sprite> pressed_;
    Handler handler_;
    bool enabled_ = true;
    bool selected_ = false;
};

}  // namespace engine
