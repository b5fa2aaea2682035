// The real SDL backend, headless, with its renderer seen through a QuadRecorder.
#pragma once

#include <memory>

#include "QuadRecorder.h"
#include "engine/backend/Backend.h"

namespace varnok_bench {

// Owns a real backend and forwards the platform calls to it unchanged; only renderer() differs,
// handing out the recorder, so code that draws through this backend reaches the recorder first.
class RecordingBackend : public engine::Backend {
public:
    explicit RecordingBackend(const engine::BackendOptions& options);

    QuadRecorder& recorder() { return recorder_; }
    // Goes round the recorder: quads drawn through this reference do not pass through it.
    engine::Renderer& realRenderer() { return real_->renderer(); }

    engine::Renderer& renderer() override { return recorder_; }
    engine::ImageDecoder& imageDecoder() override { return real_->imageDecoder(); }
    engine::Audio& audio() override { return real_->audio(); }
    void pumpEvents(engine::EventDispatcher& touches, std::vector<engine::AppEvent>& out) override {
        real_->pumpEvents(touches, out);
    }
    void present() override { real_->present(); }
    engine::SurfaceAttributes surfaceAttributes() const override {
        return real_->surfaceAttributes();
    }
    bool isHeadless() const override { return real_->isHeadless(); }
    double now() const override { return real_->now(); }
    void sleep(double seconds) override { real_->sleep(seconds); }

private:
    // Must stay declared before recorder_: members are built in declaration order, whatever the
    // initialiser list says, and destroyed in reverse, so the real renderer outlives the recorder
    // built on it.
    std::unique_ptr<engine::Backend> real_;
    QuadRecorder recorder_;
};

}  // namespace varnok_bench
