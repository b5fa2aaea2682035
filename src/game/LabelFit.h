// Long numbers in a fixed place: a label whose text grew wider than the room beside it is
// drawn smaller, at the same place and with the same text, rather than over its neighbour.
#pragma once

#include "engine/scene/Label.h"

class LabelFit {
public:
    // Scales `label` down to `room` points wide when its text is wider; back to full size
    // when the text fits again.
    static void fitWidth(engine::Label& label, float room);
};
