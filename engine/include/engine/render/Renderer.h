// What the scene graph needs of a drawing backend. Nodes describe textured quads in design
// coordinates (y up); the backend maps them onto its target and owns every backend handle.
#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/render/Image.h"
#include "engine/render/OpacityMask.h"
#include "engine/render/Texture.h"

namespace engine {

class CopyPlan;

struct Quad {
    // Corners in design coordinates: bottom-left, bottom-right, top-right, top-left.
    Vec2 corners[4];
    // Texture coordinates in pixels (y down from the picture's top-left) for the same corners.
    Vec2 texCoords[4];
    // Every texel shown is fully opaque, so at full opacity the quad hides what lies behind
    // it and may be copied without blending.
    bool opaque = false;
    // Else, where known, how its texels split into parts to leave out, to copy and to blend;
    // it outlives the call.
    const CopyPlan* plan = nullptr;
};

class Font : public Ref {
public:
    virtual ~Font() = default;
    // Size of one line of text in points, from the font's real metrics.
    virtual Size measure(const std::string& utf8) = 0;
};

class Renderer {
public:
    virtual ~Renderer() = default;

    virtual Size targetSize() const = 0;  // design size the frame is drawn at

    virtual void beginFrame(Color3B clear) = 0;
    virtual void drawQuad(Texture& texture, const Quad& quad, Color3B tint, uint8_t opacity) = 0;
    // Solid colour rectangle (transitions, host overlays).
    virtual void fillRect(const Rect& r, Color3B color, uint8_t opacity) = 0;
    virtual void endFrame() = 0;

    // Textures; every call on the main thread.
    virtual RefPtr<Texture> createTexture(const Image& image) = 0;
    // A texture whose pixels reach the renderer at the next uploadPending(), or when it is
    // first drawn if that comes sooner: a freshly loaded picture can be handed on before its
    // upload is paid for. Throws as createTexture does when the picture does not fit its
    // size; an upload that fails later is logged and the texture draws nothing.
    virtual RefPtr<Texture> createTextureLater(Image image) { return createTexture(image); }
    virtual void uploadPending() noexcept {}
    virtual RefPtr<Texture> renderText(Font& font, const std::string& utf8, Color3B color) = 0;
    // Throws ResourceError when the file is missing or not a font.
    virtual RefPtr<Font> loadFont(const std::string& path, float size) = 0;

    // Off-screen drawing: frames drawn between beginCapture and endCapture go into a picture
    // of the given pixel size instead of the screen; the picture is returned by endCapture.
    virtual void beginCapture(int width, int height, Color3B clear) = 0;
    virtual Image endCapture() = 0;
    // Ends the capture and keeps the picture as a texture; a renderer that can draw into
    // textures hands over the one it drew into, with no trip through main memory.
    virtual RefPtr<Texture> endCaptureTexture(const std::string& name) {
        Image image = endCapture();
        if (image.rgba.empty()) return nullptr;
        image.source = name;
        return createTexture(image);
    }
    // The last finished frame as pixels (what a screenshot shows).
    virtual Image readFrame() = 0;
};

// Picture decoding, safe to call from the loader thread. Throws ResourceError.
class ImageDecoder {
public:
    virtual ~ImageDecoder() = default;
    virtual Image decode(const std::string& path) = 0;
    // The picture and which of its pixels are opaque or transparent; a decoder that sees the
    // rows one by one learns the latter on the way.
    virtual Image decodeWithOpacity(const std::string& path, OpacityMask& opacity) {
        Image image = decode(path);
        opacity = OpacityMask(image);
        return image;
    }
    // Writes a PNG with alpha; false, with the reason in `error`, when it cannot. Nothing is
    // logged, so a caller that reports the failure itself says it once.
    virtual bool writePng(const Image& image, const std::string& path, std::string& error) = 0;
    // The same, naming the file and the reason in the log.
    bool savePng(const Image& image, const std::string& path) {
        std::string error;
        if (writePng(image, path, error)) return true;
        logError("cannot save %s: %s", path.c_str(), error.c_str());
        return false;
    }
    // Called by a thread that decoded, just before it ends: frees what the decoder keeps
    // for that thread alone.
    virtual void releaseThreadState() {}
};

}  // namespace engine
