// `varnok-export-icon RESOURCES OUT.png`: writes the window's icon, a frame of the asset
// pack, as a PNG of its own, for the desktop entry an installation puts in the menus.
#include <cstdio>
#include <exception>
#include <filesystem>

#include "desktop/WindowIcon.h"
#include "engine/Engine.h"
#include "engine/cache/SpriteFrameCache.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: varnok-export-icon RESOURCES OUT.png\n");
        return 2;
    }
    try {
        const std::filesystem::path out = std::filesystem::absolute(argv[2]);
        engine::EngineOptions options;
        options.resourceDir = argv[1];
        options.writableDir = out.parent_path().string();
        options.mute = true;
        options.echoDebugLog = false;
        options.designSize = {1136, 640};
        engine::Engine engine(options);
        engine.frames().addSpriteFramesWithFile(desktop::WindowIcon::kSheet);
        const auto icon = desktop::WindowIcon::fromFrame(engine, desktop::WindowIcon::kFrame);
        if (!icon || !engine.imageDecoder().savePng(*icon, out.string())) {
            std::fprintf(stderr, "varnok-export-icon: the icon %s could not be written to %s\n",
                         desktop::WindowIcon::kFrame, out.c_str());
            return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "varnok-export-icon: %s\n", e.what());
        return 1;
    }
    return 0;
}
