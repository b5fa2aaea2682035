// The game with its assets where a phone has them: inside a package that no file path
// reaches. This executable defines SDL_RWFromFile itself, so every file stream the game or
// the SDL libraries open comes here first; assets are served from memory under a folder
// that does not exist, so an asset opened any other way (fopen, ifstream, std::filesystem)
// is simply not found and the run fails naming it.
#include <SDL2/SDL_rwops.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <set>
#include <string>

#include "ScreenTest.h"

namespace {

const std::string kPackage = "/varnok-package-in-memory";

struct Package {
    std::mutex mutex;
    std::map<std::string, std::string> files;  // path under kPackage -> bytes
    std::set<std::string> served;
};

Package& package() {
    static Package instance;
    return instance;
}

void fillPackage(const std::string& from) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(from)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string relative = std::filesystem::relative(entry.path(), from).string();
        package().files[kPackage + "/" + relative] = {std::istreambuf_iterator<char>(in),
                                                      std::istreambuf_iterator<char>()};
    }
}

}  // namespace

extern "C" SDL_RWops* SDL_RWFromFile(const char* file, const char* mode) {
    const std::string path = file ? file : "";
    if (path.rfind(kPackage + "/", 0) == 0) {
        std::lock_guard<std::mutex> lock(package().mutex);
        auto it = package().files.find(path);
        if (it == package().files.end() || std::string(mode).find('r') == std::string::npos) {
            SDL_SetError("%s is not in the package", file);
            return nullptr;
        }
        package().served.insert(path.substr(kPackage.size() + 1));
        return SDL_RWFromConstMem(it->second.data(), static_cast<int>(it->second.size()));
    }
    using Open = SDL_RWops* (*)(const char*, const char*);
    static const Open real = reinterpret_cast<Open>(dlsym(RTLD_NEXT, "SDL_RWFromFile"));
    return real(file, mode);
}

class PackagedAssetsTest : public ScreenTest {
protected:
    void SetUp() override {
        if (package().files.empty()) fillPackage(resourcesDir());
        ASSERT_FALSE(std::filesystem::exists(kPackage));
        ScreenTest::SetUp();
    }
    void adjustOptions(engine::EngineOptions& options) override {
        options.resourceDir = kPackage;
        options.mute = false;  // so that the sounds are decoded, not only looked up
    }
    bool served(const std::string& name) {
        std::lock_guard<std::mutex> lock(package().mutex);
        return package().served.count(name) != 0;
    }
};

TEST_F(PackagedAssetsTest, TheGamePlaysFromAPackageNoPathReaches) {
    boot().launch();
    settle();
    tapOn("play button.png");  // the first run: the tutorial
    settle();
    tapOn("play button.png");
    step(30);
    tapOn("play button.png");
    settle();
    ASSERT_NE(findNodeShowing("pause button.png"), nullptr) << "the play screen did not come up";
    for (const char* asset :
         {"res/ui_home.plist", "res/ui_home.png", "res/player.plist", "res/player.png",
          "res/tutorial.png", "sounds/attack1.mp3", "sounds/background.mp3"})
        EXPECT_TRUE(served(asset)) << asset << " was not read through a file stream";
    bool fontServed = false;
    {
        std::lock_guard<std::mutex> lock(package().mutex);
        for (const std::string& name : package().served) fontServed |= name.rfind("fonts/", 0) == 0;
    }
    EXPECT_TRUE(fontServed) << "no font was read through a file stream";
    EXPECT_FALSE(logContains("no such file")) << "an asset was looked for outside the file streams";
}
