// Interface pictures: the timing bar and cards, gauges, icons, buttons, boards, the
// effect animations, and the builders of the seven interface sheets.
#include "art.h"
#include "icons.h"
#include "scenery.h"

#include <cmath>
#include <functional>
#include <vector>

namespace gen {

namespace {

// Draws the interface pictures in code, each on its own cairo canvas that is returned as an Image,
// and the build functions at the end add them to a Sheet under fixed frame names. The helpers at
// the top supply the gradients, label style and button bodies that the picture makers share.
// Animation makers take a frame number counted from 1 and derive phase and random seeds from it or
// from constants, so no state passes from one frame to the next. Normal and pressed buttons, and
// lit and dark switches, keep one canvas size so they can be swapped in place. The gauge, its fill
// and its glow depend on each other's measurements and have to be changed together.
constexpr double kPi = M_PI;

// Sets the source without touching the current path, so it can be called between building a shape
// and filling it. y0 and y1 are canvas coordinates and stops run from 0 to 1: with y0 = 3 and y1 =
// 89, stop 0.5 lies at y = 46. Beyond the ends cairo continues the end colours.
void gradV(cairo_t* cr, double y0, double y1,
           std::initializer_list<std::pair<double, Color>> stops) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    for (auto& s : stops) addStop(p, s.first, s.second);
    cairo_set_source(cr, p);
    // The context holds its own reference to the pattern, so releasing ours here frees nothing
    // that is still in use.
    cairo_pattern_destroy(p);
}

// Rounded panel with outline, vertical gradient and a glossy top.
void panel(cairo_t* cr, double x, double y, double w, double h, double r, Color base, double lw = 3,
           double gloss = 0.3) {
    roundedRect(cr, x, y, w, h, r);
    gradV(cr, y, y + h, {{0, lighten(base, 0.25)}, {0.5, base}, {1, darken(base, 0.25)}});
    cairo_fill_preserve(cr);
    setColor(cr, kOutline);
    cairo_set_line_width(cr, lw);
    cairo_stroke(cr);
    if (gloss > 0) {
        cairo_save(cr);
        // The gloss sits inside the outline, so its corner radius shrinks by the line width. The
        // floor of 2 keeps the radius positive when a panel has small corners and a thick line.
        roundedRect(cr, x + lw, y + lw, w - 2 * lw, h * 0.48, std::max(2.0, r - lw));
        gradV(cr, y, y + h * 0.5,
              {{0, withAlpha(hex(0xffffff), gloss)}, {1, withAlpha(hex(0xffffff), 0.02)}});
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

// Outline and shadow follow the size but have floors so that small text stays readable. Size 15
// would give an outline of 2.4 and a shadow drop of 1.05, and gets 3 and 2 instead. Callers that
// fit the text later must pass the fitted size or recompute both values.
TextStyle labelStyle(double size, Face face = Face::Wendy) {
    TextStyle st;
    st.face = face;
    st.size = size;
    st.fill = hex(0xffffff);
    st.fill2 = hex(0xe8eef8);
    st.outline = kOutline;
    st.outlineWidth = std::max(3.0, size * 0.16);
    st.shadow = withAlpha(hex(0x000000), 0.45);
    st.shadowDy = std::max(2.0, size * 0.07);
    return st;
}

using IconFn = void (*)(cairo_t*, double, double, double);

// ------------------------------------------------------------------ cards

Image cardImage(int w, int h, Color base, std::function<void(cairo_t*, double, double)> icon,
                bool dark = false) {
    Canvas cv(w, h);
    cairo_t* cr = cv.cr();
    // The inset of 2 leaves room for the outer half of the 2.5 pixel outline, which would
    // otherwise be cut off at the canvas edge.
    double x = 2, y = 2, cw = w - 4, ch = h - 4;
    roundedRect(cr, x, y, cw, ch, 8);
    gradV(cr, y, y + ch, {{0, lighten(base, 0.35)}, {0.45, base}, {1, darken(base, 0.3)}});
    cairo_fill_preserve(cr);
    setColor(cr, kOutline);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    roundedRect(cr, x + 4, y + 4, cw - 8, ch - 8, 5);
    // A dark card takes a fixed red rim in place of a paler tint of its base colour.
    setColor(cr, withAlpha(dark ? hex(0xff6060) : lighten(base, 0.6), 0.85));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // The gloss shape ends at y = 27.7 on a 58 pixel card, while its gradient has already faded to
    // nothing at 26.3, so no lower edge shows.
    roundedRect(cr, x + 3, y + 3, cw - 6, ch * 0.42, 5);
    gradV(cr, y, y + ch * 0.45,
          {{0, withAlpha(hex(0xffffff), 0.45)}, {1, withAlpha(hex(0xffffff), 0.0)}});
    cairo_fill(cr);
    // The icon comes last, above the gloss, and receives the centre of the card; icons that need
    // an offset apply it in their own lambda.
    icon(cr, w / 2.0, h / 2.0);
    return cv.toImage();
}

}  // namespace

// Cards share one height and differ in width, base colour and icon. The height of 58 is slightly
// more than the 54 pixel track of the main bar, so a card centred on the bar at the same scale
// overlaps the track by 2 pixels above and below.
Image makeCard(Card c) {
    const int H = 58;
    switch (c) {
    case Card::YellowSmall:
        return cardImage(56, H, hex(0xf2b418),
                         [](cairo_t* cr, double x, double y) { iconSword(cr, x, y, 40, 30); });
    case Card::YellowBig:
        return cardImage(88, H, hex(0xf2b418), [](cairo_t* cr, double x, double y) {
            iconSword(cr, x - 14, y, 40, 30);
            iconSword(cr, x + 14, y, 40, 30);
        });
    case Card::Green:
        return cardImage(52, H, hex(0x2fbf3a), [](cairo_t* cr, double x, double y) {
            // Raising the swords by 3 makes room for the "x2" label, which is drawn afterwards so
            // that it stays on top of the blades.
            iconCrossedSwords(cr, x, y - 3, 36);
            TextStyle st = labelStyle(15);
            drawText(cr, "x2", x + 9, y + 16, st);
        });
    case Card::Red:
        return cardImage(58, H, hex(0xd8282a),
                         [](cairo_t* cr, double x, double y) { iconFist(cr, x, y, 38); });
    case Card::RedFast:
        return cardImage(58, H, hex(0xd8282a),
                         [](cairo_t* cr, double x, double y) { iconChevrons(cr, x + 4, y, 38); });
    case Card::RedShield:
        return cardImage(58, H, hex(0xd8282a),
                         [](cairo_t* cr, double x, double y) { iconShield(cr, x, y, 42, false); });
    // Has the same size as the whole shield card, so one can replace the other without a jump. The
    // darker base and the cracked icon mark the change.
    case Card::RedShieldCracked:
        return cardImage(58, H, hex(0xa82a2a),
                         [](cairo_t* cr, double x, double y) { iconShield(cr, x, y, 42, true); });
    case Card::RedBomb:
        return cardImage(58, H, hex(0xd8282a),
                         [](cairo_t* cr, double x, double y) { iconBomb(cr, x - 2, y + 2, 40); });
    case Card::RedSkull:
        return cardImage(
            58, H, hex(0x5a0a14),
            [](cairo_t* cr, double x, double y) {
                iconSkull(cr, x, y + 1, 40, hex(0xf4f0e0), hex(0xd01010));
            },
            true);
    }
    // Reached when c matches none of the cases. Returning a tiny picture keeps control from
    // running off the end of a function that must return a value.
    return Image(2, 2);
}

// The rail fills the 900 x 72 canvas and the track lies inside it, from x = 10 to 890 and y = 9 to
// 63. The tutorial page places cards and the picker in these same pixel coordinates, so a new
// width has to be carried over there.
Image makeMainBar() {
    const int W = 900, H = 72;
    Canvas cv(W, H);
    cairo_t* cr = cv.cr();
    // outer metal rail
    roundedRect(cr, 2, 2, W - 4, H - 4, 22);
    gradV(cr, 2, H - 2, {{0, hex(0xa8b4cc)}, {0.45, hex(0x5a6682)}, {1, hex(0x2a3048)}});
    cairo_fill_preserve(cr);
    setColor(cr, kOutline);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // inner track
    roundedRect(cr, 10, 9, W - 20, H - 18, 15);
    gradV(cr, 9, H - 9, {{0, hex(0x080a14)}, {0.5, hex(0x161a30)}, {1, hex(0x22284a)}});
    cairo_fill(cr);
    // danger zone at the left end, where red cards strike
    cairo_save(cr);
    // The clip keeps the end glows, lane lines and ticks inside the rounded track. Without it the
    // square glow rectangles would spill over the track's corners onto the rail.
    roundedRect(cr, 10, 9, W - 20, H - 18, 15);
    cairo_clip(cr);
    // The red is strongest at the track's left edge, x = 10, and fades out completely by x = 70,
    // the end of the rectangle filled with it, so there is no visible border.
    cairo_pattern_t* dz = cairo_pattern_create_linear(10, 0, 70, 0);
    addStop(dz, 0, withAlpha(hex(0xff2a2a), 0.75));
    addStop(dz, 1, withAlpha(hex(0xff2a2a), 0));
    cairo_rectangle(cr, 10, 9, 60, H - 18);
    cairo_set_source(cr, dz);
    cairo_fill(cr);
    cairo_pattern_destroy(dz);
    // Mirrors the red zone with a weaker blue glow over x = 830 to 890, transparent on the inner
    // side.
    cairo_pattern_t* sz = cairo_pattern_create_linear(W - 70, 0, W - 10, 0);
    addStop(sz, 0, withAlpha(hex(0x40a0ff), 0));
    addStop(sz, 1, withAlpha(hex(0x40a0ff), 0.45));
    cairo_rectangle(cr, W - 70, 9, 60, H - 18);
    cairo_set_source(cr, sz);
    cairo_fill(cr);
    cairo_pattern_destroy(sz);
    // lane lines
    for (double y : {H / 2.0 - 14, H / 2.0 + 14}) {
        cairo_rectangle(cr, 35, y, W - 70, 1);
        cairo_set_source_rgba(cr, 0.5, 0.7, 1.0, 0.12);
        cairo_fill(cr);
    }
    // Ticks run from x = 90 to 805 in steps of 55. The strict comparison leaves out 860, which
    // would crowd the margin mark at 865.
    for (double x = 35 + 55; x < W - 40; x += 55) {
        cairo_rectangle(cr, x, H / 2.0 - 3, 1.5, 6);
        cairo_set_source_rgba(cr, 0.6, 0.8, 1.0, 0.2);
        cairo_fill(cr);
    }
    // The clip has to end before the bevel is stroked, or the outer half of that line would be cut
    // away.
    cairo_restore(cr);
    // inner bevel
    roundedRect(cr, 10, 9, W - 20, H - 18, 15);
    setColor(cr, kOutline);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // margin marks at x = 35 and W - 35
    for (double x : {35.0, W - 35.0}) {
        cairo_rectangle(cr, x - 1.5, 9, 3, H - 18);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
        cairo_fill(cr);
    }
    // top gloss on the rail
    roundedRect(cr, 6, 4, W - 12, 6, 3);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    cairo_fill(cr);
    // rivets
    for (double x : {18.0, W - 18.0}) {
        for (double y : {H / 2.0 - 20, H / 2.0 + 20}) {
            (void)y;
        }
        (void)x;
    }
    return cv.toImage();
}

// The picker is 96 high against the bar's 72, so when both are centred at one scale it stands out
// 12 pixels above and below. That overhang is nearly the height of the two pointer triangles,
// which keeps them clear of the cards.
Image makePicker() {
    const int W = 18, H = 96;
    Canvas cv(W, H);
    cairo_t* cr = cv.cr();
    // soft glow
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, W, 0);
    addStop(g, 0, withAlpha(hex(0x7ff6ff), 0));
    addStop(g, 0.5, withAlpha(hex(0x7ff6ff), 0.55));
    addStop(g, 1, withAlpha(hex(0x7ff6ff), 0));
    cairo_rectangle(cr, 0, 8, W, H - 16);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // core bar
    roundedRect(cr, W / 2.0 - 3, 6, 6, H - 12, 3);
    setColor(cr, hex(0xffffff));
    cairo_fill_preserve(cr);
    setColor(cr, hex(0x1a6a8a));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    // pointer triangles
    for (int end = 0; end < 2; ++end) {
        // The top triangle has its base at y = 1 and its tip at 13, and the bottom one has its
        // base at 95 and its tip at 83. The sign of d is what turns the second one to point
        // inwards.
        double y = end == 0 ? 1 : H - 1, d = end == 0 ? 1 : -1;
        cairo_move_to(cr, 1, y);
        cairo_line_to(cr, W - 1, y);
        cairo_line_to(cr, W / 2.0, y + d * 12);
        cairo_close_path(cr);
        setColor(cr, hex(0xfff27a));
        cairo_fill_preserve(cr);
        setColor(cr, kOutline);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    return cv.toImage();
}

// This 420 x 50 size is relied on elsewhere: makeChargeFull repeats it as plain numbers for its
// rim, and the blank combo bar frame is made from this picture's dimensions.
Image makeChargeBar() {
    const int W = 420, H = 50;
    Canvas cv(W, H);
    cairo_t* cr = cv.cr();
    roundedRect(cr, 2, 2, W - 4, H - 4, 20);
    gradV(cr, 2, H - 2, {{0, hex(0x8a6ad0)}, {0.5, hex(0x4a2e8a)}, {1, hex(0x24164a)}});
    cairo_fill_preserve(cr);
    setColor(cr, kOutline);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    roundedRect(cr, 19, 8, W - 38, H - 16, 8);
    gradV(cr, 8, H - 8, {{0, hex(0x05040c)}, {1, hex(0x1c1636)}});
    cairo_fill_preserve(cr);
    setColor(cr, kOutline);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // five segments
    double inner = W - 42;
    for (int k = 1; k < 5; ++k) {
        // Dividers fall every 75.6 pixels, at x = 96.6, 172.2, 247.8 and 323.4.
        double x = 21 + inner * k / 5.0;
        cairo_rectangle(cr, x - 1, 10, 2, H - 20);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.18);
        cairo_fill(cr);
    }
    roundedRect(cr, 8, 4, W - 16, 6, 3);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.3);
    cairo_fill(cr);
    return cv.toImage();
}

