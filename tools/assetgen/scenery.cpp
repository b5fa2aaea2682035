// Backgrounds: the scrolling night-city panorama (periodic, cut into the left and right
// pictures), the foreground strip, and the home and result backdrops.
#include "scenery.h"

#include <cmath>
#include <vector>

namespace gen {

namespace {

constexpr double kPi = M_PI;

// Settings for one drawCity picture. Here y runs down from the top, unlike in the mock-ups. The
// building colours get darker from far to near, which gives the depth. The defaults describe a
// street at night; the callers change what differs.
struct CityStyle {
    Color skyTop = hex(0x0f1433), skyMid = hex(0x2a1f55), skyLow = hex(0x6a2f6e);
    Color far = hex(0x2b2a5c), mid = hex(0x1d1b3f), nearC = hex(0x161428);
    Color window = hex(0xffd36a);
    double horizon = 330;  // y (from top) where buildings stand
    double hudBand = 0;    // height of a flat HUD band at the top (0 = none)
    bool sidewalk = true;
    bool moon = true;
    double moonX = 760, moonY = 200, moonR = 46;
    // Starts the random sequence: the same seed and sizes give the same city on each run.
    uint64_t seed = 1;
};

// Calls draw(x) for x and its periodic copies that can touch [0, width).
template <class F>
void periodic(double x, double w, double period, double width, F draw) {
    // Draws a shape again one period to the left and right, so that what runs off one end comes in
    // at the other. With period 2270 and width 2271, a building at 2200 that is 100 wide is drawn
    // at 2200 and at -70. The draw function may therefore run more than once and must not take
    // numbers from the shared generator, or the copies would differ and later shapes would change.
    for (int k = -1; k <= 1; ++k) {
        double xx = x + k * period;
        if (xx + w < -2 || xx > width + 2) continue;
        draw(xx);
    }
}

// Fills a wall with windows and takes its random numbers from rng: two for each window and a third
// if it is lit. How far rng moves depends on the wall's size, so callers pass a generator kept for
// this wall alone. dim is the opacity of unlit windows; at 0 they do not show.
void windowsGrid(cairo_t* cr, Rng& rng, double x, double top, double w, double h, double cellW,
                 double cellH, double litChance, const Color& lit, double dim) {
    // A window takes 0.55 by 0.6 of its cell, and one that would not fit is left out. On a wall 40
    // wide with cells of 9, windows start at 6, 15 and 24; one at 33 would end at 37.95, past the
    // limit of 36.
    for (double yy = top + 8; yy + cellH * 0.6 < top + h; yy += cellH)
        for (double xx = x + 6; xx + cellW * 0.55 < x + w - 4; xx += cellW) {
            bool on = rng.uniform() < litChance;
            double warm = rng.uniform();
            // Lit windows shift by up to half towards orange, so they do not all have one colour.
            Color c = on ? mix(lit, hex(0xff9a4a), warm * 0.5) : withAlpha(hex(0x0a0a18), dim);
            cairo_rectangle(cr, xx, yy, cellW * 0.55, cellH * 0.6);
            setColor(cr, c);
            cairo_fill(cr);
            // Puts a pale strip along the top of about three lit windows in ten.
            if (on && rng.uniform() < 0.3) {
                cairo_rectangle(cr, xx, yy, cellW * 0.55, cellH * 0.18);
                cairo_set_source_rgba(cr, 1, 1, 1, 0.25);
                cairo_fill(cr);
            }
        }
}

// Paints from back to front: sky, stars, moon, far skyline, haze, mid buildings and then, if
// wanted, the street. One generator serves the stages in turn, so one more or one fewer number
// taken in an early stage changes what follows. The moon's spots and the windows have generators
// of their own and stay out of that sequence. Shapes pass through periodic(), which is what makes
// the picture repeat after one period.
void drawCity(cairo_t* cr, double width, double height, double period, const CityStyle& st) {
    Rng rng(st.seed);
    double sky0 = st.hudBand;
    // sky
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, sky0, 0, st.horizon);
    addStop(sky, 0, st.skyTop);
    addStop(sky, 0.6, st.skyMid);
    addStop(sky, 1, st.skyLow);
    cairo_rectangle(cr, 0, sky0, width, st.horizon - sky0 + 2);
    cairo_set_source(cr, sky);
    cairo_fill(cr);
    cairo_pattern_destroy(sky);
    // stars
    int stars = int(period / 9);
    for (int i = 0; i < stars; ++i) {
        double x = rng.range(0, period), y = rng.range(sky0 + 4, st.horizon - 90);
        // About one star in ten gets radius 1.6. The others stay at 1.1 or less, so the test for r
        // > 1.5 below adds the cross of light to the large ones alone.
        double r = rng.uniform() < 0.1 ? 1.6 : rng.range(0.5, 1.1);
        double a = rng.range(0.35, 0.95);
        periodic(x, 2, period, width, [&](double xx) {
            cairo_new_path(cr);
            cairo_arc(cr, xx, y, r, 0, 2 * kPi);
            cairo_set_source_rgba(cr, 1, 1, 0.95, a);
            cairo_fill(cr);
            if (r > 1.5) {
                cairo_move_to(cr, xx - 4, y);
                cairo_line_to(cr, xx + 4, y);
                cairo_move_to(cr, xx, y - 4);
                cairo_line_to(cr, xx, y + 4);
                cairo_set_source_rgba(cr, 1, 1, 1, a * 0.5);
                cairo_set_line_width(cr, 0.8);
                cairo_stroke(cr);
            }
        });
    }
    // moon with halo
    if (st.moon) {
        // periodic() is given a box 300 wide with the moon at its middle, so the halo counts when
        // deciding which copies show. At radius 46 the halo reaches 46 * 3.2 = 147.2, just inside
        // the 150 on each side.
        periodic(st.moonX - 150, 300, period, width, [&](double xx) {
            double mx = xx + 150, my = st.moonY;
            cairo_pattern_t* halo =
                cairo_pattern_create_radial(mx, my, st.moonR * 0.8, mx, my, st.moonR * 3.2);
            addStop(halo, 0, withAlpha(hex(0xfff2c8), 0.35));
            addStop(halo, 1, withAlpha(hex(0xfff2c8), 0));
            cairo_arc(cr, mx, my, st.moonR * 3.2, 0, 2 * kPi);
            cairo_set_source(cr, halo);
            cairo_fill(cr);
            cairo_pattern_destroy(halo);
            // The inner circle is shifted up and to the left, which puts the brightest spot there
            // and makes the disc look round.
            cairo_pattern_t* body = cairo_pattern_create_radial(
                mx - st.moonR * 0.3, my - st.moonR * 0.3, 2, mx, my, st.moonR);
            addStop(body, 0, hex(0xfffbe8));
            addStop(body, 1, hex(0xf2d99a));
            // cairo_arc joins itself to a current point with a straight line, so the path is
            // emptied first.
            cairo_new_path(cr);
            cairo_arc(cr, mx, my, st.moonR, 0, 2 * kPi);
            cairo_set_source(cr, body);
            cairo_fill(cr);
            cairo_pattern_destroy(body);
            // Created anew for each copy with a fixed seed, so the spots are the same in every
            // copy and the city's own sequence is not touched. A spot's centre lies within 0.7 of
            // the radius and the spot is at most 9 large: at radius 46 that is 41.2, still inside
            // the disc.
            Rng cr2(77);
            for (int i = 0; i < 6; ++i) {
                double a = cr2.range(0, 2 * kPi), d = cr2.range(0, st.moonR * 0.7);
                cairo_new_path(cr);
                cairo_arc(cr, mx + std::cos(a) * d, my + std::sin(a) * d, cr2.range(3, 9), 0,
                          2 * kPi);
                cairo_set_source_rgba(cr, 0.85, 0.72, 0.45, 0.35);
                cairo_fill(cr);
            }
        });
    }
    // far skyline
    {
        double x = 0;
        // Steps on by the width plus -10 to 6, so neighbours overlap a little or leave a narrow
        // gap. The step is at least 30, so the loop ends. The last building may pass the end of
        // the period; its copy then appears at the left.
        while (x < period) {
            double w = rng.range(40, 110), h = rng.range(70, 190);
            double top = st.horizon - h;
            bool spire = rng.uniform() < 0.12;
            periodic(x, w, period, width, [&](double xx) {
                cairo_rectangle(cr, xx, top, w + 1, h);
                setColor(cr, st.far);
                cairo_fill(cr);
                if (spire) {
                    // The spire is filled with the colour still set for the wall, so both make one
                    // silhouette.
                    cairo_move_to(cr, xx + w / 2 - 6, top);
                    cairo_line_to(cr, xx + w / 2, top - 40);
                    cairo_line_to(cr, xx + w / 2 + 6, top);
                    cairo_close_path(cr);
                    cairo_fill(cr);
                }
            });
            // Seeded from the building's position, and copied into r2 for each periodic copy, so
            // the part of a building at the right end has the same windows as its continuation at
            // the left. Unlit windows get opacity 0 here, as these walls are too far off to show
            // them.
            Rng wr(uint64_t(x * 13) + st.seed);
            periodic(x, w, period, width, [&](double xx) {
                Rng r2 = wr;
                windowsGrid(cr, r2, xx, top, w, h, 9, 11, 0.16, withAlpha(hex(0xb8a8ff), 0.55),
                            0.0);
            });
            x += w + rng.range(-10, 6);
        }
    }
    // haze band
    cairo_pattern_t* haze = cairo_pattern_create_linear(0, st.horizon - 120, 0, st.horizon);
    addStop(haze, 0, withAlpha(st.skyLow, 0));
    addStop(haze, 1, withAlpha(st.skyLow, 0.45));
    cairo_rectangle(cr, 0, st.horizon - 120, width, 120);
    cairo_set_source(cr, haze);
    cairo_fill(cr);
    cairo_pattern_destroy(haze);
    // mid buildings: bigger, lit windows, water towers, antennas
    {
        double x = 0;
        int idx = 0;
        // No building starts in the last 30 of the period, which avoids one that would be nearly
        // hidden by the copy of the first.
        while (x < period - 30) {
            double w = rng.range(70, 150), h = rng.range(120, 215);
            double top = st.horizon - h;
            int deco = rng.irange(0, 5);
            double tone = rng.range(-0.06, 0.06);
            // Numbered by building rather than by position: with seed 42 the third one gets 42002.
            // The windows stay the same in each copy and take nothing from the main sequence.
            uint64_t wseed = st.seed * 1000 + idx++;
            // The extra 30 is for roof parts that reach beyond the wall. On a building 70 wide the
            // water tower's roof ends at 0.65 * 70 + 28 = 73.5.
            periodic(x, w + 30, period, width, [&](double xx) {
                Color body = tone > 0 ? lighten(st.mid, tone) : darken(st.mid, -tone);
                cairo_pattern_t* g = cairo_pattern_create_linear(xx, 0, xx + w, 0);
                addStop(g, 0, lighten(body, 0.08));
                addStop(g, 1, darken(body, 0.15));
                cairo_rectangle(cr, xx, top, w, h + 2);
                cairo_set_source(cr, g);
                cairo_fill(cr);
                cairo_pattern_destroy(g);
                // roof ledge
                cairo_rectangle(cr, xx - 3, top - 4, w + 6, 6);
                setColor(cr, lighten(body, 0.12));
                cairo_fill(cr);
                Rng r2(wseed);
                windowsGrid(cr, r2, xx, top, w, h - 4, 14, 17, 0.42, st.window, 0.85);
                // The values 0, 1 and 2 each add a roof decoration; higher ones leave the roof
                // plain, so many buildings have none.
                if (deco == 0) {  // water tower
                    double tx = xx + w * 0.65;
                    cairo_rectangle(cr, tx - 2, top - 34, 3, 30);
                    cairo_rectangle(cr, tx + 18, top - 34, 3, 30);
                    setColor(cr, darken(body, 0.3));
                    cairo_fill(cr);
                    cairo_rectangle(cr, tx - 6, top - 58, 32, 28);
                    setColor(cr, hex(0x3a2430));
                    cairo_fill(cr);
                    cairo_move_to(cr, tx - 8, top - 58);
                    cairo_line_to(cr, tx + 10, top - 72);
                    cairo_line_to(cr, tx + 28, top - 58);
                    cairo_close_path(cr);
                    setColor(cr, hex(0x2c1c26));
                    cairo_fill(cr);
                } else if (deco == 1) {  // antenna with a red light
                    double ax = xx + w * 0.3;
                    cairo_rectangle(cr, ax, top - 46, 3, 46);
                    setColor(cr, darken(body, 0.2));
                    cairo_fill(cr);
                    cairo_pattern_t* rl =
                        cairo_pattern_create_radial(ax + 1.5, top - 48, 0, ax + 1.5, top - 48, 9);
                    addStop(rl, 0, hex(0xff4040));
                    addStop(rl, 1, withAlpha(hex(0xff2020), 0));
                    cairo_arc(cr, ax + 1.5, top - 48, 9, 0, 2 * kPi);
                    cairo_set_source(cr, rl);
                    cairo_fill(cr);
                    cairo_pattern_destroy(rl);
                } else if (deco == 2) {  // stepped top
                    cairo_rectangle(cr, xx + w * 0.2, top - 22, w * 0.6, 22);
                    setColor(cr, body);
                    cairo_fill(cr);
                    cairo_rectangle(cr, xx + w * 0.35, top - 38, w * 0.3, 16);
                    cairo_fill(cr);
                }
            });
            x += w + rng.range(8, 40);
        }
    }
    // The home and result backdrops stop here: their buildings stand on the lower edge of the
    // picture, where backdrop() adds a ledge.
    if (!st.sidewalk) return;
    // near street front: storefront band with awnings and neon signs
    double base = st.horizon;
    {
        // A dark strip under the storefronts. Each front is drawn 6 narrower than its share, so
        // the strip shows between them as a joint, and it also fills the rest after the last one.
        cairo_rectangle(cr, 0, base - 70, width, 70);
        setColor(cr, st.nearC);
        cairo_fill(cr);
        double x = 0;
        int k = 0;
        const char* signs[] = {"BAR", "24H", "PIZZA", "HOTEL", "DINER", "GYM", "OPEN", "CAFE"};
        const Color neon[] = {hex(0xff4fa8), hex(0x4ff2ff), hex(0xffd84f), hex(0x8aff5a),
                              hex(0xff6a3a)};
        while (x < period - 40) {
            double w = rng.range(150, 260);
            // Indexes into signs and neon. The bounds must follow the lengths of the two arrays,
            // eight and five, if an entry is added or removed.
            int sign = rng.irange(0, 7);
            int nc = rng.irange(0, 4);
            bool awning = rng.uniform() < 0.6;
            Color aw = rng.uniform() < 0.5 ? hex(0x9a2a3a) : hex(0x2a6a6a);
            // Keeps this front's number for the lambda, as k has already moved on. Odd and even
            // fronts get different brick colours.
            int kk = k++;
            periodic(x, w, period, width, [&](double xx) {
                // brick face
                cairo_rectangle(cr, xx, base - 70, w - 6, 70);
                setColor(cr, kk % 2 ? hex(0x2a1c26) : hex(0x231a2e));
                cairo_fill(cr);
                // Shifts every second row by 9, half of the 18 between bricks, for a running bond.
                // With base 334 the first row is at 268, and 268 / 8 = 33 is odd, so it is
                // shifted; the next, at 276, is not.
                for (double by = base - 66; by < base - 2; by += 8)
                    for (double bx = xx + ((int(by) / 8) % 2) * 9; bx < xx + w - 12; bx += 18) {
                        cairo_rectangle(cr, bx, by, 16, 6);
                        cairo_set_source_rgba(cr, 1, 1, 1, 0.035);
                        cairo_fill(cr);
                    }
                // shop window glowing
                double wx = xx + 18, ww = w - 60;
                cairo_pattern_t* gw = cairo_pattern_create_linear(0, base - 44, 0, base - 6);
                addStop(gw, 0, hex(0xc8904e));
                addStop(gw, 1, hex(0x6a3420));
                cairo_rectangle(cr, wx, base - 44, ww, 38);
                cairo_set_source(cr, gw);
                cairo_fill(cr);
                cairo_pattern_destroy(gw);
                // Bars at one and two thirds of the window. The limit of 4 before the edge keeps a
                // third bar from being drawn on the right edge.
                for (double mx = wx + ww / 3; mx < wx + ww - 4; mx += ww / 3) {
                    cairo_rectangle(cr, mx - 1.5, base - 44, 3, 38);
                    setColor(cr, hex(0x1a1220));
                    cairo_fill(cr);
                }
                // door
                cairo_rectangle(cr, xx + w - 36, base - 48, 22, 48);
                setColor(cr, hex(0x120c16));
                cairo_fill(cr);
                if (awning) {
                    // Eight stripes in turn light and coloured, reaching 6 beyond the window on
                    // both sides: for a window 140 wide each is 152 / 8 = 19 wide.
                    for (int s = 0; s < 8; ++s) {
                        double sx = wx - 6 + s * (ww + 12) / 8;
                        cairo_rectangle(cr, sx, base - 56, (ww + 12) / 8, 12);
                        setColor(cr, s % 2 ? aw : lighten(aw, 0.5));
                        cairo_fill(cr);
                    }
                    cairo_rectangle(cr, wx - 6, base - 45, ww + 12, 3);
                    cairo_set_source_rgba(cr, 0, 0, 0, 0.4);
                    cairo_fill(cr);
                }
                // neon sign above
                TextStyle ts;
                ts.face = Face::Wendy;
                ts.size = 20;
                // A nearly white fill inside an outline of the full colour looks like a lit tube.
                // The shadow has no downward offset, so it lies behind the letters as a glow.
                ts.fill = lighten(neon[nc], 0.6);
                ts.outline = neon[nc];
                ts.outlineWidth = 4;
                ts.shadow = withAlpha(neon[nc], 0.35);
                ts.shadowDy = 0;
                double sx = wx + ww / 2;
                // Painted before the text, so the light spreads over the wall behind the letters
                // and does not wash them out.
                cairo_pattern_t* glow =
                    cairo_pattern_create_radial(sx, base - 74, 2, sx, base - 74, 60);
                addStop(glow, 0, withAlpha(neon[nc], 0.22));
                addStop(glow, 1, withAlpha(neon[nc], 0));
                cairo_arc(cr, sx, base - 74, 60, 0, 2 * kPi);
                cairo_set_source(cr, glow);
                cairo_fill(cr);
                cairo_pattern_destroy(glow);
                // The sign uses the Wendy face, so the fonts must be loaded first; generate()
                // calls initFonts before it builds a sheet.
                drawText(cr, signs[sign], sx, base - 74, ts);
            });
            x += w;
        }
    }
    // sidewalk
    double sw = height - base;
    cairo_pattern_t* pv = cairo_pattern_create_linear(0, base, 0, height);
    addStop(pv, 0, hex(0x4a4660));
    addStop(pv, 1, hex(0x2e2b40));
    cairo_rectangle(cr, 0, base, width, sw);
    cairo_set_source(cr, pv);
    cairo_fill(cr);
    cairo_pattern_destroy(pv);
    cairo_rectangle(cr, 0, base, width, 4);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.45);
    cairo_fill(cr);
    // slab joints (perspective lines converging upward) and horizontal seams
    for (double y : {base + 28.0, base + 62.0}) {
        cairo_rectangle(cr, 0, y, width, 2);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.25);
        cairo_fill(cr);
        // A faint light line directly under the dark one makes the seam look like a groove.
        cairo_rectangle(cr, 0, y + 2, width, 1);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.06);
        cairo_fill(cr);
    }
    // Rounds to a whole number of slabs and then stretches the step to fit, so the joints keep
    // their spacing across the seam of the panorama. A period of 2270 gives 30 slabs, each about
    // 75.7 wide instead of 76. Lamps and props below are spaced in the same way.
    int slabs = int(std::round(period / 76));
    double step = period / slabs;
    for (int i = 0; i < slabs; ++i) {
        double x = i * step;
        periodic(x, 40, period, width, [&](double xx) {
            cairo_move_to(cr, xx, base + 4);
            cairo_line_to(cr, xx - 14, height);
            cairo_set_source_rgba(cr, 0, 0, 0, 0.25);
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
        });
    }
    // street lamps with light pools
    int lamps = int(std::round(period / 380));
    double lstep = period / lamps;
    for (int i = 0; i < lamps; ++i) {
        double lx = 120 + i * lstep;
        // The box reaches 120 to each side of the pole. That holds the pool of light, with a
        // radius of 110, and the cone, which goes from -62 to 90.
        periodic(lx - 120, 240, period, width, [&](double xx0) {
            double xx = xx0 + 120;
            cairo_save(cr);
            cairo_translate(cr, xx, base + 40);
            // Flattens the circle and its gradient together, so the light lies on the ground as an
            // ellipse 110 by 30.8 in radius. The restore below is needed so that the pole is drawn
            // in ordinary coordinates.
            cairo_scale(cr, 1, 0.28);
            cairo_pattern_t* pool = cairo_pattern_create_radial(0, 0, 4, 0, 0, 110);
            addStop(pool, 0, withAlpha(hex(0xffd98a), 0.45));
            addStop(pool, 1, withAlpha(hex(0xffd98a), 0));
            cairo_arc(cr, 0, 0, 110, 0, 2 * kPi);
            cairo_set_source(cr, pool);
            cairo_fill(cr);
            cairo_pattern_destroy(pool);
            cairo_restore(cr);
            double top = base - 150;
            cairo_pattern_t* cone = cairo_pattern_create_linear(0, top, 0, base + 40);
            addStop(cone, 0, withAlpha(hex(0xffe6a8), 0.28));
            addStop(cone, 1, withAlpha(hex(0xffe6a8), 0));
            // The cone starts under the lamp head, which hangs to the right of the pole, and fades
            // out at the level of the pool.
            cairo_move_to(cr, xx + 14, top + 8);
            cairo_line_to(cr, xx + 90, base + 40);
            cairo_line_to(cr, xx - 62, base + 40);
            cairo_close_path(cr);
            cairo_set_source(cr, cone);
            cairo_fill(cr);
            cairo_pattern_destroy(cone);
            // pole
            cairo_rectangle(cr, xx - 3, top, 6, base + 38 - top);
            // This colour stays in force for the foot, the arm and the lamp head. The bulb's glow
            // comes last, so it shines over the head.
            setColor(cr, hex(0x15131f));
            cairo_fill(cr);
            cairo_rectangle(cr, xx - 7, base + 30, 14, 10);
            cairo_fill(cr);
            cairo_move_to(cr, xx, top + 4);
            cairo_curve_to(cr, xx, top - 14, xx + 14, top - 14, xx + 16, top + 2);
            cairo_set_line_width(cr, 5);
            cairo_stroke(cr);
            cairo_rectangle(cr, xx + 8, top + 2, 16, 7);
            cairo_fill(cr);
            cairo_pattern_t* bulb =
                cairo_pattern_create_radial(xx + 16, top + 10, 1, xx + 16, top + 10, 22);
            addStop(bulb, 0, hex(0xfff6d8));
            addStop(bulb, 0.3, withAlpha(hex(0xffe08a), 0.8));
            addStop(bulb, 1, withAlpha(hex(0xffd060), 0));
            cairo_arc(cr, xx + 16, top + 10, 22, 0, 2 * kPi);
            cairo_set_source(cr, bulb);
            cairo_fill(cr);
            cairo_pattern_destroy(bulb);
        });
    }
    // a few bins and hydrants for life
    int props = int(std::round(period / 300));
    double pstep = period / props;
    for (int i = 0; i < props; ++i) {
        // A period of 2270 gives 8 props, 283.75 apart, with a small shift so that the spacing
        // looks less even. The last lands at 260 + 1986.25 + 17 = 2263.25, so its box crosses the
        // end of the period and periodic() draws it at the left end too.
        double px = 260 + i * pstep + (i % 3) * 17;
        // Kind 2 draws nothing, which leaves a gap after each hydrant and trash can.
        int kind = i % 3;
        periodic(px - 20, 40, period, width, [&](double xx0) {
            double xx = xx0 + 20;
            if (kind == 0) {  // hydrant
                roundedRect(cr, xx - 7, base + 4, 14, 26, 5);
                fillStroke(cr, hex(0xc0302a), hex(0x2a1010), 1.5);
                cairo_rectangle(cr, xx - 11, base + 12, 22, 6);
                fillStroke(cr, hex(0xd84a3a), hex(0x2a1010), 1.2);
            } else if (kind == 1) {  // trash can
                cairo_move_to(cr, xx - 12, base - 4);
                cairo_line_to(cr, xx + 12, base - 4);
                cairo_line_to(cr, xx + 10, base + 26);
                cairo_line_to(cr, xx - 10, base + 26);
                cairo_close_path(cr);
                fillStroke(cr, hex(0x50586a), hex(0x15131f), 1.5);
                // Three ribs set closer together at the bottom, following the taper of the can.
                // They are gathered in one path and stroked at once.
                for (int r = 0; r < 3; ++r) {
                    cairo_move_to(cr, xx - 6 + r * 6, base);
                    cairo_line_to(cr, xx - 5 + r * 5, base + 22);
                }
                cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
                cairo_set_line_width(cr, 1.2);
                cairo_stroke(cr);
            }
        });
    }
}

}  // namespace

