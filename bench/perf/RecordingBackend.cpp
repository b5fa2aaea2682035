// The recording backend: the recorder is built on the real backend's renderer, so it
// has to come after it.
#include "RecordingBackend.h"

namespace varnok_bench {

RecordingBackend::RecordingBackend(const engine::BackendOptions& options)
    : real_(engine::Backend::createSdl(options)), recorder_(real_->renderer()) {}

}  // namespace varnok_bench
