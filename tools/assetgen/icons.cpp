// Vector icons: outlined, gradient-shaded shapes in the pack's cartoon style.
#include "icons.h"

#include <cmath>

namespace gen {

// One dark colour ties the icons together: shadeV strokes every shape it paints with it, and
// hand-drawn details such as the skull's nose and teeth and the shield's cracks reuse it.
const Color kOutline = hex(0x1b1424);

namespace {

// Paints whatever path is current, so build the path first and call this last. The fill keeps the
// path so the stroke can trace the same edge, and the stroke then clears it. y0 and y1 are in the
// caller's current units and should match the shape's top and bottom; beyond them the end colours
// simply continue. The source colour is left at kOutline, so later drawing must set its own.
void shadeV(cairo_t* cr, double y0, double y1, Color c, double lw) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    addStop(p, 0, lighten(c, 0.35));
    addStop(p, 0.5, c);
    addStop(p, 1, darken(c, 0.3));
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern after cairo_set_source, so dropping ours
    // here frees nothing still in use.
    cairo_pattern_destroy(p);
    setColor(cr, kOutline);
    // The stroke is centred on the path, so half of lw falls outside the shape. The width scales
    // with the icon: 6 units at s = 200 comes out as 12 in the caller's units.
    cairo_set_line_width(cr, lw);
    cairo_stroke(cr);
}

// Moves the origin to the icon's centre for the lifetime of a named local, and the destructor puts
// matrix, source, line width and fill rule back on return. With s = 50, a point at y = -46 lands
// 23 caller units above y. The current path is not part of what cairo_save keeps, so icons expect
// an empty path on entry; each one ends with a fill or stroke that clears it. s must not be zero,
// since cairo rejects a matrix that cannot be inverted.
struct Scope {
    cairo_t* cr;
    Scope(cairo_t* c, double x, double y, double s) : cr(c) {
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, s / 100.0, s / 100.0);  // icons are designed in a 100-unit box
    }
    ~Scope() { cairo_restore(cr); }
};

}  // namespace

void iconSword(cairo_t* cr, double x, double y, double s, double angleDeg) {
    Scope sc(cr, x, y, s);
    // Rotation comes after the translate, so the sword turns about its own centre. Positive angles
    // turn clockwise on a y-down surface: at 40 degrees the tip (0, -48) moves to about (31, -37),
    // up and to the right.
    cairo_rotate(cr, angleDeg * M_PI / 180);
    // blade pointing up
    cairo_move_to(cr, -7, 18);
    cairo_line_to(cr, -7, -34);
    cairo_line_to(cr, 0, -48);
    cairo_line_to(cr, 7, -34);
    cairo_line_to(cr, 7, 18);
    cairo_close_path(cr);
    // The blade is shaded across its width, from x = -7 to 7, which shadeV cannot do because its
    // gradient runs vertically. The gradient is fixed in the rotated space, so the bright edge
    // turns with the sword.
    cairo_pattern_t* p = cairo_pattern_create_linear(-7, 0, 7, 0);
    addStop(p, 0, hex(0xffffff));
    addStop(p, 0.5, hex(0xc8d4e4));
    addStop(p, 1, hex(0x7a88a0));
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    setColor(cr, kOutline);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    // Guard, grip and pommel are painted from the blade downwards, each over the last. The guard
    // starts at y = 16 to hide the blade's bottom edge at 18, and the pommel starts at 42 to cover
    // the grip's end at 45.
    roundedRect(cr, -20, 16, 40, 9, 4);
    shadeV(cr, 16, 25, hex(0xe8b83a), 4.5);
    roundedRect(cr, -5, 25, 10, 20, 3);
    shadeV(cr, 25, 45, hex(0x7a3a22), 4.5);
    // cairo_arc draws a line from any existing current point to its start, so circles begin from
    // an empty path.
    cairo_new_path(cr);
    cairo_arc(cr, 0, 48, 6, 0, 2 * M_PI);
    shadeV(cr, 42, 54, hex(0xe8b83a), 4);
}

// Each call opens its own Scope, so the two rotations do not add up. The sword leaning right is
// drawn second and lies on top where they cross.
void iconCrossedSwords(cairo_t* cr, double x, double y, double s) {
    iconSword(cr, x, y, s, -40);
    iconSword(cr, x, y, s, 40);
}

