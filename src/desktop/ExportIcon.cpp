// `varnok-export-icon OUT_DIR SIZE...`: writes the game's icon as OUT_DIR/varnok-SIZE.png for
// each size, for the desktop entry an installation puts in the menus.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>

#include "desktop/AppIcon.h"
#include "engine/Engine.h"

// Starts a muted engine with the output folder as both its resource and writable folder, then
// paints and saves one picture per size, in argument order. The exit status is 2 for bad
// arguments, 1 for a failed save or an exception, and 0 once each size is written. Sizes are
// checked only as they are reached, so pictures saved before a refused one stay on disk.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: varnok-export-icon OUT_DIR SIZE...\n");
        return 2;
    }
    try {
        const std::filesystem::path out = std::filesystem::absolute(argv[1]);
        std::filesystem::create_directories(out);
        engine::EngineOptions options;
        options.resourceDir = out.string();
        options.writableDir = out.string();
        options.mute = true;
        options.echoDebugLog = false;
        options.designSize = {1136, 640};
        engine::Engine engine(options);
        for (int i = 2; i < argc; ++i) {
            const int size = std::atoi(argv[i]);
            // atoi gives 0 for a word such as "big", so the lower bound refuses that too.
            if (size < 16 || size > 1024) {
                std::fprintf(stderr, "varnok-export-icon: size \"%s\" is not 16 to 1024\n",
                             argv[i]);
                return 2;
            }
            const std::string file = (out / ("varnok-" + std::to_string(size) + ".png")).string();
            if (!engine.imageDecoder().savePng(desktop::AppIcon::paint(size), file)) return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "varnok-export-icon: %s\n", e.what());
        return 1;
    }
    return 0;
}