// Made to lie at x = 21 of the gauge. At 30 pixels high it leaves 2 pixels of the 34 pixel track
// above and below. The ends are square, so the fill can be shortened to a part of its length and
// still end in a straight edge.
Image makeEnergyFill() {
    const int W = 378, H = 30;
    Canvas cv(W, H);
    cairo_t* cr = cv.cr();
    cairo_rectangle(cr, 0, 0, W, H);
    gradV(cr, 0, H,
          {{0, hex(0xfff7a0)}, {0.35, hex(0xffd21e)}, {0.7, hex(0xff9a10)}, {1, hex(0xd05a08)}});
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 3, W, 5);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
    cairo_fill(cr);
    // Repeats the gauge's dividers in a darker tone, because the fill covers the faint white ones.
    // At x = 21 on the gauge both sets coincide: 21 + 75.6 = 96.6.
    for (int k = 1; k < 5; ++k) {
        double x = W * k / 5.0;
        cairo_rectangle(cr, x - 1, 0, 2, H);
        cairo_set_source_rgba(cr, 0.5, 0.2, 0, 0.35);
        cairo_fill(cr);
    }
    return cv.toImage();
}

Image makeLightning() {
    Canvas cv(40, 60);
    cairo_t* cr = cv.cr();
    cairo_pattern_t* g = cairo_pattern_create_radial(20, 30, 2, 20, 30, 26);
    addStop(g, 0, withAlpha(hex(0xfff27a), 0.7));
    addStop(g, 1, withAlpha(hex(0xfff27a), 0));
    cairo_arc(cr, 20, 30, 26, 0, 2 * kPi);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    iconLightning(cr, 20, 30, 54, hex(0xffd21e));
    return cv.toImage();
}