void iconHeart(cairo_t* cr, double x, double y, double s, Color c) {
    Scope sc(cr, x, y, s);
    // The outline runs from the bottom point up the left lobe to the cleft at (0, -32), then
    // mirrors itself down the right. Change a control point on one side and its twin with the
    // opposite x must change too.
    cairo_move_to(cr, 0, 40);
    cairo_curve_to(cr, -30, 18, -48, 0, -48, -16);
    cairo_curve_to(cr, -48, -36, -30, -46, -18, -46);
    cairo_curve_to(cr, -8, -46, -2, -40, 0, -32);
    cairo_curve_to(cr, 2, -40, 8, -46, 18, -46);
    cairo_curve_to(cr, 30, -46, 48, -36, 48, -16);
    cairo_curve_to(cr, 48, 0, 30, 18, 0, 40);
    cairo_close_path(cr);
    shadeV(cr, -46, 40, c, 6);
    cairo_new_path(cr);
    // A unit circle under this temporary matrix becomes a tilted 10 by 6 ellipse. Path points are
    // transformed as they are added, so restoring the matrix before the fill keeps the shape.
    cairo_save(cr);
    cairo_translate(cr, -24, -24);
    cairo_rotate(cr, -0.6);
    cairo_scale(cr, 10, 6);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
    cairo_fill(cr);
}

void iconSkull(cairo_t* cr, double x, double y, double s, Color bone, Color eyes) {
    Scope sc(cr, x, y, s);
    cairo_move_to(cr, -38, -4);
    cairo_curve_to(cr, -42, -40, -20, -48, 0, -48);
    cairo_curve_to(cr, 20, -48, 42, -40, 38, -4);
    cairo_curve_to(cr, 36, 10, 26, 14, 24, 22);
    cairo_line_to(cr, 24, 38);
    cairo_line_to(cr, -24, 38);
    cairo_line_to(cr, -24, 22);
    cairo_curve_to(cr, -26, 14, -36, 10, -38, -4);
    cairo_close_path(cr);
    shadeV(cr, -48, 38, bone, 6);
    // i takes the values -1 and 1, placing the eye centres at x = -16 and 16.
    for (int i = -1; i <= 1; i += 2) {
        cairo_new_path(cr);
        cairo_save(cr);
        cairo_translate(cr, i * 16, -8);
        cairo_scale(cr, 11, 12);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        setColor(cr, eyes);
        cairo_fill(cr);
    }
    cairo_move_to(cr, 0, 6);
    cairo_line_to(cr, -6, 18);
    cairo_line_to(cr, 6, 18);
    cairo_close_path(cr);
    setColor(cr, kOutline);
    cairo_fill(cr);
    // Five separate segments at x = -16, -8, 0, 8 and 16 gather in one path and are stroked
    // together, still in the outline colour set for the nose. They end at y = 38, the jaw's lower
    // edge.
    for (int i = -2; i <= 2; ++i) {
        cairo_move_to(cr, i * 8, 26);
        cairo_line_to(cr, i * 8, 38);
    }
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
}

void iconBomb(cairo_t* cr, double x, double y, double s) {
    Scope sc(cr, x, y, s);
    cairo_new_path(cr);
    cairo_arc(cr, -4, 8, 36, 0, 2 * M_PI);
    // The inner circle sits up and left of the body's centre, which puts the highlight off-centre.
    // It lies wholly inside the outer circle, so the gradient covers the entire ball. The outer
    // radius of 38 slightly exceeds the body's 36, so the fill stops just short of the darkest
    // stop.
    cairo_pattern_t* p = cairo_pattern_create_radial(-16, -6, 3, -4, 8, 38);
    addStop(p, 0, hex(0x8a8a9a));
    addStop(p, 0.4, hex(0x3a3a48));
    addStop(p, 1, hex(0x121218));
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    setColor(cr, kOutline);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    roundedRect(cr, 10, -34, 18, 14, 3);
    shadeV(cr, -34, -20, hex(0x8a8a9a), 4);
    cairo_move_to(cr, 22, -34);
    cairo_curve_to(cr, 28, -46, 36, -44, 38, -52);
    setColor(cr, hex(0xc8a060));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    star(cr, 40, -54, 14, 6, 8, 0.2);
    // The gradient uses absolute icon coordinates, so its centre must follow the star's if the
    // spark moves. Both sit just past the fuse's end at (38, -52).
    cairo_pattern_t* f = cairo_pattern_create_radial(40, -54, 1, 40, -54, 14);
    addStop(f, 0, hex(0xffffff));
    addStop(f, 0.4, hex(0xffe040));
    addStop(f, 1, hex(0xff6010));
    cairo_set_source(cr, f);
    cairo_fill(cr);
    cairo_pattern_destroy(f);
}

