// A headless SDL backend and a file locator over this folder's fixtures, for the tests of
// the backend and the caches that need no running engine.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/backend/Backend.h"
#include "engine/cache/FileLocator.h"

namespace engine::testing {

inline std::string fixturesDir() {
    return (std::filesystem::path(__FILE__).parent_path() / "fixtures").string();
}

// The game's own font when the resources are there, else a system font; empty if neither.
inline std::string testFontPath() {
    const std::filesystem::path here = std::filesystem::path(__FILE__).parent_path();
    for (const std::filesystem::path& candidate :
         {here / "../../../Resources/fonts/wendy.ttf",
          here / "../../../Resources/fonts/visitor_font.ttf",
          std::filesystem::path("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")})
        if (std::filesystem::is_regular_file(candidate))
            return std::filesystem::weakly_canonical(candidate).string();
    return {};
}

// A fresh, empty folder for one test's written files.
inline std::string scratchDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "varnok-resources" /
                                (std::string(info->test_suite_name()) + "." + info->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

// Sets an environment variable for one scope, so a windowed test never opens a real window.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (old_.empty())
            unsetenv(name_);
        else
            setenv(name_, old_.c_str(), 1);
    }

private:
    const char* name_;
    std::string old_;
};

class BackendFixture : public ::testing::Test {
protected:
    static BackendOptions headlessOptions() {
        BackendOptions options;
        options.headless = true;
        options.mute = true;
        options.resourceDir = fixturesDir();
        options.designSize = {1136, 640};
        return options;
    }

    std::unique_ptr<Backend> backend = Backend::createSdl(headlessOptions());
    FileLocator files{fixturesDir(), scratchDir()};
};

}  // namespace engine::testing
