/*
 * Walks the source folders, reads their code files line by line and collects the includes that the
 * layer table forbids. run() hands each file to checkFile(), which takes the file's own layer from
 * its path and the include's layer from its spelling, then asks the table about the pair. The
 * table is held by reference, so it must outlive the check.
 */
#include "LayerCheck.h"

#include <fstream>
#include <regex>
#include <utility>

namespace {

const char* const kSourceFolders[] = {"src", "engine/include", "engine/src"};

bool isCode(const std::filesystem::path& path) {
    const auto extension = path.extension();
    return extension == ".h" || extension == ".cpp" || extension == ".hpp" || extension == ".inl";
}

}  // namespace

std::string LayerCheck::Violation::describe() const {
    return file.generic_string() + ":" + std::to_string(line) + ": #include \"" + include +
           "\" breaks the layer table: " + rule;
}

LayerCheck::LayerCheck(std::filesystem::path root, const LayerTable& table)
    : root_(std::move(root)), table_(table) {}

std::vector<LayerCheck::Violation> LayerCheck::run() {
    std::vector<Violation> found;
    checked_ = 0;
    for (const char* folder : kSourceFolders) {
        const auto top = root_ / folder;
        // An absent folder is passed over, so a planted tree with a single source file can be
        // checked too.
        if (!std::filesystem::is_directory(top)) continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(top)) {
            if (entry.is_regular_file() && isCode(entry.path()))
                checkFile(std::filesystem::relative(entry.path(), root_), found);
        }
    }
    return found;
}

void LayerCheck::checkFile(const std::filesystem::path& relative, std::vector<Violation>& found) {
    const auto layer = LayerTable::layerOfFile(relative);
    if (!layer) return;
    static const std::regex include(R"(^\s*#\s*include\s*["<]([^">]+)[">])");
    std::ifstream in(root_ / relative);
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
        std::smatch match;
        if (!std::regex_search(text, match, include)) continue;
        const std::string spelling = match[1];
        const std::string target = layerOfInclude(relative, spelling);
        if (target.empty()) continue;
        // Counted before the verdict, so includes within one layer and forbidden ones are in the
        // total as well.
        ++checked_;
        if (table_.allows(*layer, target)) continue;
        found.push_back({relative, line, spelling, table_.rule(*layer)});
        if (!table_.has(*layer)) return;  // once is enough to say the folder needs a row
    }
}

// The layer an include reaches, or "" for one that names none.
std::string LayerCheck::layerOfInclude(const std::filesystem::path& relative,
                                       const std::string& spelling) const {
    if (spelling.rfind("../", 0) == 0 || spelling.rfind("./", 0) == 0) {
        // From src/game/Planted.cpp, "../app/GameSession.h" joins to src/game/../app/GameSession.h
        // and normalises to src/app/GameSession.h, which is in `app`. This works on the text
        // alone, so the target need not exist.
        const auto reached = (relative.parent_path() / spelling).lexically_normal();
        return LayerTable::layerOfFile(reached).value_or("");
    }
    return table_.layerOfSpelling(spelling).value_or("");
}
