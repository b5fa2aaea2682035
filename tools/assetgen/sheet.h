// Sprite sheets: trimming, deterministic skyline packing, the sheet PNG and its
// XML property list (format 3).
#pragma once

#include "core.h"

#include <map>
#include <string>
#include <vector>

namespace gen {

struct Frame {
    std::string name;
    Image img;  // the untrimmed source picture
    bool trim = true;
};

struct PlacedFrame {
    std::string name;
    int srcW, srcH;      // spriteSourceSize
    int tx, ty, tw, th;  // trimmed rect inside the source (y down)
    int sx, sy;          // position in the sheet (y down)
};

class Sheet {
public:
    explicit Sheet(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }  // e.g. "res/player"
    void add(const std::string& frameName, Image img, bool trim = true);
    // Packs, writes RESDIR/NAME.png and RESDIR/NAME.plist. Throws if over 2048 x 2048.
    void write(const std::string& resourcesDir);
    std::vector<std::string> frameNames() const;  // sorted
    const Frame* find(const std::string& frameName) const;
    const std::vector<Frame>& frames() const { return frames_; }
    int sheetW() const { return sheetW_; }
    int sheetH() const { return sheetH_; }

private:
    std::string name_;
    std::vector<Frame> frames_;
    int sheetW_ = 0, sheetH_ = 0;
};

// Reading a written sheet back (for contact sheets and mock-ups).
struct LoadedSheet {
    Image picture;
    std::map<std::string, PlacedFrame> frames;
    // Rebuilds the untrimmed source picture of one frame.
    Image source(const std::string& frameName) const;
};
bool loadSheet(const std::string& resourcesDir, const std::string& sheetName, LoadedSheet& out);

}  // namespace gen