// Paints one whole period of the street and returns the period through periodOut. The picture is
// one column wider than the period, so column 2270 repeats column 0. Two cuts 1136 wide, at 0 and
// at 1135, thus share a column in the middle and meet again at the ends, which lets them follow
// each other without a visible seam.
Image makeBackgroundPanorama(int& periodOut) {
    const int W = 1136, H = 440;
    const int period = 2 * W - 2;  // left + right with one point of overlap each way
    periodOut = period;
    Canvas cv(period + 1, H);
    cairo_t* cr = cv.cr();
    CityStyle st;
    st.hudBand = 130;
    // Leaves 440 - 334 = 106 for the sidewalk. The sky begins at 130, under the band, so the
    // gradient is not wasted behind it.
    st.horizon = 334;
    st.seed = 42;
    st.moonX = 620;
    st.moonY = 196;
    drawCity(cr, period + 1, H, period, st);
    // HUD band at the top: flat in x, so it never shows the scrolling.
    cairo_pattern_t* band = cairo_pattern_create_linear(0, 0, 0, st.hudBand);
    addStop(band, 0, hex(0xf4f0e6));
    addStop(band, 0.7, hex(0xd9d2c2));
    addStop(band, 1, hex(0xb9ae98));
    cairo_rectangle(cr, 0, 0, period + 1, st.hudBand);
    cairo_set_source(cr, band);
    cairo_fill(cr);
    cairo_pattern_destroy(band);
    cairo_rectangle(cr, 0, st.hudBand - 7, period + 1, 3);
    setColor(cr, hex(0xc89a3a));
    cairo_fill(cr);
    cairo_rectangle(cr, 0, st.hudBand - 4, period + 1, 4);
    setColor(cr, hex(0x2a2238));
    cairo_fill(cr);
    // A short shadow below the band, laid over the city, makes the band seem to stand in front of
    // it.
    cairo_pattern_t* sh = cairo_pattern_create_linear(0, st.hudBand, 0, st.hudBand + 14);
    addStop(sh, 0, withAlpha(hex(0x000000), 0.45));
    addStop(sh, 1, withAlpha(hex(0x000000), 0));
    cairo_rectangle(cr, 0, st.hudBand, period + 1, 14);
    cairo_set_source(cr, sh);
    cairo_fill(cr);
    cairo_pattern_destroy(sh);
    cairo_rectangle(cr, 0, 10, period + 1, 1);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
    cairo_fill(cr);
    return cv.toImage();
}