// Both states share the same silhouette and emblem shape. cracked picks duller colours and then
// swaps the sheen on the left edge for crack lines.
void iconShield(cairo_t* cr, double x, double y, double s, bool cracked) {
    Scope sc(cr, x, y, s);
    cairo_move_to(cr, 0, -46);
    cairo_curve_to(cr, 16, -38, 30, -36, 40, -38);
    cairo_curve_to(cr, 42, 0, 30, 30, 0, 48);
    cairo_curve_to(cr, -30, 30, -42, 0, -40, -38);
    cairo_curve_to(cr, -30, -36, -16, -38, 0, -46);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(-40, -40, 40, 40);
    addStop(p, 0, cracked ? hex(0xc8ccd8) : hex(0xf0f4fa));
    addStop(p, 0.5, cracked ? hex(0x8a90a0) : hex(0xa8b4c8));
    addStop(p, 1, cracked ? hex(0x4a4e5a) : hex(0x5a6478));
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    setColor(cr, kOutline);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    // emblem
    cairo_move_to(cr, 0, -30);
    cairo_curve_to(cr, 10, -26, 20, -24, 26, -26);
    cairo_curve_to(cr, 26, 0, 18, 20, 0, 32);
    cairo_curve_to(cr, -18, 20, -26, 0, -26, -26);
    cairo_curve_to(cr, -20, -24, -10, -26, 0, -30);
    cairo_close_path(cr);
    setColor(cr, cracked ? hex(0x7a2a2a) : hex(0xc8323a));
    cairo_fill(cr);
    if (cracked) {
        cairo_move_to(cr, -6, -46);
        cairo_line_to(cr, 4, -26);
        cairo_line_to(cr, -8, -8);
        cairo_line_to(cr, 8, 8);
        cairo_line_to(cr, -2, 26);
        cairo_line_to(cr, 6, 46);
        // The two side cracks start exactly on corners of the main crack, (-8, -8) and (8, 8), so
        // they read as branches. Moving those corners means moving these starts as well.
        cairo_move_to(cr, -8, -8);
        cairo_line_to(cr, -30, -2);
        cairo_move_to(cr, 8, 8);
        cairo_line_to(cr, 28, 4);
        setColor(cr, kOutline);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
        // This thin light line repeats the first three crack points shifted 2 units right, giving
        // the upper break a lit edge. It has to follow the dark stroke, which would otherwise
        // cover it.
        cairo_move_to(cr, -4, -46);
        cairo_line_to(cr, 6, -26);
        cairo_line_to(cr, -6, -8);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    } else {
        cairo_move_to(cr, -30, -30);
        cairo_curve_to(cr, -30, -10, -26, 4, -18, 16);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
}

void iconLightning(cairo_t* cr, double x, double y, double s, Color c) {
    Scope sc(cr, x, y, s);
    cairo_move_to(cr, 8, -50);
    cairo_line_to(cr, -26, 6);
    cairo_line_to(cr, -2, 6);
    cairo_line_to(cr, -12, 50);
    cairo_line_to(cr, 28, -10);
    cairo_line_to(cr, 4, -10);
    cairo_line_to(cr, 18, -50);
    cairo_close_path(cr);
    shadeV(cr, -50, 50, c, 6);
}

void iconFist(cairo_t* cr, double x, double y, double s) {
    Scope sc(cr, x, y, s);
    roundedRect(cr, -30, -26, 56, 48, 14);
    shadeV(cr, -26, 22, hex(0xf2c29b), 5);
    // The finger gaps fall at x = -14, 0 and 14. They go on after the palm is filled and before
    // the thumb and cuff, which overlap the palm's left and bottom edges.
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, -14 + i * 14, -24);
        cairo_line_to(cr, -14 + i * 14, -6);
    }
    setColor(cr, kOutline);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    roundedRect(cr, -40, -6, 22, 18, 8);
    shadeV(cr, -6, 12, hex(0xf2c29b), 5);
    roundedRect(cr, -20, 20, 36, 24, 6);
    shadeV(cr, 20, 44, hex(0xd0402a), 5);
}

