// Pictures and scene dumps of the running scene.
#include "automation/SceneCapture.h"

#include <fstream>

#include "engine/Engine.h"
#include "engine/base/ResourceError.h"
#include "engine/debug/SceneDump.h"

namespace automation {

void SceneCapture::saveShot(engine::Engine& engine, const std::string& path) {
    engine.draw();
    // The reason goes into the one error line the program ends with, not the log as well.
    std::string error;
    if (!engine.saveScreenshot(path, error)) throw engine::ResourceError(path, "shot", error);
}

void SceneCapture::dump(engine::Engine& engine, const std::string& path) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << engine::SceneDump::dumpRunningScene(engine.director(), 2) << '\n';
    if (!out) throw engine::ResourceError(path, "dump", "the file could not be written");
}

}  // namespace automation