// Curb and road for the lower edge of the play screen. In the mock-up it is drawn over the
// background: 440 and 236 make 676 on a screen 640 high, so it covers the lowest 36 rows of the
// sidewalk.
Image makeForeground() {
    const int W = 1136, H = 236;
    Canvas cv(W, H);
    cairo_t* cr = cv.cr();
    // curb stone
    cairo_pattern_t* curb = cairo_pattern_create_linear(0, 0, 0, 26);
    addStop(curb, 0, hex(0x8a8698));
    addStop(curb, 0.35, hex(0x6a667c));
    addStop(curb, 1, hex(0x3a3648));
    cairo_rectangle(cr, 0, 0, W, 26);
    cairo_set_source(cr, curb);
    cairo_fill(cr);
    cairo_pattern_destroy(curb);
    cairo_rectangle(cr, 0, 0, W, 2);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    cairo_fill(cr);
    // asphalt
    cairo_pattern_t* as = cairo_pattern_create_linear(0, 26, 0, H);
    addStop(as, 0, hex(0x1e1c2a));
    addStop(as, 1, hex(0x0e0d16));
    cairo_rectangle(cr, 0, 26, W, H - 26);
    cairo_set_source(cr, as);
    cairo_fill(cr);
    cairo_pattern_destroy(as);
    Rng rng(9);
    // Scatters faint grey specks to give the road a grain. The generator has a fixed seed, so the
    // grain is the same on each run.
    for (int i = 0; i < 2600; ++i) {
        double x = rng.range(0, W), y = rng.range(28, H);
        cairo_rectangle(cr, x, y, 1.5, 1.5);
        double v = rng.uniform();
        cairo_set_source_rgba(cr, v, v, v * 1.1, 0.06);
        cairo_fill(cr);
    }
    // The curb's shadow on the road, painted after the specks so that it darkens them as well.
    cairo_pattern_t* sh = cairo_pattern_create_linear(0, 26, 0, 44);
    addStop(sh, 0, withAlpha(hex(0x000000), 0.55));
    addStop(sh, 1, withAlpha(hex(0x000000), 0));
    cairo_rectangle(cr, 0, 26, W, 18);
    cairo_set_source(cr, sh);
    cairo_fill(cr);
    cairo_pattern_destroy(sh);
    return cv.toImage();
}

