// The recorder's lines, in the script language the replay reads.
#include "automation/SessionRecorder.h"

#include "automation/KeyName.h"
#include "automation/Script.h"
#include "engine/base/Log.h"
#include "engine/base/NumberText.h"
#include "engine/base/ResourceError.h"
#include "engine/store/AtomicFile.h"

namespace automation {
namespace {

// A minute of play between saves: what a crash could lose, against rewriting the file.
constexpr long kFramesBetweenWrites = 3600;

// Nine significant digits bring every float back exactly; as "%.9g" writes them, but always
// with a decimal point, whatever locale the machine has set.
std::string numberText(float value) {
    return engine::NumberText::write(static_cast<double>(value), 9);
}

std::string pointText(engine::Vec2 p) { return numberText(p.x) + " " + numberText(p.y); }

const char* touchVerb(engine::EventDispatcher::Phase phase) {
    switch (phase) {
    case engine::EventDispatcher::Phase::Began: return "press";
    case engine::EventDispatcher::Phase::Moved: return "move";
    case engine::EventDispatcher::Phase::Ended:
    case engine::EventDispatcher::Phase::Cancelled: break;
    }
    return "release";
}

}  // namespace

SessionRecorder::SessionRecorder(std::string path, uint32_t seed) : path_(std::move(path)) {
    text_ =
        std::string(Script::kRecordingMark) + " Replay it with: varnok --script " + path_ +
        "\n"
        "# (headless or in a window), with a data folder holding the settings the run began with.\n"
        "seed " +
        std::to_string(seed) + "\n";
    write();
}

void SessionRecorder::at(long frame) {
    if (frame == lastFrame_) return;
    text_ += "at " + std::to_string(frame) + "\n";
    lastFrame_ = frame;
}

void SessionRecorder::frameInput(long frame, const engine::EventDispatcher& events) {
    for (const engine::Key key : events.pendingKeys()) {
        at(frame);
        text_ += "key " + KeyName::of(key) + "\n";
        ++events_;
    }
    for (const auto& touch : events.pendingTouches()) {
        at(frame);
        text_ += std::string(touchVerb(touch.phase)) + " " + pointText(touch.point) + " " +
                 std::to_string(touch.id) + "\n";
        ++events_;
    }
    if (frame - lastWrite_ >= kFramesBetweenWrites) {
        lastWrite_ = frame;
        // A save that fails in mid-run costs only what a crash would; the last one says so.
        try {
            write();
        } catch (const engine::ResourceError& error) {
            engine::logError("%s", error.what());
        }
    }
}

void SessionRecorder::appEvent(long frame, engine::AppEvent event) {
    const char* line = event == engine::AppEvent::EnterBackground   ? "background"
                       : event == engine::AppEvent::EnterForeground ? "foreground"
                       : event == engine::AppEvent::LowMemory       ? "lowmemory"
                                                                    : nullptr;
    if (!line) return;  // the end of the run is its last `at`
    at(frame);
    text_ += std::string(line) + "\n";
    ++events_;
}

void SessionRecorder::hostCallback(long frame, const std::string& name) {
    at(frame);
    text_ += "host " + name + "\n";
    ++events_;
}

std::string SessionRecorder::finish(long frame) {
    at(frame);
    text_ += std::string(Script::kEndLine) + "\n";  // what the saves in mid-run lack
    write();
    return "recorded " + std::to_string(events_) + " events over " + std::to_string(frame) +
           " frames into " + path_ + "; replay with --script " + path_;
}

void SessionRecorder::write() {
    const auto result = engine::AtomicFile::write(path_, text_);
    if (!result.written) throw engine::ResourceError(path_, "--record", result.error);
}

}  // namespace automation