void iconChevrons(cairo_t* cr, double x, double y, double s) {
    Scope sc(cr, x, y, s);
    for (int i = 0; i < 2; ++i) {
        // ox is -26 and then 4. The first chevron's tip reaches x = -4 and sits inside the second
        // one's notch at x = 2, so the pair nests without the fills touching there.
        double ox = -26 + i * 30;
        cairo_move_to(cr, ox - 14, -34);
        cairo_line_to(cr, ox + 22, 0);
        cairo_line_to(cr, ox - 14, 34);
        cairo_line_to(cr, ox - 2, 0);
        cairo_close_path(cr);
        shadeV(cr, -34, 34, hex(0xffffff), 5);
    }
    // The three trailing lines reach x = -60, past the 100-unit box, so the icon needs some room
    // on its left.
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, -48, -16 + i * 16);
        cairo_line_to(cr, -60, -16 + i * 16);
    }
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
}

void iconPlay(cairo_t* cr, double x, double y, double s) {
    Scope sc(cr, x, y, s);
    cairo_move_to(cr, -28, -40);
    cairo_line_to(cr, 40, 0);
    cairo_line_to(cr, -28, 40);
    cairo_close_path(cr);
    shadeV(cr, -40, 40, hex(0xffffff), 7);
}

void iconGear(cairo_t* cr, double x, double y, double s) {
    Scope sc(cr, x, y, s);
    cairo_new_path(cr);
    // Sixteen arcs of 22.5 degrees alternate between radius 46 and 36, making eight teeth.
    // cairo_arc joins each arc to the previous end with a straight line, and those joins form the
    // tooth sides: at 22.5 degrees the line drops from 46 to 36.
    for (int i = 0; i < 16; ++i) {
        double a0 = i * M_PI / 8, r = (i % 2 == 0) ? 46 : 36;
        double a1 = a0 + M_PI / 8;
        cairo_arc(cr, 0, 0, r, a0, a1);
    }
    cairo_close_path(cr);
    // Starts the hole as a separate subpath; without it a line would run from the outer edge to
    // the hole's circle.
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, 0, 0, 15, 2 * M_PI, 0);
    // The rule must be in place before shadeV fills. A point in the centre is enclosed by both
    // outlines, an even count, so it stays unpainted, while the stroke still draws the hole's rim.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    shadeV(cr, -46, 46, hex(0xffffff), 6);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void iconTrophy(cairo_t* cr, double x, double y, double s) {
    Scope sc(cr, x, y, s);
    // The handles come first so the cup covers their inner halves. Stroking one path twice, 12
    // wide and then 5 wide, leaves a dark border of 3.5 units on each side of the gold; preserve
    // keeps the path for the second pass.
    for (int sgn = -1; sgn <= 1; sgn += 2) {
        cairo_new_path(cr);
        cairo_arc(cr, sgn * 30, -22, 13, 0, 2 * M_PI);
        setColor(cr, kOutline);
        cairo_set_line_width(cr, 12);
        cairo_stroke_preserve(cr);
        setColor(cr, hex(0xffd24a));
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
    }
    cairo_move_to(cr, -32, -44);
    cairo_line_to(cr, 32, -44);
    cairo_curve_to(cr, 32, 0, 16, 10, 8, 14);
    cairo_line_to(cr, 8, 26);
    cairo_line_to(cr, -8, 26);
    cairo_line_to(cr, -8, 14);
    cairo_curve_to(cr, -16, 10, -32, 0, -32, -44);
    cairo_close_path(cr);
    shadeV(cr, -44, 26, hex(0xffd24a), 6);
    roundedRect(cr, -24, 26, 48, 18, 4);
    shadeV(cr, 26, 44, hex(0xb07a2a), 6);
    star(cr, 0, -20, 12, 5, 5, 0);
    setColor(cr, hex(0xfff6c0));
    cairo_fill(cr);
}

void iconGrid(cairo_t* cr, double x, double y, double s) {
    Scope sc(cr, x, y, s);
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j) {
            roundedRect(cr, -42 + i * 46, -42 + j * 46, 38, 38, 9);
            // The gradient follows the row j, so every tile gets the full light-to-dark range. Row
            // 0 spans -42 to -4 and row 1 spans 4 to 42, leaving a gap of 8 between tiles.
            shadeV(cr, -42 + j * 46, -4 + j * 46, hex(0xffffff), 6);
        }
}