// The canvas is the gauge plus a margin of 16 on each side, so gauge coordinates are shifted by 16
// throughout. Frames run from 1 to 16.
Image makeChargeFull(int frame) {
    const int W = 452, H = 82;
    Canvas cv(W, H);
    cairo_t* cr = cv.cr();
    // Dividing by 16 makes the phase stop at 15/16. Phase 1 would look like phase 0 again and hold
    // the loop still for one frame.
    double ph = (frame - 1) / 16.0;
    // Swings between 0 and 1 once per loop: 0.5 at frame 1, 1 at frame 5 and 0 at frame 13.
    double pulse = 0.5 + 0.5 * std::sin(ph * 2 * kPi);
    // glowing rim around the gauge
    for (int i = 0; i < 6; ++i) {
        // Six outlines of growing size and falling opacity add up to a soft glow. The largest
        // grows by 14.5, so with its 3 pixel line it just touches the canvas edge; a wider glow
        // needs a larger margin. The corner radius grows too, which keeps the rings evenly spaced.
        double grow = 2 + i * 2.5;
        roundedRect(cr, 16 - grow, 16 - grow, 420 + 2 * grow, 50 + 2 * grow, 20 + grow);
        cairo_set_source_rgba(cr, 1, 0.85, 0.25, (0.22 - i * 0.035) * (0.6 + 0.4 * pulse));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    roundedRect(cr, 16, 16, 420, 50, 20);
    cairo_set_source_rgba(cr, 1, 0.95, 0.6, 0.6 + 0.4 * pulse);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // light sweep across the fill
    cairo_save(cr);
    roundedRect(cr, 16 + 19, 16 + 8, 420 - 38, 50 - 16, 8);
    cairo_clip(cr);
    // The slanted band starts left of the clipped track and ends right of it. At frame 1 it covers
    // x = -65 to -5 and at frame 16 it begins at 441, while the track spans 35 to 417, so the loop
    // restarts with the band out of sight.
    double sx = 16 + 19 - 80 + ph * (420 + 120);
    cairo_move_to(cr, sx, 16 + 8);
    cairo_line_to(cr, sx + 40, 16 + 8);
    cairo_line_to(cr, sx + 20, 16 + 42);
    cairo_line_to(cr, sx - 20, 16 + 42);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
    cairo_fill(cr);
    cairo_restore(cr);
    // sparkles running around the rim
    auto rim = [&](double u) {
        double per = 2 * 420 + 2 * 50;
        double d = std::fmod(u, 1.0) * per;
        if (d < 420) return std::pair<double, double>(16 + d, 14);
        d -= 420;
        if (d < 50) return std::pair<double, double>(438, 16 + d);
        d -= 50;
        if (d < 420) return std::pair<double, double>(436 - d, 68);
        d -= 420;
        return std::pair<double, double>(14, 66 - d);
    };
    for (int i = 0; i < 6; ++i) {
        // The six sparkles are spaced evenly and move together with the phase, making one round
        // per loop.
        auto p = rim(ph + i / 6.0);
        double r = 5 + 2.5 * std::sin((ph * 4 + i) * kPi);
        star(cr, p.first, p.second, r + 2, (r + 2) * 0.35, 4, ph * 3);
        cairo_set_source_rgba(cr, 1, 1, 0.85, 0.95);
        cairo_fill(cr);
    }
    // tiny electric arcs above the bar
    Rng rng(uint64_t(frame) * 31 + 7);
    for (int k = 0; k < 2; ++k) {
        double x = rng.range(60, 390);
        cairo_move_to(cr, x, 12);
        // Each arc climbs from y = 12 to y = 2 in four jittered steps, inside the margin above the
        // gauge.
        for (int s = 1; s <= 4; ++s) cairo_line_to(cr, x + rng.range(-8, 8), 12 - s * 2.5);
        cairo_set_source_rgba(cr, 0.8, 0.95, 1, 0.8);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    return cv.toImage();
}

Image makeExplosive(int frame) {
    const int S = 64;
    Canvas cv(S, S);
    cairo_t* cr = cv.cr();
    // The phase covers 16 frames and stops short of 1, as the sheet plays this picture as numbered
    // frames 1 to 16. The flame wobble and core size below go through whole cycles per loop (three
    // and two), so the last frame leads back into the first.
    double ph = (frame - 1) / 16.0;
    double c = S / 2.0;
    cairo_pattern_t* halo = cairo_pattern_create_radial(c, c, 2, c, c, 31);
    addStop(halo, 0, withAlpha(hex(0xffffff), 1));
    addStop(halo, 0.25, withAlpha(hex(0xfff070), 0.95));
    addStop(halo, 0.6, withAlpha(hex(0xff7a18), 0.6));
    addStop(halo, 1, withAlpha(hex(0xff3000), 0));
    cairo_arc(cr, c, c, 31, 0, 2 * kPi);
    cairo_set_source(cr, halo);
    cairo_fill(cr);
    cairo_pattern_destroy(halo);
    // swirling flame tongues
    for (int i = 0; i < 5; ++i) {
        // The five tongues are 72 degrees apart and make one full turn per loop.
        double a = ph * 2 * kPi + i * 2 * kPi / 5;
        double r1 = 10, r2 = 24 + 4 * std::sin(ph * 6 * kPi + i);
        cairo_move_to(cr, c + std::cos(a) * r1, c + std::sin(a) * r1);
        // Each tongue leaves the inner circle at angle a and returns 1.4 radians further on. That
        // is a little more than the 1.26 radians between tongues, so neighbours overlap at the
        // base and the ring has no gaps, and the bend gives the swirl.
        cairo_curve_to(cr, c + std::cos(a + 0.5) * r2, c + std::sin(a + 0.5) * r2,
                       c + std::cos(a + 1.0) * r2 * 0.9, c + std::sin(a + 1.0) * r2 * 0.9,
                       c + std::cos(a + 1.4) * r1, c + std::sin(a + 1.4) * r1);
        cairo_close_path(cr);
        cairo_set_source_rgba(cr, 1, 0.55 + 0.3 * (i % 2), 0.1, 0.75);
        cairo_fill(cr);
    }
    // cairo_arc draws a line from the current point if there is one, so clearing the path first
    // guarantees a plain circle.
    cairo_new_path(cr);
    cairo_arc(cr, c, c, 9 + 1.5 * std::sin(ph * 4 * kPi), 0, 2 * kPi);
    cairo_set_source_rgba(cr, 1, 1, 0.92, 1);
    cairo_fill(cr);
    // A new seed per frame makes the four sparks appear at different spots each time, in contrast
    // to the burst, where sparks follow paths.
    Rng rng(uint64_t(frame) + 100);
    for (int i = 0; i < 4; ++i) {
        double a = rng.range(0, 2 * kPi), d = rng.range(18, 28);
        star(cr, c + std::cos(a) * d, c + std::sin(a) * d, 3.5, 1.4, 4, a);
        cairo_set_source_rgba(cr, 1, 1, 0.8, 0.9);
        cairo_fill(cr);
    }
    return cv.toImage();
}

Image makeComboBurst(int frame) {
    const int S = 160;
    Canvas cv(S, S);
    cairo_t* cr = cv.cr();
    double c = S / 2.0;
    // Dividing by 17 makes t reach exactly 1 at frame 18, as this effect runs once from start to
    // end and does not loop. The frame count in buildEffectsSheet and this divisor have to change
    // together.
    double t = (frame - 1) / 17.0;  // 0..1 over the 18 frames
    // The constant seed gives every frame the same sequence, so each smoke puff keeps its
    // direction and base size while t moves it. The number and order of draws must not depend on
    // t, or puffs would jump between frames.
    Rng rng(4242);
    // shock ring
    if (t < 0.6) {
        double u = t / 0.6;
        double r = 20 + 56 * u;
        cairo_new_path(cr);
        cairo_arc(cr, c, c, r, 0, 2 * kPi);
        cairo_set_source_rgba(cr, 1, 0.95, 0.7, 0.9 * (1 - u));
        // The ring thins from 12 to 2 pixels while it widens from radius 20 towards 76, and fades
        // out before the branch ends at t = 0.6.
        cairo_set_line_width(cr, 10 * (1 - u) + 2);
        cairo_stroke(cr);
    }
    // fireball core: grows fast, then burns down into smoke
    double grow = t < 0.25 ? t / 0.25 : 1.0;
    double burn = t < 0.3 ? 0 : (t - 0.3) / 0.7;
    double r = 22 + 40 * grow;
    double alpha = 1 - burn * 0.9;
    // smoke puffs
    for (int i = 0; i < 9; ++i) {
        double a = rng.range(0, 2 * kPi), d = rng.range(10, 34) * (0.5 + grow * 0.4 + burn * 0.3);
        double pr = rng.range(12, 21) * (0.6 + grow * 0.3 + burn * 0.25);
        // Burning lifts the puffs by up to 14 pixels, so the smoke rises as it fades.
        double x = c + std::cos(a) * d, y = c + std::sin(a) * d - burn * 14;
        // The cap holds the blend at full grey once burn passes 0.625; without it the blend factor
        // would climb to 1.6.
        Color smoke = mix(hex(0xff8a2a), hex(0x3a3040), std::min(1.0, burn * 1.6));
        cairo_new_path(cr);
        cairo_arc(cr, x, y, pr, 0, 2 * kPi);
        setColor(cr, withAlpha(smoke, (0.85 - burn * 0.75)));
        cairo_fill(cr);
    }
    // The core is left out once it has nearly burned away. With these steps it is last drawn in
    // frame 16, where burn is 0.83; frame 17 has 0.92.
    if (burn < 0.85) {
        cairo_pattern_t* core = cairo_pattern_create_radial(c, c, 1, c, c, r);
        addStop(core, 0, withAlpha(hex(0xffffff), alpha));
        addStop(core, 0.3, withAlpha(hex(0xfff07a), alpha));
        addStop(core, 0.65, withAlpha(hex(0xff7a1a), alpha * 0.8));
        addStop(core, 1, withAlpha(hex(0xd02000), 0));
        cairo_new_path(cr);
        cairo_arc(cr, c, c, r, 0, 2 * kPi);
        cairo_set_source(cr, core);
        cairo_fill(cr);
        cairo_pattern_destroy(core);
    }
    // star flash in the first frames
    if (t < 0.35) {
        double u = t / 0.35;
        star(cr, c, c, 30 + 44 * u, 10 + 6 * u, 8, u * 0.6);
        cairo_set_source_rgba(cr, 1, 1, 0.9, 0.95 * (1 - u));
        cairo_fill(cr);
    }
    // flying sparks
    Rng sp(777);
    for (int i = 0; i < 14; ++i) {
        double a = sp.range(0, 2 * kPi), v = sp.range(40, 75);
        // Sparks fly out quickly and reach their full distance at t = 0.625; after that just the
        // 30 t squared term moves them, pulling them down.
        double d = 10 + v * std::min(1.0, t * 1.6);
        double x = c + std::cos(a) * d, y = c + std::sin(a) * d + 30 * t * t;
        double sz = 3.5 * (1 - t);
        // The size depends on t alone, so a frame shows all of its sparks or none. Frame 17 gives
        // 0.206 and still draws them; frame 18 gives 0, which would be a star without any area.
        if (sz <= 0.2) continue;
        star(cr, x, y, sz * 1.8, sz * 0.6, 4, a);
        cairo_set_source_rgba(cr, 1, 0.9, 0.5, 1 - t);
        cairo_fill(cr);
    }
    return cv.toImage();
}

namespace {

// The track inside is 300 x 24. The 296 x 22 fill centred on the bar leaves 2 pixels at each end
// and 1 above and below, so the two sizes have to be changed together.
Image makeHealthBar() {
    const int W = 330, H = 36;
    Canvas cv(W, H);
    cairo_t* cr = cv.cr();
    roundedRect(cr, 2, 2, W - 4, H - 4, 14);
    gradV(cr, 2, H - 2, {{0, hex(0x8a90a8)}, {0.5, hex(0x484e66)}, {1, hex(0x22263a)}});
    cairo_fill_preserve(cr);
    setColor(cr, kOutline);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    roundedRect(cr, 15, 6, W - 30, H - 12, 7);
    gradV(cr, 6, H - 6, {{0, hex(0x05040c)}, {1, hex(0x242036)}});
    cairo_fill_preserve(cr);
    setColor(cr, kOutline);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    roundedRect(cr, 8, 3, W - 16, 5, 2.5);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.3);
    cairo_fill(cr);
    return cv.toImage();
}

Image makeHealthFill() {
    const int W = 296, H = 22;
    Canvas cv(W, H);
    cairo_t* cr = cv.cr();
    cairo_rectangle(cr, 0, 0, W, H);
    gradV(cr, 0, H, {{0, hex(0xff9a8a)}, {0.35, hex(0xf03a2a)}, {1, hex(0x8a0a10)}});
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 3, W, 4);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
    cairo_fill(cr);
    return cv.toImage();
}

// Supplies the canvas for small one-off pictures; the callback draws in canvas coordinates from
// the top left corner.
Image iconImage(int w, int h, std::function<void(cairo_t*)> draw) {
    Canvas cv(w, h);
    draw(cv.cr());
    return cv.toImage();
}

}  // namespace

