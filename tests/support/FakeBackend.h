// A backend with no window, no device and no image library: a recording renderer, a
// decoder that fabricates pictures of the right size and audio that only records.
#pragma once

#include <memory>

#include "FabricatingDecoder.h"
#include "FakeAudio.h"
#include "RecordingRenderer.h"
#include "engine/backend/Backend.h"

namespace varnok_test {

class FakeBackend : public engine::Backend {
public:
    FakeBackend() = default;
    // As the engine makes it, once the application has stated its surface attributes.
    explicit FakeBackend(const engine::BackendOptions& options) : surface_(options.surface) {}
    // As an engine's backend factory.
    static std::unique_ptr<engine::Backend> make(const engine::BackendOptions& options) {
        return std::make_unique<FakeBackend>(options);
    }

    engine::Renderer& renderer() override { return renderer_; }
    engine::ImageDecoder& imageDecoder() override { return decoder_; }
    engine::Audio& audio() override { return audio_; }
    void pumpEvents(engine::EventDispatcher&, std::vector<engine::AppEvent>&) override {}
    void present() override { ++presented_; }
    engine::SurfaceAttributes surfaceAttributes() const override { return surface_; }
    bool isHeadless() const override { return true; }
    double now() const override { return clock_; }
    void sleep(double seconds) override { clock_ += seconds; }

    RecordingRenderer& recorder() { return renderer_; }
    FabricatingDecoder& decoder() { return decoder_; }
    int presented() const { return presented_; }

private:
    RecordingRenderer renderer_;
    FabricatingDecoder decoder_;
    FakeAudio audio_;
    engine::SurfaceAttributes surface_;
    int presented_ = 0;
    double clock_ = 0;
};

}  // namespace varnok_test
