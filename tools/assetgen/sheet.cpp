// Sprite sheets: trimming, skyline packing, PNG + property list output, reading back.
#include "sheet.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace gen {

namespace {

// Gap in pixels kept to the right of and below each frame, so that neighbours in the sheet never
// touch.
constexpr int kPad = 2;
// Upper limit for both sheet width and height; the error text in Sheet::write spells the same
// number out by hand.
constexpr int kMaxSheet = 2048;

// Serves three roles: a trim box in source pixels, a padded size with x and y at 0, and a packed
// position in the sheet.
struct Rect {
    int x, y, w, h;
};

// Smallest box holding every pixel with alpha > 0, widened by one pixel where needed
// so that the centre offset of trimmed to source is a whole number.
Rect trimRect(const Image& img, bool trim) {
    if (!trim) return {0, 0, img.w, img.h};
    // Starts as an inverted box, so the first visible pixel sets all four edges and x1 stays -1
    // when there is none.
    int x0 = img.w, y0 = img.h, x1 = -1, y1 = -1;
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x)
            if (img.at(x, y)[3] != 0) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    if (x1 < 0) return {0, 0, img.w, img.h};  // fully transparent: keep whole
    Rect r{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    // Equal parity makes the halves in Sheet::write cancel exactly: a 100 wide source trimmed to
    // 37 grows to 38. The difference is zero or negative and may give a remainder of -1, hence the
    // test against 0 rather than 1.
    if ((r.w - img.w) % 2 != 0) {
        if (r.x + r.w < img.w)
            r.w += 1;
        else {
            // Here the box touches the right edge, yet an odd difference means it is narrower than
            // the source, so x is at least 1 and cannot go negative.
            r.x -= 1;
            r.w += 1;
        }
    }
    if ((r.h - img.h) % 2 != 0) {
        if (r.y + r.h < img.h)
            r.h += 1;
        else {
            r.y -= 1;
            r.h += 1;
        }
    }
    return r;
}

// Bottom-left skyline packer; returns the used height or -1 when a rect does not fit.
int skylinePack(int width, const std::vector<Rect>& sizes, std::vector<Rect>& out) {
    // One flat step of the skyline: columns x to x + w are occupied down to y. The list stays
    // sorted by x and covers the full width without gaps. With width 10, a 6x4 rect leaves steps
    // (0,4,6) and (6,0,4); a 4x3 rect then goes to (6,0), where it ends at 3 instead of 7.
    struct Seg {
        int x, y, w;
    };
    std::vector<Seg> sky{{0, 0, width}};
    out.assign(sizes.size(), {0, 0, 0, 0});
    int used = 0;
    for (size_t k = 0; k < sizes.size(); ++k) {
        int w = sizes[k].w, h = sizes[k].h;
        int bestY = -1, bestX = 0, bestTop = 1 << 30;
        for (size_t i = 0; i < sky.size(); ++i) {
            int x = sky[i].x;
            // Steps are sorted by x, so once one starts too far right, the later ones do as well.
            if (x + w > width) break;
            int y = 0, covered = 0;
            // A rect starting here rests on the deepest step it spans, so y becomes the largest y
            // among them.
            for (size_t j = i; j < sky.size() && covered < w; ++j) {
                y = std::max(y, sky[j].y);
                covered = sky[j].x + sky[j].w - x;
            }
            if (y + h < bestTop || (y + h == bestTop && x < bestX)) {
                bestTop = y + h;
                bestY = y;
                bestX = x;
            }
        }
        // Only width can cause this, as height is unbounded here; the caller checks the height
        // limit itself.
        if (bestY < 0) return -1;
        out[k] = {bestX, bestY, w, h};
        used = std::max(used, bestTop);
        // Insert the new segment and cut away what it covers (segments stay sorted by x).
        Seg ns{bestX, bestTop, w};
        int n0 = ns.x, n1 = ns.x + ns.w;
        std::vector<Seg> next;
        bool inserted = false;
        for (const Seg& s : sky) {
            int s0 = s.x, s1 = s.x + s.w;
            if (s1 <= n0 || s0 >= n1) {
                if (s0 >= n1 && !inserted) {
                    next.push_back(ns);
                    inserted = true;
                }
                next.push_back(s);
                continue;
            }
            // A partly covered step keeps its uncovered left and right ends at their old height.
            // One step can leave both when the new rect lands in its middle.
            if (s0 < n0) next.push_back({s0, s.y, n0 - s0});
            if (!inserted) {
                next.push_back(ns);
                inserted = true;
            }
            if (s1 > n1) next.push_back({n1, s.y, s1 - n1});
        }
        if (!inserted) next.push_back(ns);
        // Merge neighbours of equal height.
        std::vector<Seg> merged;
        // Joining level neighbours keeps the list short, and so the search for the next rect.
        for (const Seg& s : next) {
            if (!merged.empty() && merged.back().y == s.y &&
                merged.back().x + merged.back().w == s.x)
                merged.back().w += s.w;
            else
                merged.push_back(s);
        }
        sky.swap(merged);
    }
    return used;
}

// Quotes pass through unchanged because the result is written as element text, not inside an
// attribute.
std::string xmlEscape(const std::string& s) {
    std::string o;
    for (char c : s) {
        if (c == '&')
            o += "&amp;";
        else if (c == '<')
            o += "&lt;";
        else if (c == '>')
            o += "&gt;";
        else
            o += c;
    }
    return o;
}

// A sheet name may carry a folder, but the property list names just the picture: "ui/menu" gives
// "menu".
std::string baseName(const std::string& path) {
    size_t p = path.find_last_of('/');
    return p == std::string::npos ? path : path.substr(p + 1);
}

}  // namespace

