// The scale follows the text's own width, measured by the font when the text was set.
#include "game/LabelFit.h"

void LabelFit::fitWidth(engine::Label& label, float room) {
    const float width = label.getContentSize().width;
    label.setScale(width > room && room > 0 ? room / width : 1.0f);
}
