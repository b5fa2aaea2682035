// Contact sheets, animation strips and screen mock-ups, all read back from a written
// pack so that they show exactly what the game will load.
#include "preview.h"

#include "core.h"
#include "sheet.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <map>
#include <vector>

namespace gen {

namespace {

// The sheets that both preview functions load. The names must match those that generate() writes,
// since a sheet that cannot be loaded ends the preview.
const char* kSheets[] = {"res/player",
                         "res/enemy",
                         "res/tutorial",
                         "res/ui_effects",
                         "res/ui_game_over",
                         "res/ui_game_setting",
                         "res/ui_home",
                         "res/ui_play",
                         "res/ui_additional_sprites",
                         "res/ui_game_over_dialog"};

// Makes a sheet or frame name usable as one file name: "res/player" becomes "res_player", so no
// subdirectory is implied.
std::string flat(const std::string& s) {
    std::string o;
    for (char c : s) o += (c == '/' || c == ' ') ? '_' : c;
    return o;
}

void checker(cairo_t* cr, double x, double y, double w, double h) {
    for (int yy = 0; yy < int(h); yy += 8)
        for (int xx = 0; xx < int(w); xx += 8) {
            bool dark = ((xx / 8) + (yy / 8)) % 2;
            cairo_rectangle(cr, x + xx, y + yy, std::min(8.0, w - xx), std::min(8.0, h - yy));
            cairo_set_source_rgb(cr, dark ? 0.55 : 0.65, dark ? 0.55 : 0.65, dark ? 0.58 : 0.68);
            cairo_fill(cr);
        }
}

void smallText(cairo_t* cr, const std::string& s, double x, double y, double size = 13) {
    TextStyle st;
    st.face = Face::Visitor;
    st.size = size;
    st.align = Align::Left;
    st.fill = hex(0xffffff);
    drawText(cr, s, x, y, st);
}

// Splits a frame name into the name without its trailing number and that number
// ("enemy-3-attack21.png" gives "enemy-3-attack" and 21; the strips then tell the
// second attack, numbered 21..27, from the first, numbered 1..7).
bool splitSeq(const std::string& name, std::string& prefix, int& num) {
    // On false, prefix and num are left untouched. Names that do not end in ".png" are refused, so
    // the .jpg tutorial pages take no part in the strips.
    if (name.size() < 5 || name.substr(name.size() - 4) != ".png") return false;
    std::string base = name.substr(0, name.size() - 4);
    size_t k = base.size();
    while (k > 0 && std::isdigit(static_cast<unsigned char>(base[k - 1]))) --k;
    // No digit was passed over, so the name belongs to no series.
    if (k == base.size()) return false;
    prefix = base.substr(0, k);
    // Leading zeros vanish here: "combo0008.png" gives "combo" and 8. The digits must fit an int,
    // or std::stoi throws.
    num = std::stoi(base.substr(k));
    return true;
}

}  // namespace

// Handles one sheet after another: first the grid of its frames, then a strip for each numbered
// series. It stops at the first sheet that cannot be loaded, so pictures of earlier sheets may
// already be on disk when it returns false. The output directory must exist; main() makes it.
bool writeContactSheets(const std::string& res, const std::string& out) {
    for (const char* sn : kSheets) {
        LoadedSheet ls;
        if (!loadSheet(res, sn, ls)) {
            std::cerr << "cannot load " << sn << "\n";
            return false;
        }
        // Grid of every frame, scaled to fit a cell, with its name and source size.
        const int cellW = 230, cellH = 190, cols = 7;
        int n = int(ls.frames.size());
        // Rounds up so that a part-filled last row gets its space: 15 frames in 7 columns give (15
        // + 6) / 7 = 3 rows. The canvas adds 30 for the title line.
        int rows = (n + cols - 1) / cols;
        Canvas cv(cols * cellW, rows * cellH + 30);
        cairo_t* cr = cv.cr();
        cairo_set_source_rgb(cr, 0.13, 0.12, 0.16);
        cairo_paint(cr);
        smallText(cr,
                  std::string(sn) + "  (" + std::to_string(ls.picture.w) + " x " +
                      std::to_string(ls.picture.h) + ", " + std::to_string(n) + " frames)",
                  8, 15, 16);
        int i = 0;
        for (auto& kv : ls.frames) {
            int cx = (i % cols) * cellW, cy = (i / cols) * cellH + 30;
            Image src = ls.source(kv.first);
            // Shrinks to fit but never enlarges. The margins leave 220 x 154 for the picture, the
            // rest of the height being for two text lines. A 1136 x 640 frame gets min(1, 0.194,
            // 0.241) = 0.194 and is drawn about 220 x 124.
            double sc = std::min({1.0, (cellW - 10.0) / src.w, (cellH - 36.0) / src.h});
            double w = src.w * sc, h = src.h * sc;
            double x = cx + (cellW - w) / 2, y = cy + 4 + (cellH - 36 - h) / 2;
            checker(cr, x, y, w, h);
            paintImage(cr, src, x, y, sc);
            // The half-unit offset puts the line just outside the picture, so it does not cover
            // the frame's own edge pixels.
            cairo_rectangle(cr, x - 0.5, y - 0.5, w + 1, h + 1);
            cairo_set_source_rgba(cr, 1, 0.8, 0.2, 0.6);
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
            smallText(cr, kv.first, cx + 4, cy + cellH - 24, 12);
            smallText(cr, std::to_string(kv.second.srcW) + "x" + std::to_string(kv.second.srcH),
                      cx + 4, cy + cellH - 11, 12);
            ++i;
        }
        writePng(out + "/sheet-" + flat(sn) + ".png", cv.toImage());

        // Animation strips for numbered series.
        std::map<std::string, std::vector<std::pair<int, std::string>>> seqs;
        for (auto& kv : ls.frames) {
            std::string prefix;
            int num;
            if (splitSeq(kv.first, prefix, num)) seqs[prefix].push_back({num, kv.first});
        }
        for (auto& kv : seqs) {
            auto& v = kv.second;
            if (v.size() < 3) continue;
            // Sorts by number, since the number comes first in the pair: frame 10 follows 9, where
            // sorting by name would put it before 2. The split below relies on this order.
            std::sort(v.begin(), v.end());
            // "enemy-x-attack2N" frames share the prefix "enemy-x-attack" with attack1..7:
            // split them by number range.
            std::vector<std::vector<std::pair<int, std::string>>> groups(1);
            for (auto& e : v) {
                bool attack = kv.first.size() >= 7 &&
                              kv.first.compare(kv.first.size() - 7, 7, "-attack") == 0;
                // Opens a second group where an attack series steps from 9 or less to more than 9.
                // With 1..7 and 21..27 this happens at 21. As the numbers rise, it can happen once
                // at most, so there are never more than two groups, which the "_1" and "_2" names
                // below depend on.
                if (attack && !groups.back().empty() && e.first > 9 &&
                    groups.back().back().first <= 9)
                    groups.emplace_back();
                groups.back().push_back(e);
            }
            for (size_t g = 0; g < groups.size(); ++g) {
                auto& grp = groups[g];
                Image first = ls.source(grp[0].second);
                // The first frame sets the scale for its whole group, so differences in size
                // between frames stay visible. Widths above 500 are brought down to 500. Low
                // pictures are then raised towards 60, by a scale of at most 2: a 40 x 40 frame
                // gets 1.5, a 20 x 20 frame gets 2 and ends up 40 high.
                double sc = first.w > 500 ? 500.0 / first.w : 1.0;
                if (first.h * sc < 60) sc = std::max(sc, std::min(2.0, 60.0 / first.h));
                double fw = first.w * sc, fh = first.h * sc;
                // Fits as many frames as 2400 allows, and at least one, which also keeps the
                // divisions below away from zero. At a width of 500 that is int(2400 / 506) = 4,
                // so seven frames take two rows on a canvas 4 * 506 + 6 = 2030 wide.
                int perRow = std::max(1, int(2400 / (fw + 6)));
                int rowsN = int((grp.size() + perRow - 1) / perRow);
                Canvas sv(int(std::min<size_t>(grp.size(), perRow) * (fw + 6) + 6),
                          int(rowsN * (fh + 22) + 26));
                cairo_t* c2 = sv.cr();
                cairo_set_source_rgb(c2, 0.18, 0.2, 0.28);
                cairo_paint(c2);
                std::string title =
                    kv.first + (groups.size() > 1 ? (g == 0 ? "1..N" : "2N") : "N") + ".png";
                smallText(c2, title, 6, 13, 15);
                for (size_t k = 0; k < grp.size(); ++k) {
                    // k % perRow picks the column and k / perRow the row. Each row is 22 higher
                    // than its frames to make room for the number under them, and 24 at the top is
                    // left for the title.
                    double x = 6 + (k % perRow) * (fw + 6), y = 24 + (k / perRow) * (fh + 22);
                    cairo_rectangle(c2, x, y, fw, fh);
                    cairo_set_source_rgb(c2, 0.28, 0.3, 0.4);
                    cairo_fill(c2);
                    paintImage(c2, ls.source(grp[k].second), x, y, sc);
                    cairo_rectangle(c2, x + 0.5, y + 0.5, fw - 1, fh - 1);
                    cairo_set_source_rgba(c2, 1, 1, 1, 0.25);
                    cairo_set_line_width(c2, 1);
                    cairo_stroke(c2);
                    smallText(c2, std::to_string(grp[k].first), x + 3, y + fh + 9, 13);
                }
                // The name carries the series but not the sheet, so prefixes have to differ
                // between sheets to keep their strips apart.
                std::string fname =
                    flat(kv.first) + (groups.size() > 1 ? (g == 0 ? "_1" : "_2") : "");
                writePng(out + "/anim-" + fname + ".png", sv.toImage());
            }
        }
    }
    return true;
}

// ---------------------------------------------------------------- mock-ups

namespace {

// Size of the design area. One design point is one pixel of the mock-up, and only the direction of
// y differs.
constexpr double W = 1136, H = 640;

// Holds the loaded sheets by name and finds a frame without being told its sheet. If two sheets
// had a frame of the same name, the sheet whose name sorts first would win.
struct Pack {
    std::map<std::string, LoadedSheet> sheets;
    Image frame(const std::string& name) const {
        for (auto& kv : sheets)
            if (kv.second.frames.count(name)) return kv.second.source(name);
        // A missing frame is reported but does not stop the run: a 2 x 2 picture takes its place,
        // so the mock-up is still written, with whatever is laid out from that frame's size
        // shifted. writeMockups does not count this as a failure.
        std::cerr << "mock-up: missing frame " << name << "\n";
        return Image(2, 2);
    }
};

// Design coordinates (y up) to picture coordinates.
struct Screen {
    Canvas cv{int(W), int(H)};
    cairo_t* cr() { return cv.cr(); }
    // Draws a picture with its anchor (ax, ay) at design point (x, y).
    void sprite(const Image& img, double x, double y, double ax = 0.5, double ay = 0.5,
                double sx = 1, double sy = 1, bool flip = false, double alpha = 1) {
        // Moves the origin to the anchor before scaling, so the picture grows or mirrors about
        // that point. Since y runs up in the design, ay = 0 places the bottom edge on y: a frame
        // at (748, 270) with anchor (0, 0) has its lower left corner at picture position (748,
        // 370).
        cairo_t* c = cv.cr();
        cairo_save(c);
        cairo_translate(c, x, H - y);
        cairo_scale(c, flip ? -sx : sx, sy);
        paintImage(c, img, -ax * img.w, -(1 - ay) * img.h, 1.0, alpha);
        cairo_restore(c);
    }
    // A label as the engine builds it: box = advance x font height, anchored.
    void label(const std::string& s, Face face, double size, double x, double y, Color col,
               double ax = 0.5, double ay = 0.5) {
        cairo_t* c = cv.cr();
        selectFont(c, face, size);
        cairo_font_extents_t fe;
        cairo_font_extents(c, &fe);
        TextBox b = measureText(face, size, s);
        // The box comes from the advance and the font's line height rather than from the ink, so
        // "11" and "gy" are placed alike vertically. cairo_show_text starts at the baseline, hence
        // the ascent added to the top of the box. The font must be selected before its extents are
        // read.
        double boxW = b.advance, boxH = fe.ascent + fe.descent;
        double left = x - ax * boxW, top = (H - y) - (1 - ay) * boxH;
        cairo_move_to(c, left, top + fe.ascent);
        setColor(c, col);
        cairo_show_text(c, s.c_str());
    }
};

// Centres and sizes in design points, as drawPlay places them; levelY is the shared middle of the
// line with the level and the power.
struct PlayLayout {
    double barX, barY, barW, barH;
    double comboX, comboY, comboW, comboH;
    double pgX, pgY, egX, egY, gW, gH;
    double levelY;
};

// Draws the play screen from back to front, so the order of calls is the layering. Positions are
// worked out from the sizes of the loaded frames, so changed art moves its neighbours. look is an
// index into stems and must be 0 or 1; enemy is the part of the frame name before "-idle1.png".
PlayLayout drawPlay(Screen& sc, const Pack& pk, bool comboFull, int look,
                    const std::string& enemy) {
    PlayLayout L{};
    Image bl = pk.frame("background left.png"), br = pk.frame("background right.png");
    double x0 = W / 2;
    sc.sprite(bl, x0, H - bl.h / 2.0);
    // The right picture overlaps the left by one point, matching the shared column in
    // makeBackgroundPanorama. With both 1136 wide the left one spans 0 to 1136 and the right one
    // starts at 1135.
    double x1 = x0 + bl.w / 2.0 + br.w / 2.0 - 1;
    sc.sprite(br, x1, H - br.h / 2.0);
    Image fg = pk.frame("foreground.png");
    sc.sprite(fg, W / 2, fg.h / 2.0);
    const char* stems[2] = {"mainchar-kiem", "mainchar-phep"};
    sc.sprite(pk.frame(std::string(stems[look]) + "-idle1.png"), 298, 270, 0, 0);
    Image bar = pk.frame("main bar.png");
    L.barW = bar.w;
    L.barH = bar.h;
    L.barX = W / 2;
    L.barY = bar.h / 2.0 + 140;
    sc.sprite(bar, L.barX, L.barY);
    double bl0 = L.barX - bar.w / 2.0, bb0 = L.barY - bar.h / 2.0;
    // x counts from the bar's left end and the card is centred on the bar's height. Later calls
    // cover earlier ones where cards overlap, which is why the picker comes last.
    auto onBar = [&](const std::string& f, double x, double scaleY = 1) {
        sc.sprite(pk.frame(f), bl0 + x, bb0 + bar.h / 2.0, 0.5, 0.5, 1, scaleY);
    };
    onBar("yellow small.png", 120);
    onBar("green card.png", 260);
    onBar("yellow big.png", 420);
    onBar("yellow small.png", 600);
    onBar("yellow big.png", 700, 0.5);
    onBar("red card.png", 330);
    onBar("red card fast.png", 520);
    onBar("red card shield.png", 640);
    onBar("red card bomb.png", 760);
    // Measured from the right end, so the card keeps its 64 points of distance if the bar's width
    // changes.
    onBar("red card skull.png", bar.w - 35 - 29);
    onBar("picker.png", 300);
    Image cb = pk.frame("charge bar.png");
    L.comboW = cb.w;
    L.comboH = cb.h;
    L.comboX = W / 2;
    L.comboY = cb.h / 2.0 + 34;
    sc.sprite(cb, L.comboX, L.comboY);
    double cl = L.comboX - cb.w / 2.0, cbm = L.comboY - cb.h / 2.0;
    // Anchored at its left edge, so the 0.6 scale shortens the filling from the right while its
    // start stays 21 points inside the bar.
    sc.sprite(pk.frame("energy filling.png"), cl + 21, cbm + cb.h / 2.0, 0, 0.5,
              comboFull ? 1.0 : 0.6, 1);
    if (comboFull) sc.sprite(pk.frame("chargefull1.png"), cl + cb.w / 2.0, cbm + cb.h / 2.0);
    sc.sprite(pk.frame("lightning mark.png"), cl + 10, cbm + cb.h / 2.0);
    sc.label(comboFull ? "5" : "3", Face::Wendy, 90, cl - 30, cbm + cb.h / 2.0, hex(0xffffff), 1,
             0.5);
    sc.sprite(pk.frame("transComboBar.png"), L.comboX, L.comboY);
    // health gauges
    Image hb = pk.frame("health bar.png");
    L.gW = hb.w;
    L.gH = hb.h;
    // The gauges stand 17 points either side of the middle: the player's ends at 551 and the
    // enemy's begins at 585. Their top edge is at 640 - 56 - 65 = 519.
    L.pgX = W / 2 - 17 - hb.w / 2.0;
    L.pgY = H - 56 - 65 - hb.h / 2.0;
    L.egX = W / 2 + 17 + hb.w / 2.0;
    L.egY = L.pgY;
    for (int side = 0; side < 2; ++side) {
        double gx = side == 0 ? L.pgX : L.egX, gy = L.pgY;
        sc.sprite(hb, gx, gy);
        double left = gx - hb.w / 2.0, bottom = gy - hb.h / 2.0;
        Image fill = pk.frame("health_full.png");
        // Each filling is anchored at the outer end of its gauge and so empties towards that end.
        // The scales agree with the labels: 70/100 is 0.7 and 36/40 is 0.9.
        if (side == 0)
            sc.sprite(fill, left + 17, bottom + hb.h / 2.0, 0, 0.5, 0.7, 1);
        else
            sc.sprite(fill, left + hb.w - 17, bottom + hb.h / 2.0, 1, 0.5, 0.9, 1);
        sc.label(side == 0 ? "70/100" : "36/40", Face::Wendy, 40, gx, gy, hex(0xffffff));
        if (side == 0)
            sc.sprite(pk.frame("heart.png"), left + 5, bottom + hb.h / 2.0);
        else
            sc.sprite(pk.frame("skull.png"), left + hb.w - 5, bottom + hb.h / 2.0);
    }
    Image atk = pk.frame("atk point.png");
    double iconY = L.pgY - hb.h / 2.0 - 5 - atk.h / 2.0;
    double ix = atk.w / 2.0 + 215;
    sc.sprite(atk, ix, iconY);
    sc.label("12-25", Face::Wendy, 50, ix + atk.w / 2.0 + 8, iconY, hex(0xffffff), 0, 0.5);
    double ex = W - 215 - atk.w / 2.0;
    // The enemy's icon is the player's one mirrored. Its anchor is the centre, so flipping leaves
    // it in place; its right edge is 215 from the screen edge, as the left icon's is on the other
    // side.
    sc.sprite(atk, ex, iconY, 0.5, 0.5, 1, 1, true);
    sc.label("3-7", Face::Wendy, 50, ex - atk.w / 2.0 - 8, iconY, hex(0xffffff), 1, 0.5);
    // level and power
    {
        Screen dummy;
        (void)dummy;
    }
    cairo_t* c = sc.cr();
    selectFont(c, Face::Wendy, 45);
    cairo_font_extents_t fe;
    cairo_font_extents(c, &fe);
    // Same height as the box in Screen::label, so the bottom of the level text lies exactly 8
    // points above the gauge.
    double lh = fe.ascent + fe.descent;
    L.levelY = L.egY + hb.h / 2.0 + 8 + lh / 2;
    sc.label("Level: 10", Face::Wendy, 45, L.egX, L.levelY, hex(0x000000));
    Image pw = pk.frame("power lvl.png");
    // Half of the scaled width is used, so the left edge lands at 281 after the picture is reduced
    // to 0.8.
    double px = pw.w * 0.8 / 2 + 281;
    sc.sprite(pw, px, L.levelY, 0.5, 0.5, 0.8, 0.8);
    sc.label("Pwr: 12", Face::Wendy, 45, px + pw.w * 0.8 / 2 + 10, L.levelY, hex(0x000000), 0, 0.5);
    Image pb = pk.frame("pause button.png");
    sc.sprite(pb, W - 5 - pb.w / 2.0, H - 5 - 65 - pb.h / 2.0);
    // enemy at its resting place
    sc.sprite(pk.frame(enemy + "-idle1.png"), 748, 270, 0, 0);
    return L;
}

void button(Screen& sc, const Pack& pk, const std::string& f, double x, double y,
            double scale = 1) {
    sc.sprite(pk.frame(f), x, y, 0.5, 0.5, scale, scale);
}

}  // namespace

// Loads the sheets first, because a screen may use frames from several of them, and then draws
// each screen in a block of its own with a new canvas. A sheet that cannot be loaded returns false
// before a picture is written.
bool writeMockups(const std::string& res, const std::string& out) {
    Pack pk;
    for (const char* sn : kSheets) {
        if (!loadSheet(res, sn, pk.sheets[sn])) {
            std::cerr << "cannot load " << sn << "\n";
            return false;
        }
    }
    {
        Screen sc;
        drawPlay(sc, pk, false, 0, "enemy-3");
        sc.label("4", Face::Wendy, 80, 880, 380, hex(0xffffff));
        sc.label("-6", Face::Wendy, 80, 400, 400, hex(0xff0000));
        writePng(out + "/mockup-play-kiem.png", sc.cv.toImage());
    }
    {
        Screen sc;
        drawPlay(sc, pk, true, 1, "enemy-1");
        Image ex = pk.frame("explosive5.png");
        sc.sprite(ex, 560, 420, 0.5, 0.5, 2, 2);
        Image boss = pk.frame("enemy-1-idle1.png");
        // Centres the effect on the enemy drawn by drawPlay: the same idle frame stands with its
        // bottom at 270, so half its height above that is its middle.
        sc.sprite(pk.frame("combo0008.png"), 748 + 10, 270 + boss.h / 2.0, 0.5, 0.5, 2, 2);
        sc.label("Block", Face::Wendy, 60, 420, 380, hex(0xffffff));
        writePng(out + "/mockup-play-phep-combo.png", sc.cv.toImage());
    }
    for (const char* e : {"enemy-4", "enemy-5"}) {
        Screen sc;
        drawPlay(sc, pk, false, std::string(e) == "enemy-4" ? 1 : 0, e);
        writePng(out + "/mockup-play-" + std::string(e) + ".png", sc.cv.toImage());
    }
    {
        Screen sc;
        drawPlay(sc, pk, false, 0, "enemy-4");
        // Drawn over the finished play screen and under the text, so it covers the scene and
        // leaves the message clear.
        sc.sprite(pk.frame("hoverBG.png"), W / 2, H / 2);
        sc.label("TAP TO FIGHT!", Face::Visitor, 60, W / 2, H / 2, hex(0xffffff));
        writePng(out + "/mockup-tap-to-fight.png", sc.cv.toImage());
    }
    {
        Screen sc;
        drawPlay(sc, pk, false, 1, "enemy-5");
        sc.sprite(pk.frame("hoverBG.png"), W / 2, H / 2);
        Image rb = pk.frame("resume button.png"), qb = pk.frame("quit button2.png");
        // Centre plus half the height leaves a gap of 40 between the screen's middle and the
        // button's lower edge; the quit button mirrors this below.
        button(sc, pk, "resume button.png", W / 2, H / 2 + 40 + rb.h / 2.0);
        button(sc, pk, "quit button2.png", W / 2, H / 2 - 40 - qb.h / 2.0);
        writePng(out + "/mockup-pause.png", sc.cv.toImage());
    }
    {
        Screen sc;
        drawPlay(sc, pk, false, 0, "enemy-3");
        Image board = pk.frame("Choose Reward board.png");
        double bx = W / 2 - board.w / 2.0, by = H / 2 - board.h / 2.0;
        sc.sprite(board, W / 2, H / 2);
        const char* opts[3] = {"max health.png", "combo damamge.png", "min damage.png"};
        double y = 0;
        for (int k = 0; k < 3; ++k) {
            Image o = pk.frame(opts[k]);
            // Stacks the options upwards from the board's lower edge, so the first in the list is
            // the lowest. With options 80 high the centres are at 67, 162 and 257, which leaves 15
            // between neighbours.
            y = k == 0 ? o.h / 2.0 + 27 : y + 15 + o.h;
            sc.sprite(o, bx + board.w / 2.0, by + y);
        }
        writePng(out + "/mockup-reward.png", sc.cv.toImage());
    }
    {
        Screen sc;
        Screen sc2;
        drawPlay(sc, pk, false, 1, "enemy-1");
        Image board = pk.frame("game over board.png");
        double bx = W / 2 - board.w / 2.0, by = H / 2 - board.h / 2.0;
        sc.sprite(board, W / 2, H / 2);
        Image b1 = pk.frame("game over button.png");
        double y1 = b1.h / 2.0 + 60;
        sc.sprite(b1, bx + board.w / 2.0, by + y1);
        sc.sprite(pk.frame("revive button2.png"), bx + board.w / 2.0, by + y1 + 25 + b1.h);
        writePng(out + "/mockup-revive.png", sc.cv.toImage());
        (void)sc2;
    }
    {
        Screen sc;
        sc.sprite(pk.frame("home background.png"), W / 2, H / 2);
        Image t = pk.frame("title.png");
        double ty = H - 65 - t.h / 2.0;
        sc.sprite(t, W / 2, ty);
        Image pb = pk.frame("play button.png"), sb = pk.frame("setting button.png");
        // Works down from the title: its lower edge, a gap of 75, the first row of buttons, a gap
        // of 40, then the second row. The columns leave 10 points on each side of the middle if
        // the buttons share the play button's width.
        double py = ty - t.h / 2.0 - pb.h / 2.0 - 75;
        double ly = py - 40 - pb.h / 2.0 - sb.h / 2.0;
        button(sc, pk, "play button.png", W / 2 - pb.w / 2.0 - 10, py);
        button(sc, pk, "setting button2.png", W / 2 + pb.w / 2.0 + 10, py);
        button(sc, pk, "leader board button.png", W / 2 - pb.w / 2.0 - 10, ly);
        button(sc, pk, "more games button.png", W / 2 + pb.w / 2.0 + 10, ly);
        writePng(out + "/mockup-home.png", sc.cv.toImage());
    }
    {
        Screen sc;
        sc.sprite(pk.frame("home background.png"), W / 2, H / 2);
        Image t = pk.frame("title.png");
        double ty = H - 65 - t.h / 2.0;
        sc.sprite(t, W / 2, ty);
        Image mu = pk.frame("Music.png"), so = pk.frame("Sound.png"), on = pk.frame("on.png"),
              off = pk.frame("off.png");
        // Both rows begin at 227 and follow one pattern: caption, a gap of 120, the "on" picture,
        // a gap of 5, the "off" picture.
        double mx = mu.w / 2.0 + 227, my = ty - t.h / 2.0 - 15 - mu.h / 2.0;
        sc.sprite(mu, mx, my);
        double onx = mx + mu.w / 2.0 + 120 + on.w / 2.0, offx = onx + on.w / 2.0 + 5 + off.w / 2.0;
        sc.sprite(pk.frame("on.png"), onx, my);  // music on
        sc.sprite(pk.frame("off.png"), offx, my);
        double sx = so.w / 2.0 + 227, sy = my - mu.h / 2.0 - 27 - so.h / 2.0;
        sc.sprite(so, sx, sy);
        double onx2 = sx + so.w / 2.0 + 120 + on.w / 2.0,
               offx2 = onx2 + on.w / 2.0 + 5 + off.w / 2.0;
        sc.sprite(pk.frame("on copy.png"), onx2, sy);  // sound off
        sc.sprite(pk.frame("off copy.png"), offx2, sy);
        Image bk = pk.frame("back.png");
        button(sc, pk, "back.png", bk.w / 2.0 + 227, sy - so.h / 2.0 - 40 - bk.h / 2.0);
        writePng(out + "/mockup-settings.png", sc.cv.toImage());
    }
    {
        Screen sc;
        sc.sprite(pk.frame("resultBG.png"), W / 2, H / 2);
        cairo_t* c = sc.cr();
        // Gives the line height that Screen::label uses for its box, so texts and pictures can be
        // stacked by their edges. It leaves its font selected on the context, which does no harm
        // because label() selects its own.
        auto fh = [&](Face f, double size) {
            selectFont(c, f, size);
            cairo_font_extents_t fe;
            cairo_font_extents(c, &fe);
            return fe.ascent + fe.descent;
        };
        double th = fh(Face::Wendy, 150), ty = H - 50 - th / 2;
        sc.label("GAME OVER", Face::Wendy, 150, W / 2, ty, hex(0xffffff));
        Image ic = pk.frame("gameovericon.png");
        double iy = ty - th / 2 - ic.h / 2.0;
        sc.sprite(ic, W / 2, iy);
        double sh = fh(Face::Visitor, 80);
        double sy = iy - 20 - ic.h / 2.0 - sh / 2;
        sc.label("ENEMIES SLAIN: 12", Face::Visitor, 80, W / 2, sy, hex(0xffffff));
        double cy = sy - 30 - sh / 2;
        sc.label("HIGHEST COMBO: 23", Face::Visitor, 80, W / 2, cy, hex(0xffffff));
        Image mb = pk.frame("menu button.png"), rb = pk.frame("retry.png");
        button(sc, pk, "menu button.png", W / 2 - 55 - mb.w / 2.0, mb.h / 2.0 + 50);
        button(sc, pk, "retry2.png", W / 2 + 55 + rb.w / 2.0, rb.h / 2.0 + 50);
        writePng(out + "/mockup-result.png", sc.cv.toImage());
    }
    for (const char* page : {"cardtut.jpg", "chargetut.jpg"}) {
        Screen sc;
        sc.sprite(pk.frame(page), W / 2, H / 2);
        button(sc, pk, "play button.png", W / 2, 75, 0.8);
        // Cuts off ".jpg", so "cardtut.jpg" gives mockup-tutorial-cardtut.png.
        writePng(out + "/mockup-tutorial-" +
                     std::string(page).substr(0, std::string(page).size() - 4) + ".png",
                 sc.cv.toImage());
    }
    return true;
}

}  // namespace gen
