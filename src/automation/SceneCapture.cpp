// Pictures and scene dumps of the running scene.
#include "automation/SceneCapture.h"

#include "engine/Engine.h"
#include "engine/base/ResourceError.h"
#include "engine/debug/SceneDump.h"
#include "engine/store/AtomicFile.h"

namespace automation {

void SceneCapture::saveShot(engine::Engine& engine, const std::string& path) {
    engine.draw();
    // The reason goes into the one error line the program ends with, not the log as well.
    std::string error;
    if (!engine.saveScreenshot(path, error)) throw engine::ResourceError(path, "shot", error);
}

void SceneCapture::dump(engine::Engine& engine, const std::string& path) {
    // Through the one writer of the game's files: a FIFO, a device or a link under the name is
    // refused, and a full disk leaves the last dump whole.
    const auto written = engine::AtomicFile::write(
        path, engine::SceneDump::dumpRunningScene(engine.director(), 2) + "\n",
        engine::AtomicFile::Durability::Unsynced);
    if (!written.written) throw engine::ResourceError(path, "dump", written.error);
}

}  // namespace automation
