// The recording platform: the recorder is built on the real platform's renderer, so it
// has to come after it.
#include "RecordingPlatform.h"

namespace varnok_bench {

RecordingPlatform::RecordingPlatform(const engine::PlatformOptions& options)
    : real_(engine::Platform::createSdl(options)), recorder_(real_->renderer()) {}

}  // namespace varnok_bench