// Shared by the home and result screens: a city without a street, then rain for the result, a
// darkened rim and a ledge in front. The seed and the palette tell the two apart.
static Image backdrop(uint64_t seed, bool result) {
    const int W = 1136, H = 640;
    Canvas cv(W, H);
    cairo_t* cr = cv.cr();
    CityStyle st;
    st.seed = seed;
    // Equal to the picture's height, so the buildings stand on its lower edge and no ground is
    // needed.
    st.horizon = 640;
    st.sidewalk = false;
    // The result screen's white title spans the top; its moon stands clear of it, right
    // of the numbers.
    st.moonX = result ? 1040 : 900;
    st.moonY = result ? 340 : 150;
    st.moonR = 70;
    if (result) {
        st.skyTop = hex(0x12060c);
        st.skyMid = hex(0x3a0c1c);
        st.skyLow = hex(0x7a1c2a);
        st.far = hex(0x3a1424);
        st.mid = hex(0x1e0a14);
        st.window = hex(0xff8a5a);
    } else {
        st.skyTop = hex(0x0c1030);
        st.skyMid = hex(0x33205e);
        st.skyLow = hex(0xa0406e);
    }
    // The width also serves as the period, so whatever passes the right edge comes in again at the
    // left.
    drawCity(cr, W, H, W, st);
    if (result) {  // rain
        // The rain has its own generator, so it does not depend on how many numbers the city took.
        // Streaks lean to the right, a fall of 20 moving 6 sideways, and some start as far as 40
        // left of the picture so that the left edge gets its share.
        Rng rng(seed + 5);
        for (int i = 0; i < 420; ++i) {
            double x = rng.range(-40, W), y = rng.range(-20, H), l = rng.range(10, 26);
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + l * 0.3, y + l);
            cairo_set_source_rgba(cr, 0.8, 0.85, 1, rng.range(0.08, 0.25));
            cairo_set_line_width(cr, 1.2);
            cairo_stroke(cr);
        }
    }
    // vignette
    cairo_pattern_t* vg = cairo_pattern_create_radial(W / 2, H / 2, 200, W / 2, H / 2, 720);
    addStop(vg, 0, withAlpha(hex(0x000000), 0));
    addStop(vg, 1, withAlpha(hex(0x000000), result ? 0.7 : 0.55));
    cairo_rectangle(cr, 0, 0, W, H);
    cairo_set_source(cr, vg);
    cairo_fill(cr);
    cairo_pattern_destroy(vg);
    // rooftop ledge silhouette along the bottom
    cairo_move_to(cr, 0, H);
    cairo_line_to(cr, 0, H - 60);
    cairo_line_to(cr, 180, H - 60);
    cairo_line_to(cr, 180, H - 84);
    cairo_line_to(cr, 230, H - 84);
    cairo_line_to(cr, 230, H - 56);
    cairo_line_to(cr, 900, H - 56);
    cairo_line_to(cr, 900, H - 96);
    cairo_line_to(cr, 940, H - 96);
    cairo_line_to(cr, 940, H - 64);
    cairo_line_to(cr, W, H - 64);
    cairo_line_to(cr, W, H);
    cairo_close_path(cr);
    setColor(cr, result ? hex(0x0a0408) : hex(0x07060e));
    cairo_fill(cr);
    return cv.toImage();
}

Image makeHomeBackground() { return backdrop(7, false); }
Image makeResultBackground() { return backdrop(13, true); }

// Copies a rectangle pixel by pixel, all four bytes each, so transparency is kept. No coordinate
// is clamped, so the rectangle has to lie wholly inside src: x + w and y + h must not exceed its
// size.
Image cropImage(const Image& src, int x, int y, int w, int h) {
    Image out(w, h);
    for (int yy = 0; yy < h; ++yy)
        for (int xx = 0; xx < w; ++xx) {
            const uint8_t* s = src.at(x + xx, y + yy);
            uint8_t* d = out.at(xx, yy);
            d[0] = s[0];
            d[1] = s[1];
            d[2] = s[2];
            d[3] = s[3];
        }
    return out;
}

}  // namespace gen