// The doorway is a notch in the single outline, from y = 40 up to 14, so whatever lies behind the
// icon shows through it.
void iconHouse(cairo_t* cr, double x, double y, double s) {
    Scope sc(cr, x, y, s);
    cairo_move_to(cr, 0, -46);
    cairo_line_to(cr, 48, -4);
    cairo_line_to(cr, 34, -4);
    cairo_line_to(cr, 34, 40);
    cairo_line_to(cr, 10, 40);
    cairo_line_to(cr, 10, 14);
    cairo_line_to(cr, -10, 14);
    cairo_line_to(cr, -10, 40);
    cairo_line_to(cr, -34, 40);
    cairo_line_to(cr, -34, -4);
    cairo_line_to(cr, -48, -4);
    cairo_close_path(cr);
    shadeV(cr, -46, 40, hex(0xffffff), 6);
}

void iconRetry(cairo_t* cr, double x, double y, double s) {
    Scope sc(cr, x, y, s);
    cairo_new_path(cr);
    // The arc sweeps from -63 to 261 degrees, leaving a 36-degree gap near the top. The wide dark
    // stroke under the narrower white one forms the border.
    cairo_arc(cr, 0, 0, 32, -M_PI * 0.35, M_PI * 1.45);
    setColor(cr, kOutline);
    cairo_set_line_width(cr, 22);
    cairo_stroke_preserve(cr);
    setColor(cr, hex(0xffffff));
    cairo_set_line_width(cr, 11);
    cairo_stroke(cr);
    // Recomputes the arc's starting point, about (14.5, -28.5), and hangs the arrowhead on it. The
    // radius and start angle must stay equal to those given to cairo_arc, or the head comes away
    // from the ring.
    double ax = 32 * std::cos(-M_PI * 0.35), ay = 32 * std::sin(-M_PI * 0.35);
    cairo_move_to(cr, ax - 22, ay - 12);
    cairo_line_to(cr, ax + 16, ay - 22);
    cairo_line_to(cr, ax + 8, ay + 18);
    cairo_close_path(cr);
    shadeV(cr, ay - 22, ay + 18, hex(0xffffff), 5);
}

void iconVideo(cairo_t* cr, double x, double y, double s) {
    Scope sc(cr, x, y, s);
    roundedRect(cr, -46, -28, 64, 56, 10);
    shadeV(cr, -28, 28, hex(0xffffff), 6);
    cairo_move_to(cr, 22, -4);
    cairo_line_to(cr, 48, -24);
    cairo_line_to(cr, 48, 24);
    cairo_line_to(cr, 22, 4);
    cairo_close_path(cr);
    shadeV(cr, -24, 24, hex(0xffffff), 6);
    cairo_move_to(cr, -22, -14);
    cairo_line_to(cr, 0, 0);
    cairo_line_to(cr, -22, 14);
    cairo_close_path(cr);
    setColor(cr, hex(0x2a9a3a));
    cairo_fill(cr);
}

void iconFlag(cairo_t* cr, double x, double y, double s) {
    Scope sc(cr, x, y, s);
    roundedRect(cr, -34, -46, 9, 92, 4);
    shadeV(cr, -46, 46, hex(0xd8d0c0), 5);
    // The cloth starts at x = -26, one unit inside the pole's right edge at -25, and is painted
    // afterwards, so no gap shows between them.
    cairo_move_to(cr, -26, -42);
    cairo_curve_to(cr, 0, -52, 14, -30, 40, -40);
    cairo_line_to(cr, 40, 2);
    cairo_curve_to(cr, 14, 12, 0, -10, -26, 0);
    cairo_close_path(cr);
    shadeV(cr, -50, 10, hex(0xffffff), 5);
}

void iconNote(cairo_t* cr, double x, double y, double s) {
    Scope sc(cr, x, y, s);
    cairo_move_to(cr, -16, 26);
    cairo_line_to(cr, -16, -34);
    cairo_line_to(cr, 34, -46);
    cairo_line_to(cr, 34, 16);
    // The path is left open and only stroked, giving two stems joined by a beam. The note heads
    // are drawn later and hide the stems' lower ends.
    setColor(cr, kOutline);
    cairo_set_line_width(cr, 14);
    cairo_stroke_preserve(cr);
    setColor(cr, hex(0xffe08a));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    for (double cx : {-26.0, 24.0}) {
        // Each head centre sits 10 units left of its stem's end and 2 below it: (-26, 28) goes
        // with (-16, 26), and (24, 18) with (34, 16).
        double cy = cx < 0 ? 28 : 18;
        cairo_new_path(cr);
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, 14, 11);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        // The matrix must be restored before shadeV. Otherwise the outline pen would be stretched
        // 14 by 11 times and the gradient's y values would be read in the ellipse's own units.
        cairo_restore(cr);
        shadeV(cr, cy - 11, cy + 11, hex(0xffe08a), 5);
    }
}

