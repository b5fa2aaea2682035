// Builds the damaged copy with links, so a test costs no more than the one file it cuts.
#include "DamagedResources.h"

#include <sys/stat.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

namespace varnok_test {

namespace {

// Half a sound still plays as a shorter sound, so the cut is at a fixed length that leaves
// every kind of file with its header and without its body.
constexpr size_t kTruncatedLength = 256;

// Copies at most the given number of bytes. A shorter source is copied whole, because only the
// count actually read is written: 100 bytes with a limit of 256 give 100, not 156 zeros of
// padding.
void writeBeginning(const fs::path& from, const fs::path& to, size_t length) {
    std::ifstream in(from, std::ios::binary);
    std::string bytes(length, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    std::ofstream(to, std::ios::binary).write(bytes.data(), in.gcount());
}

// The tags balance, so depth is the only unusual thing about the document. A depth of 2 gives
// <plist><a><a></a></a></plist>; the size is 7 bytes per level plus 15, so 500,000 levels take
// 3,500,015 bytes.
void writeNested(const fs::path& to, size_t depth) {
    std::string text = "<plist>";
    for (size_t i = 0; i < depth; ++i) text += "<a>";
    for (size_t i = 0; i < depth; ++i) text += "</a>";
    std::ofstream(to, std::ios::binary) << text << "</plist>";
}

const char* nameOf(Damage damage) {
    switch (damage) {
    case Damage::Missing: return "Missing";
    case Damage::Truncated: return "Truncated";
    case Damage::Emptied: return "Emptied";
    case Damage::ReplacedByFont: return "ReplacedByFont";
    case Damage::ReplacedByProgram: return "ReplacedByProgram";
    case Damage::Folder: return "Folder";
    case Damage::Fifo: return "Fifo";
    case Damage::LinkToDevZero: return "LinkToDevZero";
    case Damage::SparseGigabyte: return "SparseGigabyte";
    case Damage::Nested20000: return "Nested20000";
    case Damage::Nested500000: return "Nested500000";
    }
    return "?";
}

// Expects that nothing exists at the target yet: copying, linking and making a FIFO all fail on an
// existing path. A keep of 0 selects the usual cut, so it can't ask for an empty file; Emptied
// does that.
void writeDamaged(const fs::path& original, const fs::path& from, const fs::path& to, Damage damage,
                  size_t keep) {
    switch (damage) {
    case Damage::Missing: break;
    case Damage::Truncated: writeBeginning(from, to, keep ? keep : kTruncatedLength); break;
    case Damage::Emptied: std::ofstream(to, std::ios::binary); break;
    case Damage::ReplacedByFont: fs::copy_file(original / "fonts/wendy.ttf", to); break;
    case Damage::ReplacedByProgram: fs::copy_file("/bin/true", to); break;
    case Damage::Folder: fs::create_directory(to); break;
    case Damage::Fifo:
        // mkfifo reports failure only by its return value, unlike the throwing filesystem calls
        // around it.
        if (::mkfifo(to.c_str(), 0644) != 0)
            throw std::runtime_error("cannot make a FIFO at " + to.string());
        break;
    case Damage::LinkToDevZero: fs::create_symlink("/dev/zero", to); break;
    case Damage::SparseGigabyte:
        // The file has to exist before it can be resized. Growing it writes no data, so 1 << 30
        // gives a length of 1,073,741,824 bytes with next to no disk use where sparse files are
        // supported.
        std::ofstream(to, std::ios::binary);
        fs::resize_file(to, size_t{1} << 30);
        break;
    case Damage::Nested20000: writeNested(to, 20000); break;
    case Damage::Nested500000: writeNested(to, 500000); break;
    }
}

}  // namespace

DamagedResources::DamagedResources(const std::string& original, const std::string& damaged,
                                   Damage damage, size_t keep)
    : folder_("assets"), path_(folder_.path().string()) {
    // A mistyped name would otherwise match no entry below and leave an undamaged copy, on which a
    // test would be checking nothing.
    if (!fs::is_regular_file(fs::path(original) / damaged))
        throw std::runtime_error("the resource folder has no " + damaged + " to damage");
    // A folder is visited before its contents, so the target's parent directory is there when a
    // file is linked or damaged.
    for (const auto& entry : fs::recursive_directory_iterator(original)) {
        const fs::path relative = fs::relative(entry.path(), original);
        const fs::path target = fs::path(path_) / relative;
        if (entry.is_directory()) {
            fs::create_directories(target);
        } else if (relative == fs::path(damaged)) {
            writeDamaged(original, entry.path(), target, damage, keep);
        } else {
            // A relative link target would be resolved from the scratch folder and lead nowhere.
            fs::create_symlink(fs::absolute(entry.path()), target);
        }
    }
}

void PrintTo(Damage damage, std::ostream* out) { *out << nameOf(damage); }

std::string caseName(const std::string& resource, Damage damage) {
    std::string name = std::string(nameOf(damage)) + "_" + resource;
    // GoogleTest accepts only letters, digits and underscores here. Names that differ only in
    // punctuation become equal, and a suite needs distinct ones.
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

}  // namespace varnok_test