// Names must be unique, since they become dictionary keys in the property list and break ties in
// the packing order.
void Sheet::add(const std::string& frameName, Image img, bool trim) {
    for (const Frame& f : frames_)
        if (f.name == frameName) throw std::runtime_error("duplicate frame " + frameName);
    frames_.push_back({frameName, std::move(img), trim});
}

std::vector<std::string> Sheet::frameNames() const {
    std::vector<std::string> n;
    for (const Frame& f : frames_) n.push_back(f.name);
    std::sort(n.begin(), n.end());
    return n;
}

// The result points into the sheet's own storage and is null for an unknown name.
const Frame* Sheet::find(const std::string& frameName) const {
    for (const Frame& f : frames_)
        if (f.name == frameName) return &f;
    return nullptr;
}

// Trims the frames, tries a range of sheet widths, keeps the packing with the smallest area, then
// writes the PNG followed by the property list. Throws when nothing fits or a file cannot be
// written.
void Sheet::write(const std::string& resourcesDir) {
    std::vector<const Frame*> order;
    for (const Frame& f : frames_) order.push_back(&f);
    std::vector<Rect> trims;
    std::map<const Frame*, Rect> trimOf;
    for (const Frame* f : order) trimOf[f] = trimRect(f->img, f->trim);
    // Tall frames go first, then wide ones, which suits a skyline packer. The unique name settles
    // ties, so the packing does not depend on the order of add calls. From here on order, sizes
    // and bestPos share one index.
    std::sort(order.begin(), order.end(), [&](const Frame* a, const Frame* b) {
        const Rect &ra = trimOf[a], &rb = trimOf[b];
        if (ra.h != rb.h) return ra.h > rb.h;
        if (ra.w != rb.w) return ra.w > rb.w;
        return a->name < b->name;
    });
    std::vector<Rect> sizes;
    int maxW = 0;
    for (const Frame* f : order) {
        const Rect& r = trimOf[f];
        sizes.push_back({0, 0, r.w + kPad, r.h + kPad});
        maxW = std::max(maxW, r.w);
    }
    long bestArea = -1;
    int bestW = 0, bestH = 0;
    std::vector<Rect> bestPos;
    // Starts at the widest frame rounded up to a multiple of 4, for example 101 gives 104, so no
    // frame is ever wider than the strip.
    for (int w = std::max(64, (maxW + 3) / 4 * 4); w <= kMaxSheet; w += 4) {
        std::vector<Rect> pos;
        // The extra kPad lets the gap of the rightmost frame hang over the edge; realW and realH
        // below leave that gap out again.
        int h = skylinePack(w + kPad, sizes, pos);
        if (h < 0) continue;
        int realW = 0, realH = 0;
        for (const Rect& p : pos) {
            realW = std::max(realW, p.x + p.w - kPad);
            realH = std::max(realH, p.y + p.h - kPad);
        }
        if (realH > kMaxSheet) continue;
        long area = long(realW) * realH;
        // The strict comparison keeps the narrowest width tried when areas are equal.
        if (bestArea < 0 || area < bestArea) {
            bestArea = area;
            bestW = realW;
            bestH = realH;
            bestPos = pos;
        }
    }
    // Reached when a frame is wider than the limit or each width tried needs too much height.
    if (bestArea < 0) throw std::runtime_error("sheet " + name_ + " does not fit 2048 x 2048");
    sheetW_ = bestW;
    sheetH_ = bestH;

    Image pic(bestW, bestH);
    std::vector<PlacedFrame> placed;
    for (size_t i = 0; i < order.size(); ++i) {
        const Frame* f = order[i];
        const Rect& t = trimOf[f];
        const Rect& p = bestPos[i];
        for (int y = 0; y < t.h; ++y)
            for (int x = 0; x < t.w; ++x) {
                const uint8_t* s = f->img.at(t.x + x, t.y + y);
                uint8_t* d = pic.at(p.x + x, p.y + y);
                d[0] = s[0];
                d[1] = s[1];
                d[2] = s[2];
                d[3] = s[3];
            }
        placed.push_back({f->name, f->img.w, f->img.h, t.x, t.y, t.w, t.h, p.x, p.y});
    }
    // Listing by name keeps the property list independent of where the packer put the frames.
    std::sort(placed.begin(), placed.end(),
              [](const PlacedFrame& a, const PlacedFrame& b) { return a.name < b.name; });

    std::string base = resourcesDir + "/" + name_;
    if (!writePng(base + ".png", pic)) throw std::runtime_error("cannot write " + base + ".png");

    std::ostringstream o;
    o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<!DOCTYPE plist PUBLIC \"-//Apple Computer//DTD PLIST 1.0//EN\" "
         "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
      << "<plist version=\"1.0\">\n"
      << "    <dict>\n"
      << "        <key>frames</key>\n"
      << "        <dict>\n";
    for (const PlacedFrame& pf : placed) {
        // Offset from the source centre to the trimmed centre, with y pointing up. For a 100x80
        // source with a 40x20 box at (10,10), ox = 10 + 20 - 50 = -20 and oy = 40 - (10 + 10) =
        // 20. loadSheet inverts these formulas, so change both together.
        int ox = pf.tx + pf.tw / 2 - pf.srcW / 2;
        int oy = pf.srcH / 2 - (pf.ty + pf.th / 2);
        o << "            <key>" << xmlEscape(pf.name) << "</key>\n"
          << "            <dict>\n"
          << "                <key>aliases</key>\n"
          << "                <array/>\n"
          << "                <key>spriteOffset</key>\n"
          << "                <string>{" << ox << "," << oy << "}</string>\n"
          << "                <key>spriteSize</key>\n"
          << "                <string>{" << pf.tw << "," << pf.th << "}</string>\n"
          << "                <key>spriteSourceSize</key>\n"
          << "                <string>{" << pf.srcW << "," << pf.srcH << "}</string>\n"
          << "                <key>textureRect</key>\n"
          << "                <string>{{" << pf.sx << "," << pf.sy << "},{" << pf.tw << "," << pf.th
          << "}}</string>\n"
          << "                <key>textureRotated</key>\n"
          << "                <false/>\n"
          << "            </dict>\n";
    }
    std::string png = baseName(name_) + ".png";
    o << "        </dict>\n"
      << "        <key>metadata</key>\n"
      << "        <dict>\n"
      << "            <key>format</key>\n"
      << "            <integer>3</integer>\n"
      << "            <key>pixelFormat</key>\n"
      << "            <string>RGBA8888</string>\n"
      << "            <key>premultiplyAlpha</key>\n"
      << "            <false/>\n"
      << "            <key>realTextureFileName</key>\n"
      << "            <string>" << png << "</string>\n"
      << "            <key>size</key>\n"
      << "            <string>{" << bestW << "," << bestH << "}</string>\n"
      << "            <key>textureFileName</key>\n"
      << "            <string>" << png << "</string>\n"
      << "        </dict>\n"
      << "    </dict>\n"
      << "</plist>\n";
    // Binary mode keeps the line ends as plain newlines on every platform.
    std::ofstream out(base + ".plist", std::ios::binary);
    out << o.str();
    if (!out) throw std::runtime_error("cannot write " + base + ".plist");
}

