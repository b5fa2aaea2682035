// Every include of the tree's code read and held against the layer table: the source folders
// under src/ and the engine's two sides, engine/include and engine/src. An include counts by
// its spelling ("app/GameSession.h") or, spelt relative to its file ("../app/GameSession.h"),
// by where it leads; the standard library, the libraries' own headers and a folder's own
// files name no other layer.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "LayerTable.h"

class LayerCheck {
public:
    struct Violation {
        std::filesystem::path file;  // relative to the tree's root
        int line = 0;
        std::string include;  // as spelt
        std::string rule;     // the row it breaks
        std::string describe() const;
    };

    LayerCheck(std::filesystem::path root, const LayerTable& table);

    std::vector<Violation> run();
    // How many includes naming a layer were held against the table: a check that found
    // nothing to read proves nothing.
    int includesChecked() const { return checked_; }

private:
    std::filesystem::path root_;
    const LayerTable& table_;
    int checked_ = 0;

    void checkFile(const std::filesystem::path& relative, std::vector<Violation>& found);
    std::string layerOfInclude(const std::filesystem::path& relative,
                               const std::string& spelling) const;
};