void iconSpeaker(cairo_t* cr, double x, double y, double s) {
    Scope sc(cr, x, y, s);
    cairo_move_to(cr, -44, -16);
    cairo_line_to(cr, -24, -16);
    cairo_line_to(cr, 2, -40);
    cairo_line_to(cr, 2, 40);
    cairo_line_to(cr, -24, 16);
    cairo_line_to(cr, -44, 16);
    cairo_close_path(cr);
    shadeV(cr, -40, 40, hex(0xffe08a), 6);
    for (int i = 0; i < 2; ++i) {
        cairo_new_path(cr);
        // The two waves have radii 20 and 36 about the same centre, each spanning about 46 degrees
        // either side of horizontal. With 12-unit borders they stay 4 units apart.
        cairo_arc(cr, 4, 0, 20 + i * 16, -0.8, 0.8);
        setColor(cr, kOutline);
        cairo_set_line_width(cr, 12);
        cairo_stroke_preserve(cr);
        setColor(cr, hex(0xffe08a));
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
    }
}

void iconArrowLeft(cairo_t* cr, double x, double y, double s) {
    Scope sc(cr, x, y, s);
    cairo_move_to(cr, -46, 0);
    cairo_line_to(cr, -6, -38);
    cairo_line_to(cr, -6, -16);
    cairo_line_to(cr, 44, -16);
    cairo_line_to(cr, 44, 16);
    cairo_line_to(cr, -6, 16);
    cairo_line_to(cr, -6, 38);
    cairo_close_path(cr);
    shadeV(cr, -38, 38, hex(0xffffff), 6);
}

void iconPause(cairo_t* cr, double x, double y, double s) {
    Scope sc(cr, x, y, s);
    roundedRect(cr, -34, -40, 24, 80, 6);
    shadeV(cr, -40, 40, hex(0xffffff), 6);
    roundedRect(cr, 10, -40, 24, 80, 6);
    shadeV(cr, -40, 40, hex(0xffffff), 6);
}

void iconCross(cairo_t* cr, double x, double y, double s) {
    Scope sc(cr, x, y, s);
    // The cross is traced as one twelve-point outline, so no border lines run through the middle
    // as they would with two overlapping bars.
    cairo_move_to(cr, -30, -42);
    cairo_line_to(cr, 0, -12);
    cairo_line_to(cr, 30, -42);
    cairo_line_to(cr, 42, -30);
    cairo_line_to(cr, 12, 0);
    cairo_line_to(cr, 42, 30);
    cairo_line_to(cr, 30, 42);
    cairo_line_to(cr, 0, 12);
    cairo_line_to(cr, -30, 42);
    cairo_line_to(cr, -42, 30);
    cairo_line_to(cr, -12, 0);
    cairo_line_to(cr, -42, -30);
    cairo_close_path(cr);
    shadeV(cr, -42, 42, hex(0xffffff), 6);
}

void iconHand(cairo_t* cr, double x, double y, double s) {
    Scope sc(cr, x, y, s);
    // pointing finger (a tap)
    cairo_move_to(cr, -8, -46);
    // The curve only approaches its control points at y = -54; the fingertip peaks at -52.
    cairo_curve_to(cr, -8, -54, 8, -54, 8, -46);
    cairo_line_to(cr, 8, -10);
    cairo_curve_to(cr, 10, -18, 24, -18, 24, -8);
    cairo_curve_to(cr, 26, -14, 38, -14, 38, -4);
    cairo_line_to(cr, 38, 18);
    cairo_curve_to(cr, 38, 36, 26, 48, 8, 48);
    cairo_curve_to(cr, -10, 48, -20, 40, -28, 26);
    cairo_line_to(cr, -40, 4);
    cairo_curve_to(cr, -44, -4, -34, -10, -28, -4);
    cairo_line_to(cr, -8, 14);
    // Closing the path draws the finger's long left side, from (-8, 14) straight up to (-8, -46).
    cairo_close_path(cr);
    shadeV(cr, -54, 48, hex(0xffffff), 5);
}

}  // namespace gen
