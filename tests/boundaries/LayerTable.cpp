/*
 * Parses the Markdown layer table into a map from a layer to the layers it may include, and
 * answers questions from that map. fromMarkdown() fills it once and throws rather than return a
 * table without rows; the queries afterwards only read it. layerOfFile() and layerOfSpelling()
 * turn a path or an include into the layer names that allows() compares.
 */
#include "LayerTable.h"

#include <fstream>
#include <regex>
#include <stdexcept>

namespace {

const char* const kHeading = "## Layers";

std::runtime_error tableError(const std::filesystem::path& path, int line,
                              const std::string& what) {
    return std::runtime_error(path.string() + (line > 0 ? ":" + std::to_string(line) : "") + ": " +
                              what);
}

// The names in backticks of one cell, in their order.
std::vector<std::string> backticked(const std::string& cell) {
    static const std::regex name("`([^`]+)`");
    std::vector<std::string> names;
    for (std::sregex_iterator it(cell.begin(), cell.end(), name), end; it != end; ++it)
        names.push_back((*it)[1]);
    return names;
}

}  // namespace

LayerTable LayerTable::fromMarkdown(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) throw tableError(path, 0, "cannot be read");
    static const std::regex row(R"(^\|([^|]*)\|([^|]*)\|\s*$)");
    static const std::regex rule(R"(^\|[\s:|-]+\|\s*$)");
    LayerTable table;
    table.source_ = path;
    bool inSection = false;
    bool header = false;
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
        if (text.rfind("## ", 0) == 0) {
            // The next "## " heading ends the reading once rows have been found; a "### " heading
            // does not match and leaves the section open.
            if (inSection && !table.rows_.empty()) break;
            inSection = text == kHeading;
            continue;
        }
        std::smatch cells;
        if (!inSection || !std::regex_match(text, cells, row)) continue;
        if (!header) {
            header = true;  // the column names
            continue;
        }
        // The "|---|---|" row under the column names holds no layer and would otherwise be thrown
        // out as a bad row below.
        if (std::regex_match(text, rule)) continue;
        const auto layer = backticked(cells[1]);
        const auto others = backticked(cells[2]);
        if (layer.size() != 1 || others.empty())
            throw tableError(path, line, "a layer row must be \"| `layer` | `other`, ... |\"");
        // emplace keeps the first row and returns false for a repeat, so a second row is reported
        // instead of being silently dropped.
        if (!table.rows_.emplace(layer.front(), others).second)
            throw tableError(path, line, "`" + layer.front() + "` has two rows");
    }
    if (table.rows_.empty())
        throw tableError(path, 0, "no layer table under \"" + std::string(kHeading) + "\"");
    return table;
}

std::set<std::string> LayerTable::allowed(const std::string& layer) const {
    const auto row = rows_.find(layer);
    if (row == rows_.end()) return {};
    return {row->second.begin(), row->second.end()};
}

// A layer without a row gets an empty set from allowed(), so it may include only itself.
bool LayerTable::allows(const std::string& from, const std::string& to) const {
    return from == to || allowed(from).count(to) != 0;
}

std::string LayerTable::rule(const std::string& layer) const {
    const auto row = rows_.find(layer);
    if (row == rows_.end()) return "`" + layer + "` has no row in the layer table";
    std::string text = "`" + layer + "` may include";
    for (size_t i = 0; i < row->second.size(); ++i)
        text += (i == 0 ? " `" : ", `") + row->second[i] + "`";
    return text;
}

// src/game/Planted.cpp gives `game`, while src/Planted.cpp has only two parts and gives nothing.
std::optional<std::string> LayerTable::layerOfFile(const std::filesystem::path& relative) {
    auto part = relative.begin();
    if (part == relative.end()) return std::nullopt;
    const std::string top = (part++)->string();
    if (part == relative.end()) return std::nullopt;
    const std::string second = (part++)->string();
    if (part == relative.end()) return std::nullopt;  // a file of the folder itself
    if (top == "src") return second;
    if (top == "engine" && second == "include") return "engine";
    if (top == "engine" && second == "src") return "engine/src";
    return std::nullopt;
}

std::optional<std::string> LayerTable::layerOfSpelling(const std::string& spelling) const {
    // The longest layer the spelling starts with: "engine/src/..." is not "engine/...".
    std::optional<std::string> best;
    for (const auto& [layer, others] : rows_) {
        // The added slash makes the match end at a whole folder name, so `app` does not claim
        // "apple/X.h".
        if (spelling.rfind(layer + "/", 0) == 0 && (!best || layer.size() > best->size()))
            best = layer;
    }
    return best;
}