namespace {

// The raised slab every word button is drawn on: shadow edge, face, gloss or (pressed)
// inset shadow. Returns where the face lies, which is where the label goes.
struct ButtonFace {
    // Moves with the pressed state: 3 when up and 9 when pressed.
    double top;
    // Is the same in both states, so a label is fitted to one size and merely shifts down when
    // pressed.
    double height;
};

ButtonFace drawButtonBody(cairo_t* cr, Color base, bool pressed, int w, int h) {
    const double depth = 8, lw = 3.5;
    // Takes the 3 pixel margins and the depth of the edge off the canvas height. A button 90 high
    // has a face of 76.
    double faceH = h - 6 - depth;
    // A pressed face drops by 6 pixels, leaving 2 of the 8 pixel edge in view. Callers must centre
    // labels and icons on the returned top, or they would stay behind when the face moves.
    double fy = pressed ? 3 + depth - 2 : 3;
    // shadow and 3D edge
    roundedRect(cr, 3, 3 + depth, w - 6, faceH, 20);
    setColor(cr, darken(base, 0.55));
    cairo_fill_preserve(cr);
    setColor(cr, kOutline);
    cairo_set_line_width(cr, lw);
    cairo_stroke(cr);
    Color face = pressed ? darken(base, 0.22) : base;
    roundedRect(cr, 3, fy, w - 6, faceH, 20);
    gradV(cr, fy, fy + faceH,
          {{0, lighten(face, pressed ? 0.1 : 0.32)}, {0.55, face}, {1, darken(face, 0.2)}});
    cairo_fill_preserve(cr);
    setColor(cr, kOutline);
    cairo_set_line_width(cr, lw);
    cairo_stroke(cr);
    cairo_save(cr);
    // Clipping half a line width inside the face protects the outline just drawn from the gloss or
    // the inset shadow.
    roundedRect(cr, 3 + lw / 2, fy + lw / 2, w - 6 - lw, faceH - lw, 18);
    cairo_clip(cr);
    if (!pressed) {
        roundedRect(cr, 8, fy + 4, w - 16, faceH * 0.42, 14);
        gradV(cr, fy, fy + faceH * 0.5,
              {{0, withAlpha(hex(0xffffff), 0.5)}, {1, withAlpha(hex(0xffffff), 0.05)}});
        cairo_fill(cr);
    } else {  // inset shadow along the top edge
        // A plain rectangle across the whole canvas is enough here because the clip gives it the
        // face's rounded corners.
        cairo_rectangle(cr, 0, fy, w, 12);
        gradV(cr, fy, fy + 12,
              {{0, withAlpha(hex(0x000000), 0.45)}, {1, withAlpha(hex(0x000000), 0)}});
        cairo_fill(cr);
    }
    cairo_restore(cr);
    return {fy, faceH};
}

}  // namespace

