// The layer table of CONTRIBUTING.md, read from the document itself: for each layer of the
// tree, the layers its code may include. The boundaries test checks every include against
// it, so the document cannot say one thing while the tree does another.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

class LayerTable {
public:
    // Reads the table under the heading "## Layers" of the Markdown file at `path`: rows of
    // "| `layer` | `other`, `other`, ... |". Throws std::runtime_error naming the file and
    // the line when the table is missing or a row cannot be read.
    static LayerTable fromMarkdown(const std::filesystem::path& path);

    bool has(const std::string& layer) const { return rows_.count(layer) != 0; }
    bool allows(const std::string& from, const std::string& to) const;
    // "`game` may include `game`, `platform`, `engine`", as the table says it.
    std::string rule(const std::string& layer) const;
    const std::filesystem::path& source() const { return source_; }

    // The layer a file of the tree belongs to, from its path relative to the tree's root:
    // src/<layer>/..., engine/include/... (`engine`) or engine/src/... (`engine/src`).
    static std::optional<std::string> layerOfFile(const std::filesystem::path& relative);
    // The layer an include spelling names ("game/Fighter.h" names `game`, "engine/src/..."
    // names `engine/src`), if it names one of the table's.
    std::optional<std::string> layerOfSpelling(const std::string& spelling) const;

private:
    std::filesystem::path source_;
    std::map<std::string, std::vector<std::string>> rows_;
    std::set<std::string> allowed(const std::string& layer) const;
};