namespace {
// Reads text such as "{-20,20}". Callers ignore the result, so a value that does not parse leaves
// the numbers it did not reach as they were.
bool parsePair(const std::string& s, int& a, int& b) {
    return std::sscanf(s.c_str(), "{%d,%d}", &a, &b) == 2;
}
}  // namespace

// Returns false when the picture or the property list cannot be read; out may then already hold
// the picture. Frames already in out are not cleared, only replaced when the name matches.
bool loadSheet(const std::string& resourcesDir, const std::string& sheetName, LoadedSheet& out) {
    std::string base = resourcesDir + "/" + sheetName;
    if (!readPng(base + ".png", out.picture)) return false;
    pugi::xml_document doc;
    if (!doc.load_file((base + ".plist").c_str())) return false;
    pugi::xml_node top = doc.child("plist").child("dict");
    pugi::xml_node framesDict;
    // A property list dictionary alternates keys and values as siblings, so the value is the node
    // right after its key. Without a "frames" key the node stays null, the next loop does nothing
    // and the result has no frames.
    for (pugi::xml_node k = top.child("key"); k; k = k.next_sibling("key"))
        if (std::string(k.text().get()) == "frames") framesDict = k.next_sibling();
    for (pugi::xml_node k = framesDict.child("key"); k; k = k.next_sibling("key")) {
        PlacedFrame pf{};
        pf.name = k.text().get();
        pugi::xml_node d = k.next_sibling();
        int ox = 0, oy = 0;
        for (pugi::xml_node kk = d.child("key"); kk; kk = kk.next_sibling("key")) {
            std::string key = kk.text().get();
            std::string val = kk.next_sibling().text().get();
            if (key == "spriteOffset")
                parsePair(val, ox, oy);
            else if (key == "spriteSourceSize")
                parsePair(val, pf.srcW, pf.srcH);
            else if (key == "textureRect")
                std::sscanf(val.c_str(), "{{%d,%d},{%d,%d}}", &pf.sx, &pf.sy, &pf.tw, &pf.th);
        }
        // Done after the inner loop because it needs three entries, which may come in any order.
        // With the numbers from Sheet::write, tx = 50 - 20 - 20 = 10 and ty = 40 - 20 - 10 = 10.
        pf.tx = pf.srcW / 2 + ox - pf.tw / 2;
        pf.ty = pf.srcH / 2 - oy - pf.th / 2;
        out.frames[pf.name] = pf;
    }
    return true;
}

// Rebuilds a frame at its untrimmed size by copying its sheet rectangle back to where it was cut
// out. An unknown name gives a default Image. Colours of fully transparent pixels outside the trim
// box are not in the sheet and do not come back.
Image LoadedSheet::source(const std::string& frameName) const {
    auto it = frames.find(frameName);
    if (it == frames.end()) return Image();
    const PlacedFrame& pf = it->second;
    Image img(pf.srcW, pf.srcH);
    for (int y = 0; y < pf.th; ++y)
        for (int x = 0; x < pf.tw; ++x) {
            const uint8_t* s = picture.at(pf.sx + x, pf.sy + y);
            uint8_t* d = img.at(pf.tx + x, pf.ty + y);
            d[0] = s[0];
            d[1] = s[1];
            d[2] = s[2];
            d[3] = s[3];
        }
    return img;
}

}  // namespace gen