Image makeButton(const std::string& word, Color base, bool pressed, int w, int h, double maxText) {
    return [&]() {
        Canvas cv(w, h);
        cairo_t* cr = cv.cr();
        const ButtonFace faceBox = drawButtonBody(cr, base, pressed, w, h);
        const double fy = faceBox.top, faceH = faceBox.height;
        TextStyle st = labelStyle(maxText);
        // The word is fitted to the face less its side and top margins: for a 300 x 90 button that
        // is 256 x 54, with maxText as the size asked for.
        double size = fitTextSize(Face::Wendy, word, maxText, w - 44, faceH - 22);
        st.size = size;
        // labelStyle worked out outline and shadow for maxText, so both are recomputed for the
        // fitted size. Otherwise a long, shrunken word would keep the heavy outline of large
        // letters.
        st.outlineWidth = std::max(3.0, size * 0.17);
        // A pressed button gets a shallower shadow, in keeping with a face that has sunk, and the
        // greyer letters below support the effect.
        st.shadowDy = pressed ? 1 : std::max(2.0, size * 0.08);
        if (pressed) {
            st.fill = hex(0xdfe4ea);
            st.fill2 = hex(0xc8ced8);
        }
        drawText(cr, word, w / 2.0, fy + faceH / 2.0, st);
        return cv.toImage();
    }();
}

namespace {

// A button with an icon at its left and a word beside it.
Image iconButton(const std::string& word, Color base, bool pressed, int w, int h,
                 std::function<void(cairo_t*, double, double, double)> icon, double maxText = 44) {
    Canvas cv(w, h);
    cairo_t* cr = cv.cr();
    const ButtonFace faceBox = drawButtonBody(cr, base, pressed, w, h);
    const double fy = faceBox.top, faceH = faceBox.height;
    // Layout follows from the face height. On a 300 x 90 button the icon is 42.6 wide and centred
    // at x = 41.3, so the text area starts at 70.6 and ends at 282.
    double iconS = faceH * 0.56;
    double iconX = 20 + iconS / 2;
    if (pressed) {
        // The icon is drawn into a group and faded as one picture. Fading its parts separately
        // would let lower shapes show through the ones above them.
        cairo_push_group(cr);
        icon(cr, iconX, fy + faceH / 2.0, iconS);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, 0.85);
    } else {
        icon(cr, iconX, fy + faceH / 2.0, iconS);
    }
    double textL = iconX + iconS / 2 + 8, textR = w - 18;
    // The word is fitted to the space right of the icon and centred there, not on the whole
    // button, so long words shrink instead of running into the icon.
    double size = fitTextSize(Face::Wendy, word, maxText, textR - textL, faceH - 22);
    TextStyle st = labelStyle(size);
    st.outlineWidth = std::max(3.0, size * 0.17);
    st.shadowDy = pressed ? 1 : std::max(2.0, size * 0.08);
    if (pressed) {
        st.fill = hex(0xdfe4ea);
        st.fill2 = hex(0xc8ced8);
    }
    drawText(cr, word, (textL + textR) / 2, fy + faceH / 2.0, st);
    return cv.toImage();
}

// Turns a plain icon function with four arguments into the callable that buttons and plates take.
// Icons that need a colour or an angle are wrapped in their own lambdas where they are used. Its
// return type is deduced, so its definition must come before its callers.
auto wrapIcon(IconFn f) {
    return [f](cairo_t* cr, double x, double y, double s) { f(cr, x, y, s); };
}

const Color kGreen = hex(0x34b848), kBlue = hex(0x2f7de0), kRed = hex(0xe0403a),
            kOrange = hex(0xf09a1a), kPurple = hex(0x8a4ad8), kGrey = hex(0x7a8096);

Image roundButton(bool pressed, std::function<void(cairo_t*, double, double, double)> icon) {
    const int S = 72;
    Canvas cv(S, S);
    cairo_t* cr = cv.cr();
    double depth = 6, r = (S - 6 - depth) / 2.0;
    // The radius is 30, and the face centre lies at y = 33 when up and 37 when pressed. The edge
    // disc is centred at 39, so 2 of its 6 pixels of depth remain visible under a pressed face.
    double cx = S / 2.0, cy = pressed ? 3 + r + depth - 2 : 3 + r;
    cairo_new_path(cr);
    cairo_arc(cr, cx, 3 + r + depth, r, 0, 2 * kPi);
    setColor(cr, darken(kOrange, 0.55));
    cairo_fill_preserve(cr);
    setColor(cr, kOutline);
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
    Color face = pressed ? darken(kOrange, 0.22) : kOrange;
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    gradV(cr, cy - r, cy + r,
          {{0, lighten(face, pressed ? 0.1 : 0.35)}, {0.55, face}, {1, darken(face, 0.2)}});
    cairo_fill_preserve(cr);
    setColor(cr, kOutline);
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
    if (!pressed) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy - r * 0.42);
        // Stretching a unit circle gives the elliptical highlight. The path keeps its transformed
        // points after the restore, so the fill works in normal coordinates and still gets the
        // ellipse.
        cairo_scale(cr, r * 0.7, r * 0.38);
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        cairo_restore(cr);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
        cairo_fill(cr);
    }
    icon(cr, cx, cy, r * 0.95);
    return cv.toImage();
}

