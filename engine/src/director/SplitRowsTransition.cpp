// The old picture is captured once, so its rows can slide without drawing the old scene
// several times with clipping, which the renderer does not offer.
#include "director/SplitRowsTransition.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/ResourceError.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"

namespace engine {

void SplitRowsTransition::capture(Renderer& renderer, Scene* outgoing) {
    captured_ = true;
    if (!outgoing) return;
    const int width = static_cast<int>(std::lround(screen_.width));
    const int height = static_cast<int>(std::lround(screen_.height));
    renderer.beginCapture(width, height, Color3B{0, 0, 0});
    outgoing->visit(renderer, Transform::identity(), 255);
    try {
        // Kept where it was drawn: on a GPU, reading it back would stall the pipeline.
        picture_ = renderer.endCaptureTexture("split-rows transition");
    } catch (const ResourceError& error) {
        logError("the split-rows transition shows no rows: %s", error.what());
    }
}

void SplitRowsTransition::draw(Renderer& renderer, Scene*, Scene* incoming) {
    if (incoming) incoming->visit(renderer, Transform::identity(), 255);
    if (!picture_) return;
    const float shift = static_cast<float>(progress()) * screen_.width;
    const float rowHeight = screen_.height / kRows;
    const float texRow = static_cast<float>(picture_->height()) / kRows;
    const float texWidth = static_cast<float>(picture_->width());
    for (int row = 0; row < kRows; ++row) {
        // Row 0 is the top one; even rows go left, odd rows right.
        const float dx = row % 2 == 0 ? -shift : shift;
        const float top = screen_.height - row * rowHeight;
        const float bottom = top - rowHeight;
        const float texTop = row * texRow;
        Quad quad;
        quad.corners[0] = {dx, bottom};
        quad.corners[1] = {dx + screen_.width, bottom};
        quad.corners[2] = {dx + screen_.width, top};
        quad.corners[3] = {dx, top};
        quad.texCoords[0] = {0, texTop + texRow};
        quad.texCoords[1] = {texWidth, texTop + texRow};
        quad.texCoords[2] = {texWidth, texTop};
        quad.texCoords[3] = {0, texTop};
        quad.opaque = true;  // drawn over an opaque clear
        renderer.drawQuad(*picture_, quad, Color3B{255, 255, 255}, 255);
    }
}

}  // namespace engine
