// The drivers stand above the session: a source built as app code (linked to varnok_app alone)
// cannot include a header of automation/, while a program that links the automation can.
#ifdef INCLUDE_AUTOMATION
#include "automation/ScriptRunner.h"
#endif
#include "app/GameSession.h"

namespace {

// A driver of the session's own kind builds in app code: the session calls down, not up.
class FrameCounter : public app::SessionDriver {
public:
    bool beforeFrame(app::GameSession& session) override { return session.frame() < 10; }
};

}  // namespace

[[maybe_unused]] std::unique_ptr<app::SessionDriver> boundaryDriver() {
    return std::make_unique<FrameCounter>();
}