// Plates for the settings screen.
Image captionPlate(const std::string& word,
                   std::function<void(cairo_t*, double, double, double)> icon) {
    const int W = 260, H = 70;
    Canvas cv(W, H);
    cairo_t* cr = cv.cr();
    roundedRect(cr, 3, 3, W - 6, H - 6, 16);
    gradV(cr, 3, H - 3, {{0, withAlpha(hex(0x2a2250), 0.92)}, {1, withAlpha(hex(0x120e26), 0.92)}});
    cairo_fill_preserve(cr);
    setColor(cr, hex(0xd8a83a));
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
    roundedRect(cr, 8, 8, W - 16, H - 16, 11);
    cairo_set_source_rgba(cr, 1, 0.85, 0.4, 0.35);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    icon(cr, 42, H / 2.0, 40);
    // The word may be 160 wide and is centred at x = 158, so it stays between 78 and 238, clear of
    // the icon area that ends near 62.
    double size = fitTextSize(Face::Wendy, word, 42, W - 100, H - 24);
    TextStyle st = labelStyle(size);
    st.fill = hex(0xfff2c8);
    st.fill2 = hex(0xf0c860);
    drawText(cr, word, 158, H / 2.0, st);
    return cv.toImage();
}

// ON / OFF switch halves. lit: the state this picture stands for is the current one.
Image switchPlate(const std::string& word, bool lit, Color litColor) {
    const int W = 130, H = 70;
    Canvas cv(W, H);
    cairo_t* cr = cv.cr();
    if (lit) {
        // The halo is laid before the panel, which covers its middle, so the colour shows just in
        // the 6 pixel margin around the lit plate.
        cairo_pattern_t* g =
            cairo_pattern_create_radial(W / 2.0, H / 2.0, 10, W / 2.0, H / 2.0, 70);
        addStop(g, 0, withAlpha(litColor, 0.5));
        addStop(g, 1, withAlpha(litColor, 0));
        cairo_rectangle(cr, 0, 0, W, H);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        panel(cr, 6, 6, W - 12, H - 12, 16, litColor, 3.5, 0.45);
        TextStyle st = labelStyle(36);
        drawText(cr, word, W / 2.0, H / 2.0, st);
    } else {
        roundedRect(cr, 6, 6, W - 12, H - 12, 16);
        gradV(cr, 6, H - 6, {{0, hex(0x3a3a48)}, {1, hex(0x22222c)}});
        cairo_fill_preserve(cr);
        setColor(cr, hex(0x121218));
        cairo_set_line_width(cr, 3.5);
        cairo_stroke(cr);
        cairo_save(cr);
        roundedRect(cr, 8, 8, W - 16, H - 16, 14);
        cairo_clip(cr);
        // The dark shading along the top makes an unlit half look pressed in. It relies on the
        // clip for its rounded corners.
        cairo_rectangle(cr, 0, 6, W, 12);
        gradV(cr, 6, 18, {{0, withAlpha(hex(0x000000), 0.5)}, {1, withAlpha(hex(0x000000), 0)}});
        cairo_fill(cr);
        cairo_restore(cr);
        TextStyle st;
        st.face = Face::Wendy;
        st.size = 34;
        st.fill = hex(0x7a7a88);
        st.outline = hex(0x121218);
        st.outlineWidth = 4;
        drawText(cr, word, W / 2.0, H / 2.0 + 1, st);
    }
    return cv.toImage();
}

// Draws the body first and then the ribbon across its top edge. The picture holds just the frame
// and its texts; the buttons are frames of their own.
Image board(int w, int h, const std::string& title, Color theme, const std::string& subtitle) {
    Canvas cv(w, h);
    cairo_t* cr = cv.cr();
    // The body starts 30 pixels down, so the ribbon, which spans y = 4 to 66, hangs over its upper
    // edge.
    double top = 30;
    // body
    roundedRect(cr, 6, top, w - 12, h - top - 6, 26);
    gradV(cr, top, h, {{0, lighten(theme, 0.1)}, {1, darken(theme, 0.45)}});
    cairo_fill_preserve(cr);
    setColor(cr, kOutline);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    roundedRect(cr, 14, top + 8, w - 28, h - top - 22, 20);
    setColor(cr, hex(0xe8b84a));
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
    roundedRect(cr, 19, top + 13, w - 38, h - top - 32, 16);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.12);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // subtle diagonal pattern
    cairo_save(cr);
    roundedRect(cr, 19, top + 13, w - 38, h - top - 32, 16);
    cairo_clip(cr);
    // Each stripe leans to the right by the full height, so the first has to start at -h for the
    // upper left corner to be covered. On a 480 x 400 board this gives 40 stripes, from x = -400
    // to 458.
    for (double x = -h; x < w; x += 22) {
        cairo_move_to(cr, x, h);
        cairo_line_to(cr, x + h, 0);
    }
    cairo_set_source_rgba(cr, 1, 1, 1, 0.035);
    cairo_set_line_width(cr, 8);
    // The stripes are collected in one path and stroked together, which lays the faint white down
    // evenly in a single pass.
    cairo_stroke(cr);
    cairo_restore(cr);
    // ribbon title
    double rw = w * 0.8, rh = 62, rx = (w - rw) / 2, ry = 4;
    for (int side = 0; side < 2; ++side) {
        double tx = side == 0 ? rx - 26 : rx + rw + 26;
        // The tails reach 8 pixels under the ribbon, which is painted afterwards and hides the
        // joint.
        double ix = side == 0 ? rx + 8 : rx + rw - 8;
        cairo_move_to(cr, ix, ry + 18);
        cairo_line_to(cr, tx, ry + 18);
        // This point lies 14 pixels further in than the tail's corners and cuts the notch; the
        // sign flips so that both notches point to the middle.
        cairo_line_to(cr, tx + (side == 0 ? 14 : -14), ry + 18 + rh / 2);
        cairo_line_to(cr, tx, ry + rh + 12);
        cairo_line_to(cr, ix, ry + rh + 12);
        cairo_close_path(cr);
        setColor(cr, darken(hex(0xc83a3a), 0.35));
        cairo_fill_preserve(cr);
        setColor(cr, kOutline);
        cairo_set_line_width(cr, 3.5);
        cairo_stroke(cr);
    }
    roundedRect(cr, rx, ry, rw, rh, 12);
    gradV(cr, ry, ry + rh, {{0, hex(0xf0605a)}, {0.5, hex(0xc83a3a)}, {1, hex(0x8a1e22)}});
    cairo_fill_preserve(cr);
    setColor(cr, kOutline);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    roundedRect(cr, rx + 6, ry + 5, rw - 12, rh * 0.38, 8);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.25);
    cairo_fill(cr);
    double ts = fitTextSize(Face::Wendy, title, 40, rw - 40, rh - 18);
    TextStyle st = labelStyle(ts);
    st.fill = hex(0xfff6d8);
    st.fill2 = hex(0xffd870);
    drawText(cr, title, w / 2.0, ry + rh / 2.0, st);
    // An empty subtitle draws nothing. Any other is fitted to the board width less 70, which is
    // 410 on a board 480 wide.
    if (!subtitle.empty()) {
        TextStyle s2;
        s2.face = Face::Visitor;
        s2.size = fitTextSize(Face::Visitor, subtitle, 26, w - 70, 40);
        s2.fill = hex(0xfff2c8);
        s2.shadow = withAlpha(hex(0x000000), 0.6);
        s2.shadowDy = 2;
        drawText(cr, subtitle, w / 2.0, top + 72, s2);
    }
    return cv.toImage();
}

