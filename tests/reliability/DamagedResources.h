// A throwaway resource folder that is the real one except for one damaged file: every other
// file is linked, the damaged one is missing, cut short or replaced.
#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "ScratchDir.h"

namespace varnok_test {

// Missing; cut short; emptied; replaced by a font or by a program under the same name; or
// what a hostile installation plants: a folder, a FIFO, a link to /dev/zero, a sparse file
// of 1 GB, an XML document nested 20,000 or 500,000 deep (3.5 MB, inside the list limit).
enum class Damage {
    Missing,
    Truncated,
    Emptied,
    ReplacedByFont,
    ReplacedByProgram,
    Folder,
    Fifo,
    LinkToDevZero,
    SparseGigabyte,
    Nested20000,
    Nested500000
};

class DamagedResources {
public:
    // `damaged` is a resource name such as "res/ui_home.png"; a truncated file keeps only
    // its first bytes, as a download that stopped early would. `keep` bytes, when given,
    // instead of the usual cut.
    DamagedResources(const std::string& original, const std::string& damaged, Damage damage,
                     size_t keep = 0);

    const std::string& path() const { return path_; }

private:
    ScratchDir folder_;
    std::string path_;
};

// One file of every kind the game loads by the end of its home screen: a sheet picture, its
// list, a font and a sound.
inline const std::vector<std::string> kOneAssetOfEachKind = {"res/ui_home.png", "res/ui_home.plist",
                                                             "fonts/wendy.ttf", "sounds/click.mp3"};

// For the names GoogleTest gives the cases.
void PrintTo(Damage damage, std::ostream* out);

// A test name for one damaged file, such as "Truncated_res_ui_home_png".
std::string caseName(const std::string& resource, Damage damage);

}  // namespace varnok_test