// Text and badge split the 440 x 92 card: the badge and its icon take x = 10 to 98, and both text
// lines share a column 310 wide, from 112 to 422, centred at 267. Longer wording shrinks to fit
// that column.
Image rewardOption(const std::string& big, const std::string& small, Color theme,
                   std::function<void(cairo_t*, double, double, double)> icon) {
    const int W = 440, H = 92;
    Canvas cv(W, H);
    cairo_t* cr = cv.cr();
    // card with 3D edge
    roundedRect(cr, 3, 9, W - 6, H - 12, 18);
    setColor(cr, darken(theme, 0.55));
    cairo_fill_preserve(cr);
    setColor(cr, kOutline);
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
    // The face lies 6 pixels above the themed slab, which leaves a coloured strip along the bottom
    // as the card's edge.
    roundedRect(cr, 3, 3, W - 6, H - 12, 18);
    gradV(cr, 3, H - 9, {{0, hex(0xfff8ea)}, {1, hex(0xe8dcc4)}});
    cairo_fill_preserve(cr);
    setColor(cr, kOutline);
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
    // coloured badge at the left
    roundedRect(cr, 10, 9, 88, H - 24, 14);
    gradV(cr, 9, H - 15, {{0, lighten(theme, 0.3)}, {1, darken(theme, 0.2)}});
    cairo_fill_preserve(cr);
    setColor(cr, kOutline);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    icon(cr, 54, (H - 6) / 2.0, 52);
    double size = fitTextSize(Face::Wendy, big, 40, W - 130, 44);
    TextStyle st = labelStyle(size);
    st.fill = lighten(theme, 0.15);
    st.fill2 = darken(theme, 0.15);
    st.outline = kOutline;
    drawText(cr, big, 112 + (W - 130) / 2.0, 32, st);
    TextStyle s2;
    s2.face = Face::Visitor;
    s2.size = fitTextSize(Face::Visitor, small, 20, W - 130, 22);
    s2.fill = hex(0x4a3a30);
    drawText(cr, small, 112 + (W - 130) / 2.0, 64, s2);
    // thin shine
    roundedRect(cr, 10, 6, W - 20, 10, 5);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
    cairo_fill(cr);
    return cv.toImage();
}

Image titleImage() {
    const int W = 640, H = 150;
    Canvas cv(W, H);
    cairo_t* cr = cv.cr();
    // crossed blades behind the word
    cairo_save(cr);
    // With the origin moved to the middle of the picture, both rotations turn around that point
    // and the blades cross behind the word.
    cairo_translate(cr, W / 2.0, H / 2.0 + 4);
    // The step of 2 gives -1 and 1, so the same blade is drawn at two opposite angles; the second
    // covers the first where they cross.
    for (int s = -1; s <= 1; s += 2) {
        cairo_save(cr);
        cairo_rotate(cr, s * 0.16);
        cairo_move_to(cr, -300, -6);
        cairo_line_to(cr, 280, -10);
        cairo_line_to(cr, 310, 0);
        cairo_line_to(cr, 280, 10);
        cairo_line_to(cr, -300, 6);
        cairo_close_path(cr);
        gradV(cr, -10, 10, {{0, hex(0xffffff)}, {0.5, hex(0xaab8cc)}, {1, hex(0x5a6680)}});
        cairo_fill_preserve(cr);
        setColor(cr, kOutline);
        cairo_set_line_width(cr, 3.5);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    cairo_restore(cr);
    TextStyle st;
    st.face = Face::Wendy;
    st.size = fitTextSize(Face::Wendy, "VARNOK", 150, W - 60, H - 24);
    st.fill = hex(0xffe83a);
    st.fill2 = hex(0xff4a12);
    st.outline = kOutline;
    st.outlineWidth = 12;
    st.shadow = withAlpha(hex(0x000000), 0.6);
    st.shadowDy = 7;
    // outer glow
    TextStyle glow = st;
    glow.fill = withAlpha(hex(0xff7a2a), 0.0);
    glow.fill2 = withAlpha(hex(0xff7a2a), 0.0);
    glow.outline = withAlpha(hex(0xff9a3a), 0.35);
    glow.outlineWidth = 26;
    glow.shadow = withAlpha(hex(0x000000), 0);
    drawText(cr, "VARNOK", W / 2.0, H / 2.0 - 2, glow);
    drawText(cr, "VARNOK", W / 2.0, H / 2.0 - 2, st);
    // shine across the letters
    TextStyle shine = st;
    shine.outline = withAlpha(hex(0x000000), 0);
    shine.shadow = withAlpha(hex(0x000000), 0);
    shine.fill = withAlpha(hex(0xffffff), 0.22);
    shine.fill2 = withAlpha(hex(0xffffff), 0.0);
    drawText(cr, "VARNOK", W / 2.0, H / 2.0 - 2, shine);
    return cv.toImage();
}

Image gameOverIcon() {
    const int W = 120, H = 100;
    Canvas cv(W, H);
    cairo_t* cr = cv.cr();
    cairo_pattern_t* g = cairo_pattern_create_radial(60, 50, 5, 60, 50, 55);
    addStop(g, 0, withAlpha(hex(0xff3a2a), 0.6));
    addStop(g, 1, withAlpha(hex(0xff3a2a), 0));
    cairo_arc(cr, 60, 50, 55, 0, 2 * kPi);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    iconSword(cr, 60, 52, 92, -45);
    iconSword(cr, 60, 52, 92, 45);
    // The skull goes on last to cover the point where the two swords cross.
    iconSkull(cr, 60, 48, 70, hex(0xf6f0e0), hex(0xd01a10));
    return cv.toImage();
}

Image powerIcon() {
    return iconImage(56, 56, [](cairo_t* cr) {
        cairo_new_path(cr);
        cairo_arc(cr, 28, 28, 25, 0, 2 * kPi);
        gradV(cr, 3, 53, {{0, hex(0xc08aff)}, {0.5, hex(0x7a3ad8)}, {1, hex(0x3a1880)}});
        cairo_fill_preserve(cr);
        setColor(cr, kOutline);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        cairo_new_path(cr);
        cairo_arc(cr, 28, 28, 19, 0, 2 * kPi);
        setColor(cr, hex(0xe8b84a));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        iconLightning(cr, 28, 28, 34, hex(0xffe040));
    });
}

}  // namespace

// ------------------------------------------------------------------ sheet builders

void buildPlaySheet(Sheet& s) {
    int period = 0;
    Image pano = makeBackgroundPanorama(period);
    // The two crops share column 1135: the left one covers 0 to 1135 and the right one 1135 to
    // 2270. The panorama therefore has to supply at least 2271 columns.
    s.add("background left.png", cropImage(pano, 0, 0, 1136, pano.h), false);
    s.add("background right.png", cropImage(pano, 1135, 0, 1136, pano.h), false);
    s.add("foreground.png", makeForeground(), false);
    s.add("main bar.png", makeMainBar());
    s.add("picker.png", makePicker());
    s.add("yellow small.png", makeCard(Card::YellowSmall));
    s.add("yellow big.png", makeCard(Card::YellowBig));
    s.add("green card.png", makeCard(Card::Green));
    s.add("red card.png", makeCard(Card::Red));
    s.add("red card fast.png", makeCard(Card::RedFast));
    s.add("red card shield.png", makeCard(Card::RedShield));
    s.add("red card shield cracked.png", makeCard(Card::RedShieldCracked));
    s.add("red card bomb.png", makeCard(Card::RedBomb));
    s.add("red card skull.png", makeCard(Card::RedSkull));
    Image cb = makeChargeBar();
    // A picture of the gauge's size with nothing drawn on it. Trimming is off because there are no
    // visible pixels to trim to, and the frame is there for its dimensions.
    s.add("transComboBar.png", Image(cb.w, cb.h), false);
    s.add("charge bar.png", cb);
    s.add("energy filling.png", makeEnergyFill());
    s.add("lightning mark.png", makeLightning());
    s.add("health bar.png", makeHealthBar());
    s.add("health_full.png", makeHealthFill());
    s.add("heart.png",
          iconImage(44, 40, [](cairo_t* cr) { iconHeart(cr, 22, 21, 40, hex(0xf0303a)); }));
    s.add("skull.png", iconImage(40, 40, [](cairo_t* cr) {
              iconSkull(cr, 20, 20, 38, hex(0xf6f0e0), hex(0x2a1424));
          }));
    s.add("atk point.png",
          iconImage(40, 36, [](cairo_t* cr) { iconCrossedSwords(cr, 20, 18, 34); }));
    s.add("power lvl.png", powerIcon());
    s.add("pause button.png", roundButton(false, wrapIcon(iconPause)));
    // The same name with a 2 before the extension holds the pressed picture; the button pairs in
    // the other sheets follow this pattern.
    s.add("pause button2.png", roundButton(true, wrapIcon(iconPause)));
}

void buildEffectsSheet(Sheet& s) {
    Image hover(1136, 640);
    // Pixels take four bytes with alpha as the last one, hence the step of 4. 153 of 255 is an
    // opacity of 0.6, and the colour bytes stay as the new image has them.
    for (size_t i = 0; i < hover.px.size(); i += 4) {
        hover.px[i + 3] = 153;
    }  // black, 60 %
    s.add("hoverBG.png", hover, false);
    for (int i = 1; i <= 16; ++i)
        s.add("chargefull" + std::to_string(i) + ".png", makeChargeFull(i));
    // The 16 frames here and in the loop above match the division by 16 in their makers. Another
    // count would cut the loop short or repeat part of it.
    for (int i = 1; i <= 16; ++i) s.add("explosive" + std::to_string(i) + ".png", makeExplosive(i));
    // The number is appended without padding, so frame 10 is "combo00010.png" and sorts before
    // "combo0002.png". The order of play has to come from the number, not from a sorted list of
    // names.
    for (int i = 1; i <= 18; ++i) s.add("combo000" + std::to_string(i) + ".png", makeComboBurst(i));
}

void buildHomeSheet(Sheet& s) {
    s.add("home background.png", makeHomeBackground(), false);
    s.add("title.png", titleImage());
    // One row yields two frames: file is the stem, so "play button" becomes "play button.png" and
    // the pressed "play button2.png".
    struct B {
        const char* file;
        const char* word;
        Color c;
        IconFn icon;
    };
    const B bs[] = {{"play button", "PLAY", kGreen, iconPlay},
                    {"setting button", "SETTINGS", kBlue, iconGear},
                    {"leader board button", "LEADERBOARD", kOrange, iconTrophy},
                    {"more games button", "MORE GAMES", kPurple, iconGrid}};
    for (const B& b : bs) {
        s.add(std::string(b.file) + ".png",
              iconButton(b.word, b.c, false, 300, 90, wrapIcon(b.icon)));
        s.add(std::string(b.file) + "2.png",
              iconButton(b.word, b.c, true, 300, 90, wrapIcon(b.icon)));
    }
}

void buildSettingSheet(Sheet& s) {
    s.add("Music.png", captionPlate("MUSIC", wrapIcon(iconNote)));
    s.add("Sound.png", captionPlate("SOUND", wrapIcon(iconSpeaker)));
    // ("on.png", "off.png") mark a switch that is on: ON lit, OFF dark.
    // ("on copy.png", "off copy.png") mark a switch that is off: ON dark, OFF lit.
    s.add("on.png", switchPlate("ON", true, kGreen));
    // A dark plate ignores its colour argument, so the red given here has no effect; it shows in
    // the lit "off copy.png".
    s.add("off.png", switchPlate("OFF", false, kRed));
    s.add("on copy.png", switchPlate("ON", false, kGreen));
    s.add("off copy.png", switchPlate("OFF", true, kRed));
    s.add("back.png", iconButton("BACK", kBlue, false, 220, 80, wrapIcon(iconArrowLeft), 40));
    s.add("back2.png", iconButton("BACK", kBlue, true, 220, 80, wrapIcon(iconArrowLeft), 40));
}

void buildGameOverSheet(Sheet& s) {
    s.add("resultBG.png", makeResultBackground(), false);
    s.add("gameovericon.png", gameOverIcon());
    s.add("menu button.png", iconButton("MENU", kBlue, false, 260, 90, wrapIcon(iconHouse)));
    s.add("menu button2.png", iconButton("MENU", kBlue, true, 260, 90, wrapIcon(iconHouse)));
    s.add("retry.png", iconButton("RETRY", kGreen, false, 260, 90, wrapIcon(iconRetry)));
    s.add("retry2.png", iconButton("RETRY", kGreen, true, 260, 90, wrapIcon(iconRetry)));
}

void buildDialogSheet(Sheet& s) {
    s.add("game over board.png",
          board(480, 400, "DEFEATED!", hex(0x5a2a4a), "Watch a video to fight on?"));
    // At 80 pixels high the face is 66, which leaves 44 for the letters. The size cap of 40 keeps
    // these words below the default maximum.
    s.add("game over button.png",
          iconButton("GIVE UP", kRed, false, 300, 80, wrapIcon(iconFlag), 40));
    s.add("game over button2.png",
          iconButton("GIVE UP", kRed, true, 300, 80, wrapIcon(iconFlag), 40));
    s.add("revive button.png",
          iconButton("REVIVE", kGreen, false, 300, 80, wrapIcon(iconVideo), 40));
    s.add("revive button2.png",
          iconButton("REVIVE", kGreen, true, 300, 80, wrapIcon(iconVideo), 40));
}

void buildAdditionalSheet(Sheet& s) {
    s.add("Choose Reward board.png", board(520, 470, "CHOOSE REWARD", hex(0x2a3a6a), ""));
    // The amounts on these cards are drawn into the pictures as text, so a changed reward needs
    // new wording here and a rebuilt sheet.
    s.add("combo damamge.png",
          rewardOption("COMBO +1", "combo strike power (+2 from 10)", hex(0x8a4ad8),
                       [](cairo_t* cr, double x, double y, double sz) {
                           iconLightning(cr, x, y, sz, hex(0xffe040));
                       }));
    s.add("max damamge.png", rewardOption("MAX DMG +6", "raises your top damage", hex(0xe0403a),
                                          [](cairo_t* cr, double x, double y, double sz) {
                                              iconSword(cr, x, y, sz, 35);
                                          }));
    s.add("max heal.png", rewardOption("FULL HEAL", "health back to full", hex(0x2fb04a),
                                       [](cairo_t* cr, double x, double y, double sz) {
                                           iconHeart(cr, x, y, sz * 0.9, hex(0xf0303a));
                                           TextStyle st = labelStyle(26);
                                           // The plus sign sits at the lower right of the heart
                                           // and follows its centre, but its offset and size are
                                           // fixed and do not scale with sz.
                                           drawText(cr, "+", x + 16, y + 14, st);
                                       }));
    s.add("max health.png", rewardOption("MAX HP +55", "more health, healed by 55", hex(0xe0508a),
                                         [](cairo_t* cr, double x, double y, double sz) {
                                             iconHeart(cr, x, y, sz * 0.9, hex(0xff6aa8));
                                         }));
    s.add("min damage.png", rewardOption("DMG +3", "min and max damage +3", hex(0xf09a1a),
                                         [](cairo_t* cr, double x, double y, double sz) {
                                             iconCrossedSwords(cr, x, y, sz * 0.9);
                                         }));
    s.add("resume button.png", iconButton("RESUME", kGreen, false, 300, 90, wrapIcon(iconPlay)));
    s.add("resume button2.png", iconButton("RESUME", kGreen, true, 300, 90, wrapIcon(iconPlay)));
    s.add("quit button.png", iconButton("QUIT", kRed, false, 300, 90, wrapIcon(iconCross)));
    s.add("quit button2.png", iconButton("QUIT", kRed, true, 300, 90, wrapIcon(iconCross)));
}

}  // namespace gen
