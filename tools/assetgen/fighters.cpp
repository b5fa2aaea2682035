// The fighters: a small 2D puppet rig (capsule limbs, shaded torso and head) posed by
// key frames, six characters drawn on it, and their animations with effects.
// Local figure space: origin on the ground under the pelvis at rest, x toward the
// figure's front, y up. The hero faces right, the enemies face left (mirrored).
#include "art.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace gen {

namespace {

constexpr double kPi = M_PI;
double rad(double d) { return d * kPi / 180.0; }

struct V {
    double x = 0, y = 0;
};
V operator+(V a, V b) { return {a.x + b.x, a.y + b.y}; }
V operator-(V a, V b) { return {a.x - b.x, a.y - b.y}; }
V operator*(V a, double s) { return {a.x * s, a.y * s}; }
double len(V a) { return std::sqrt(a.x * a.x + a.y * a.y); }
V norm(V a) {
    double l = len(a);
    return l > 0 ? V{a.x / l, a.y / l} : V{0, 1};
}
V perp(V a) { return {-a.y, a.x}; }
// Limb direction: 0 degrees hangs straight down, +90 points forward, 180 straight up.
V dirA(double deg) { return {std::sin(rad(deg)), -std::cos(rad(deg))}; }
V lerpV(V a, V b, double t) { return a + (b - a) * t; }

const Color kInk = hex(0x1b1424);

// ------------------------------------------------------------------ pose and rig

struct Pose {
    double x = 0, y = 0;  // pelvis offset from rest
    double lean = 0;      // torso tilt toward the front, degrees
    double head = 0;      // head tilt relative to the torso (+ looks down)
    double hipF = 12, kneeF = 16, hipB = -12, kneeB = 12;
    double shF = 30, elF = 40, shB = -15, elB = 40;
    double wpn = 40;  // weapon angle relative to the front forearm
    double footF = 0, footB = 0;
    double flash = 0;               // 0..1 hit flash
    bool ground = true;             // keep the lowest foot on the ground
    double lift = 0;                // raise after the ground lock (a lying body's thickness)
    double e0 = 0, e1 = 0, e2 = 0;  // per-character extras (cape, glow, hat...)
};

Pose lerpPose(const Pose& a, const Pose& b, double t) {
    Pose p = a;
    auto L = [t](double u, double v) { return u + (v - u) * t; };
    p.x = L(a.x, b.x);
    p.y = L(a.y, b.y);
    p.lean = L(a.lean, b.lean);
    p.head = L(a.head, b.head);
    p.hipF = L(a.hipF, b.hipF);
    p.kneeF = L(a.kneeF, b.kneeF);
    p.hipB = L(a.hipB, b.hipB);
    p.kneeB = L(a.kneeB, b.kneeB);
    p.shF = L(a.shF, b.shF);
    p.elF = L(a.elF, b.elF);
    p.shB = L(a.shB, b.shB);
    p.elB = L(a.elB, b.elB);
    p.wpn = L(a.wpn, b.wpn);
    p.footF = L(a.footF, b.footF);
    p.footB = L(a.footB, b.footB);
    p.flash = L(a.flash, b.flash);
    p.lift = L(a.lift, b.lift);
    p.e0 = L(a.e0, b.e0);
    p.e1 = L(a.e1, b.e1);
    p.e2 = L(a.e2, b.e2);
    p.ground = t < 0.5 ? a.ground : b.ground;
    return p;
}

struct Key {
    double t;
    Pose p;
};

// Eases in and out: 0, 0.5 and 1 map to themselves and the slope is zero at both ends, so motion
// slows down into each key. At 0.25 it gives 0.0625 * 2.5 = 0.156.
double smooth(double t) { return t * t * (3 - 2 * t); }

// Needs at least one key, in ascending order of time. For the hero's hit (keys at 0, 0.35 and 1)
// the second of four frames has t = 0.333: u is 0.952, eased to 0.993, so x goes from -10 to about
// -13.97 on its way to -14.
Pose sample(const std::vector<Key>& keys, double t) {
    if (t <= keys.front().t) return keys.front().p;
    for (size_t i = 1; i < keys.size(); ++i)
        if (t <= keys[i].t) {
            // The divisor cannot be zero here: t is greater than the previous key's time, or the
            // function would have returned already, and it is at most this key's time.
            double u = (t - keys[i - 1].t) / (keys[i].t - keys[i - 1].t);
            return lerpPose(keys[i - 1].p, keys[i].p, smooth(u));
        }
    // Times past the last key hold its pose.
    return keys.back().p;
}

// The standard build, in figure units. A look lists just the sizes it changes, through pointers to
// these members. Widths are full diameters, which limb() halves. The ankle value is used twice, as
// the height of the ankle above the sole in drawFoot and in the ground lock of solve(), so the two
// stay in step.
struct Body {
    double thigh = 23, shin = 23, ankle = 6, torso = 39, neck = 4, headR = 21.5;
    double hipW = 27, shoulderW = 33, chestW = 34;
    double upperArm = 21, forearm = 20;
    double armW = 11.5, forearmW = 10.5, legW = 15, shinW = 13, handR = 6.8;
    double footL = 17, footH = 8;
};

struct Skel {
    V pelvis, neck, headC, torsoDir;
    V hip[2], knee[2], ankle[2];  // 0 back, 1 front
    V shoulder[2], elbow[2], wrist[2];
    V weaponDir;
    double footAng[2];
};

Skel solve(const Body& b, const Pose& p) {
    Skel s;
    double legLen = b.thigh + b.shin + b.ankle;
    s.pelvis = {p.x, legLen - 4 + p.y};
    s.torsoDir = {std::sin(rad(p.lean)), std::cos(rad(p.lean))};
    s.neck = s.pelvis + s.torsoDir * b.torso;
    V hd = {std::sin(rad(p.lean + p.head * 0.5)), std::cos(rad(p.lean + p.head * 0.5))};
    s.headC = s.neck + hd * (b.neck + b.headR * 0.9);
    V side = perp(s.torsoDir) * -1;  // toward the front at zero lean
    double hipA[2] = {p.hipB, p.hipF}, kneeA[2] = {p.kneeB, p.kneeF};
    double shA[2] = {p.shB, p.shF}, elA[2] = {p.elB, p.elF};
    for (int i = 0; i < 2; ++i) {
        double o = i == 0 ? -1 : 1;
        s.hip[i] = s.pelvis + side * (o * 3);
        s.knee[i] = s.hip[i] + dirA(hipA[i]) * b.thigh;
        s.ankle[i] = s.knee[i] + dirA(hipA[i] - kneeA[i]) * b.shin;
        s.shoulder[i] = s.neck - s.torsoDir * 6 + side * (o * 4);
        s.elbow[i] = s.shoulder[i] + dirA(shA[i]) * b.upperArm;
        s.wrist[i] = s.elbow[i] + dirA(shA[i] + elA[i]) * b.forearm;
    }
    s.footAng[0] = p.footB;
    s.footAng[1] = p.footF;
    s.weaponDir = dirA(p.shF + p.elF + p.wpn);
    if (p.ground || p.lift != 0) {
        double low = p.ground ? std::min(s.ankle[0].y, s.ankle[1].y) - b.ankle : 0;
        V d{0, -low + p.lift};
        for (V* v : {&s.pelvis, &s.neck, &s.headC}) *v = *v + d;
        for (int i = 0; i < 2; ++i)
            for (V* v :
                 {&s.hip[i], &s.knee[i], &s.ankle[i], &s.shoulder[i], &s.elbow[i], &s.wrist[i]})
                *v = *v + d;
    }
    return s;
}

// ------------------------------------------------------------------ drawing helpers

struct Ctx {
    cairo_t* cr;
    double face;  // +1 faces right on screen, -1 faces left
    // Points toward the light in figure space. Enemies are drawn mirrored, so the x part changes
    // sign with face, and the light comes from the upper left of the screen for both sides.
    V light() const { return norm({-face * 0.5, 0.85}); }
};

// Fills and outlines the current path and uses it up, so the caller builds the path right before
// the call. Beyond a and b cairo carries on with the end colours, so the two points need not
// enclose the shape.
void shadeFill(Ctx& c, const Color& base, V a, V b, double lw = 2.4, double amount = 0.28) {
    // a is the lit end of the gradient, b the shaded end
    cairo_pattern_t* p = cairo_pattern_create_linear(a.x, a.y, b.x, b.y);
    addStop(p, 0, lighten(base, amount));
    addStop(p, 0.45, base);
    addStop(p, 1, darken(base, amount + 0.05));
    cairo_set_source(c.cr, p);
    // The path must survive the fill because the ink outline below is stroked along the same path;
    // that stroke then clears it.
    cairo_fill_preserve(c.cr);
    // The context holds its own reference to the source pattern, so this only gives up ours.
    cairo_pattern_destroy(p);
    setColor(c.cr, kInk);
    cairo_set_line_width(c.cr, lw);
    cairo_stroke(c.cr);
}

// A tapered capsule: one straight side, a half circle round p1, the other side back, and a half
// circle round p0. With p0 equal to p1 and equal radii it becomes a plain circle.
void capsulePath(cairo_t* cr, V p0, V p1, double r0, double r1) {
    V d = norm(p1 - p0);
    V n = perp(d);
    double an = std::atan2(n.y, n.x);
    cairo_new_path(cr);
    V a = p0 + n * r0;
    cairo_move_to(cr, a.x, a.y);
    V b = p1 + n * r1;
    cairo_line_to(cr, b.x, b.y);
    // n is d turned by +90 degrees, so going negative from an passes an - 90, the direction of d,
    // and the cap bulges outward past p1. A positive arc would cut back into the limb. The second
    // cap goes on from there round the far side of p0.
    cairo_arc_negative(cr, p1.x, p1.y, r1, an, an - kPi);
    V e = p0 - n * r0;
    cairo_line_to(cr, e.x, e.y);
    cairo_arc_negative(cr, p0.x, p0.y, r0, an - kPi, an - 2 * kPi);
    cairo_close_path(cr);
}

// Takes widths, not radii. The gradient runs across the limb, so it looks round whichever way it
// points.
void limb(Ctx& c, V p0, V p1, double w0, double w1, const Color& col) {
    capsulePath(c.cr, p0, p1, w0 / 2, w1 / 2);
    V d = norm(p1 - p0);
    V n = perp(d);
    V L = c.light();
    // perp() may point to either side of the light. Flipping n when it faces away keeps the bright
    // edge on the lit side as the limb rotates.
    if (n.x * L.x + n.y * L.y < 0) n = n * -1;
    V mid = (p0 + p1) * 0.5;
    double w = std::max(w0, w1) / 2;
    shadeFill(c, col, mid + n * w, mid - n * w);
}

// The gradient spans the full diameter along the light direction, which makes a disc read as a
// ball.
void circleShade(Ctx& c, V ctr, double r, const Color& col, double lw = 2.4) {
    cairo_new_path(c.cr);
    cairo_arc(c.cr, ctr.x, ctr.y, r, 0, 2 * kPi);
    V L = c.light();
    shadeFill(c, col, ctr + L * r, ctr - L * r, lw);
}

void polyPath(cairo_t* cr, const std::vector<V>& pts) {
    cairo_new_path(cr);
    for (size_t i = 0; i < pts.size(); ++i) {
        if (i == 0)
            cairo_move_to(cr, pts[i].x, pts[i].y);
        else
            cairo_line_to(cr, pts[i].x, pts[i].y);
    }
    cairo_close_path(cr);
}

// A smooth closed blob through the points (Catmull-Rom to Bezier).
void blobPath(cairo_t* cr, const std::vector<V>& pts) {
    cairo_new_path(cr);
    // Needs at least one point, since pts[0] is read at once. The curve passes through the points
    // themselves but can bulge past the straight lines between them, so a blob may be a little
    // larger than its corner list suggests.
    size_t n = pts.size();
    cairo_move_to(cr, pts[0].x, pts[0].y);
    for (size_t i = 0; i < n; ++i) {
        // Neighbours wrap round the ends of the list, which closes the blob without a corner at
        // the first point. Adding n before the modulo keeps the unsigned index from going below
        // zero when i is 0.
        V p0 = pts[(i + n - 1) % n], p1 = pts[i], p2 = pts[(i + 1) % n], p3 = pts[(i + 2) % n];
        // The tangent at a point is half the vector between its two neighbours, and a Bezier
        // handle is a third of the tangent; hence the factor 1/6.
        V c1 = p1 + (p2 - p0) * (1.0 / 6), c2 = p2 - (p3 - p1) * (1.0 / 6);
        cairo_curve_to(cr, c1.x, c1.y, c2.x, c2.y, p2.x, p2.y);
    }
    cairo_close_path(cr);
}

// Local frame helper: origin o, x axis ax (unit), y axis perpendicular.
struct Frame2 {
    V o, ax, ay;
    V operator()(double x, double y) const { return o + ax * x + ay * y; }
};
Frame2 frameAt(V o, V xAxis) {
    V a = norm(xAxis);
    return {o, a, perp(a)};
}

// ------------------------------------------------------------------ characters

struct Look;
using PartFn = void (*)(Ctx&, const Look&, const Skel&, const Pose&);

// A fighter's proportions, colours and drawing parts, ready for drawFigure. The part pointers have
// no initial value here, so lookFrom has to set all seven; drawFigure skips those that are null.
struct Look {
    Body body;
    Color skin = hex(0xf2c29b);
    Color sleeve = hex(0x2f6fd0), forearm = hex(0xf2c29b), hand = hex(0xf2c29b);
    Color thigh = hex(0x3a3550), shin = hex(0x3a3550), shoe = hex(0x4a2e1e);
    Color shirt = hex(0x2f6fd0), belt = hex(0x6b3d1f);
    // How much the back arm and back leg are darkened, so that they stand apart from the front
    // ones in the same colours.
    double backDim = 0.22;
    PartFn back, torso, head, weapon, front, overLegs, handFront;
};

// At angle 0 the foot points forward, and a positive angle tips the toe up; the lying poses use
// 60. The sole lies b.ankle below the joint, the same distance the ground lock in solve() uses, so
// a flat foot rests on y = 0.
void drawFoot(Ctx& c, const Look& lk, V ankle, double ang, const Color& col) {
    const Body& b = lk.body;
    Frame2 f = frameAt(ankle, dirA(90 + ang));
    std::vector<V> pts = {f(-b.footL * 0.35, b.footH * 0.5), f(b.footL * 0.55, b.footH * 0.3),
                          f(b.footL * 0.75, -b.ankle + 1), f(b.footL * 0.2, -b.ankle - 0.5),
                          f(-b.footL * 0.4, -b.ankle)};
    blobPath(c.cr, pts);
    shadeFill(c, col, f(0, b.footH), f(0, -b.ankle));
}

// Index 0 is the back leg and 1 the front. The thigh is drawn last so that it covers the top of
// the shin at the knee, just as the shin covers the top of the foot.
void drawLeg(Ctx& c, const Look& lk, const Skel& s, int i, bool dim) {
    const Body& b = lk.body;
    auto D = [&](Color col) { return dim ? darken(col, lk.backDim) : col; };
    drawFoot(c, lk, s.ankle[i], s.footAng[i], D(lk.shoe));
    limb(c, s.knee[i], s.ankle[i], b.shinW, b.shinW * 0.85, D(lk.shin));
    limb(c, s.hip[i], s.knee[i], b.legW, b.shinW * 1.02, D(lk.thigh));
}

// Drawn from shoulder to hand, so the forearm overlaps the sleeve and the fist covers the wrist.
void drawArm(Ctx& c, const Look& lk, const Skel& s, int i, bool dim) {
    const Body& b = lk.body;
    auto D = [&](Color col) { return dim ? darken(col, lk.backDim) : col; };
    limb(c, s.shoulder[i], s.elbow[i], b.armW, b.forearmW, D(lk.sleeve));
    limb(c, s.elbow[i], s.wrist[i], b.forearmW, b.forearmW * 0.9, D(lk.forearm));
    // The fist sits 2 units past the wrist joint, while weapons are placed at the wrist itself, so
    // the hand closes round the handle.
    circleShade(c, s.wrist[i] + norm(s.wrist[i] - s.elbow[i]) * 2, b.handR, D(lk.hand));
}

void drawTorsoBase(Ctx& c, const Look& lk, const Skel& s, const Color& col) {
    const Body& b = lk.body;
    Frame2 f = frameAt(s.pelvis, perp(s.torsoDir) * -1);  // x front, y up the spine
    double t = b.torso;
    std::vector<V> pts = {
        f(-b.hipW / 2, -2),        f(b.hipW / 2, -2), f(b.chestW / 2 + 1, t * 0.55),
        f(b.shoulderW / 2, t + 2), f(0, t + 5),       f(-b.shoulderW / 2, t + 2),
        f(-b.chestW / 2, t * 0.55)};
    blobPath(c.cr, pts);
    V L = c.light();
    shadeFill(c, col, s.pelvis + s.torsoDir * (t / 2) + L * b.chestW * 0.5,
              s.pelvis + s.torsoDir * (t / 2) - L * b.chestW * 0.5);
}

// y is the lower edge of the belt measured up the spine from the pelvis, and h its height. The
// belt is slightly wider than the hips so that it covers the torso's outline.
void drawBelt(Ctx& c, const Look& lk, const Skel& s, const Color& col, double y = 3, double h = 6) {
    const Body& b = lk.body;
    Frame2 f = frameAt(s.pelvis, perp(s.torsoDir) * -1);
    polyPath(c.cr, {f(-b.hipW / 2 - 1, y), f(b.hipW / 2 + 1, y), f(b.hipW / 2 + 1.5, y + h),
                    f(-b.hipW / 2 - 1.5, y + h)});
    shadeFill(c, col, f(0, y + h), f(0, y), 2);
    cairo_new_path(c.cr);
    // The buckle sits toward the front, at 0.22 of the hip width. It is a plain rectangle centred
    // on that point, so it moves with the lean but does not tilt.
    V bk = f(b.hipW * 0.22, y + h / 2);
    cairo_rectangle(c.cr, bk.x - 3, bk.y - 3, 6, 6);
    fillStroke(c.cr, hex(0xe8c04a), kInk, 1.5);
}

struct FaceSpec {
    Color eye = hex(0xffffff);
    Color pupil = hex(0x1b1424);
    double brow = 18;  // brow slant, degrees (angry when positive)
    bool mouthOpen = false;
    bool eyesClosed = false;
    bool glowEyes = false;
    Color glow = hex(0xff3020);
};

// Features are placed as fractions of the head radius, with x toward the front, so the face is
// seen at an angle and fits any head size. tilt has to be the value the head was drawn with, or
// the features slide off it.
void drawFace(Ctx& c, V hc, double r, double tilt, const FaceSpec& fs) {
    cairo_t* cr = c.cr;
    Frame2 f = frameAt(hc, dirA(90 + tilt));
    auto eye = [&](double ex, double ey, double sc) {
        V e = f(ex * r, ey * r);
        // A closed eye is one short line, and the early return leaves out the brow as well.
        if (fs.eyesClosed) {
            cairo_new_path(cr);
            V a = f(ex * r - 4 * sc, ey * r), b2 = f(ex * r + 4 * sc, ey * r - 1);
            cairo_move_to(cr, a.x, a.y);
            cairo_line_to(cr, b2.x, b2.y);
            setColor(cr, kInk);
            cairo_set_line_width(cr, 2.2);
            cairo_stroke(cr);
            return;
        }
        cairo_save(cr);
        cairo_translate(cr, e.x, e.y);
        // The ellipse is a unit circle made under a scale. The path keeps its shape after the
        // restore, and later drawing is back in normal units, so no highlight or line width is
        // stretched.
        cairo_scale(cr, 2.5 * sc, 3.6 * sc);
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        cairo_restore(cr);
        if (fs.glowEyes) {
            setColor(cr, fs.glow);
            cairo_fill(cr);
        } else {
            setColor(cr, fs.pupil);
            cairo_fill(cr);
            V hl = f(ex * r + 0.6 * sc, ey * r + 1.3 * sc);
            cairo_new_path(cr);
            cairo_arc(cr, hl.x, hl.y, 0.95 * sc, 0, 2 * kPi);
            setColor(cr, hex(0xffffff));
            cairo_fill(cr);
        }
        // brow
        V b1 = f(ex * r - 4.2 * sc, ey * r + 5.6 * sc + fs.brow * 0.07);
        // Each end moves by 0.07 units per unit of brow. With 18 the back end rises by 1.26 and
        // the front end drops by 1.26, which gives the frown; 0 would make the brow level.
        V b2 = f(ex * r + 3.8 * sc, ey * r + 5.6 * sc - fs.brow * 0.07);
        cairo_new_path(cr);
        cairo_move_to(cr, b1.x, b1.y);
        cairo_line_to(cr, b2.x, b2.y);
        setColor(cr, kInk);
        cairo_set_line_width(cr, 2.6 * sc);
        cairo_stroke(cr);
    };
    // The eye further along x is drawn first and at 0.8 of the size, so it reads as the far one in
    // a partly turned face.
    eye(0.78, 0.08, 0.8);
    eye(0.36, 0.08, 1.0);
    // mouth
    cairo_new_path(cr);
    if (fs.mouthOpen) {
        V m = f(0.55 * r, -0.45 * r);
        cairo_save(cr);
        cairo_translate(cr, m.x, m.y);
        cairo_scale(cr, 4.0, 3.2);
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        // Restoring before the stroke matters here: with the 4.0 by 3.2 scale still active the
        // outline would be several times thicker and uneven.
        cairo_restore(cr);
        setColor(cr, hex(0x5a1a1a));
        cairo_fill_preserve(cr);
        setColor(cr, kInk);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    } else {
        V m1 = f(0.36 * r, -0.45 * r), m2 = f(0.72 * r, -0.42 * r);
        cairo_move_to(cr, m1.x, m1.y);
        cairo_line_to(cr, m2.x, m2.y);
        setColor(cr, kInk);
        cairo_set_line_width(cr, 2.0);
        cairo_stroke(cr);
    }
}

void drawHeadBase(Ctx& c, const Look& lk, const Skel& s, double tilt) {
    double r = lk.body.headR;
    Frame2 f = frameAt(s.headC, dirA(90 + tilt));
    // neck
    limb(c, s.neck - s.torsoDir * 3, s.headC - (s.headC - s.neck) * 0.4, 10, 10,
         darken(lk.skin, 0.08));
    // ear on the far side is hidden; near ear behind the face centre
    std::vector<V> head = {f(-0.95 * r, 0.1 * r), f(-0.7 * r, 0.8 * r),  f(0.1 * r, 1.0 * r),
                           f(0.85 * r, 0.65 * r), f(1.02 * r, 0.0),      f(0.95 * r, -0.5 * r),
                           f(0.5 * r, -0.95 * r), f(-0.3 * r, -0.9 * r), f(-0.9 * r, -0.45 * r)};
    blobPath(c.cr, head);
    V L = c.light();
    shadeFill(c, lk.skin, s.headC + L * r, s.headC - L * r);
    V ear = f(-0.25 * r, -0.05 * r);
    cairo_new_path(c.cr);
    cairo_arc(c.cr, ear.x, ear.y, r * 0.2, 0, 2 * kPi);
    shadeFill(c, darken(lk.skin, 0.05), ear + L * 3, ear - L * 3, 1.8);
}

// The sign flips because lean and head count downward as positive, while the frames built with
// dirA(90 + tilt) turn upward for positive angles. A lean of 20 gives -20, and dirA(70) points
// forward and slightly down.
double headTilt(const Pose& p) { return -(p.lean + p.head); }

// Slash trail: a crescent swept around a centre from angle a0 to a1 (degrees, dirA).
void slashArc(Ctx& c, V ctr, double r, double a0, double a1, double width, const Color& col,
              double alpha) {
    cairo_t* cr = c.cr;
    int n = 24;
    std::vector<V> outer, inner;
    for (int i = 0; i <= n; ++i) {
        double u = double(i) / n;
        double a = a0 + (a1 - a0) * u;
        double w = width * std::sin(kPi * std::pow(u, 0.7));
        outer.push_back(ctr + dirA(a) * (r + w * 0.5));
        inner.push_back(ctr + dirA(a) * (r - w * 0.5));
    }
    cairo_new_path(cr);
    for (size_t i = 0; i < outer.size(); ++i)
        i == 0 ? cairo_move_to(cr, outer[i].x, outer[i].y)
               : cairo_line_to(cr, outer[i].x, outer[i].y);
    for (size_t i = inner.size(); i-- > 0;) cairo_line_to(cr, inner[i].x, inner[i].y);
    cairo_close_path(cr);
    V e = ctr + dirA(a1) * r, s0 = ctr + dirA(a0) * r;
    cairo_pattern_t* p = cairo_pattern_create_linear(s0.x, s0.y, e.x, e.y);
    addStop(p, 0, withAlpha(col, 0));
    addStop(p, 0.6, withAlpha(col, alpha * 0.75));
    addStop(p, 1, withAlpha(lighten(col, 0.5), alpha));
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // bright core along the outer edge
    cairo_new_path(cr);
    for (int i = 0; i <= n; ++i) {
        double u = double(i) / n;
        double a = a0 + (a1 - a0) * u;
        double w = width * std::sin(kPi * std::pow(u, 0.7));
        V q = ctr + dirA(a) * (r + w * 0.25);
        i == 0 ? cairo_move_to(cr, q.x, q.y) : cairo_line_to(cr, q.x, q.y);
    }
    cairo_pattern_t* q = cairo_pattern_create_linear(s0.x, s0.y, e.x, e.y);
    addStop(q, 0, withAlpha(hex(0xffffff), 0));
    addStop(q, 1, withAlpha(hex(0xffffff), alpha));
    cairo_set_source(cr, q);
    cairo_set_line_width(cr, std::max(2.0, width * 0.22));
    cairo_stroke(cr);
    cairo_pattern_destroy(q);
}

// An eight-pointed star that goes from white at the centre to the colour at its tips. Effects pass
// a value based on time as rot, so that the star looks different from one frame to the next.
void sparkBurst(Ctx& c, V ctr, double r, const Color& col, double alpha, double rot = 0) {
    cairo_t* cr = c.cr;
    star(cr, ctr.x, ctr.y, r, r * 0.38, 8, rot);
    cairo_pattern_t* p = cairo_pattern_create_radial(ctr.x, ctr.y, 0, ctr.x, ctr.y, r);
    addStop(p, 0, withAlpha(hex(0xffffff), alpha));
    addStop(p, 0.5, withAlpha(col, alpha));
    addStop(p, 1, withAlpha(col, alpha * 0.3));
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// A soft ball of light. Opacity falls to 0 at radius r, so there is no visible rim and the given
// radius looks larger than the light does.
void glowBall(Ctx& c, V ctr, double r, const Color& inner, const Color& outer, double alpha = 1) {
    cairo_t* cr = c.cr;
    cairo_pattern_t* p = cairo_pattern_create_radial(ctr.x, ctr.y, 0, ctr.x, ctr.y, r);
    addStop(p, 0, withAlpha(hex(0xffffff), alpha));
    addStop(p, 0.3, withAlpha(inner, alpha));
    addStop(p, 0.7, withAlpha(outer, alpha * 0.6));
    addStop(p, 1, withAlpha(outer, 0));
    cairo_new_path(cr);
    cairo_arc(cr, ctr.x, ctr.y, r, 0, 2 * kPi);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void speedLines(Ctx& c, V from, double length, int count, double spread, double alpha,
                uint64_t seed) {
    Rng rng(seed);
    cairo_t* cr = c.cr;
    for (int i = 0; i < count; ++i) {
        double y = from.y + rng.range(-spread, spread);
        double x = from.x - rng.range(0, length * 0.4);
        double l = rng.range(length * 0.4, length);
        cairo_new_path(cr);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x - l, y);
        cairo_set_source_rgba(cr, 1, 1, 1, alpha * rng.range(0.4, 1.0));
        cairo_set_line_width(cr, rng.range(1.2, 2.6));
        cairo_stroke(cr);
    }
}

// Six overlapping grey discs, scattered sideways on both sides of the point but only upward from
// it, since it marks the ground. As with speedLines, the seed fixes the arrangement.
void dustPuff(Ctx& c, V at, double r, double alpha, uint64_t seed) {
    Rng rng(seed);
    for (int i = 0; i < 6; ++i) {
        V p = at + V{rng.range(-r, r), rng.range(0, r * 0.6)};
        double rr = rng.range(r * 0.3, r * 0.6);
        cairo_new_path(c.cr);
        cairo_arc(c.cr, p.x, p.y, rr, 0, 2 * kPi);
        cairo_set_source_rgba(c.cr, 0.78, 0.74, 0.7, alpha * 0.55);
        cairo_fill(c.cr);
    }
}

// Fills the current path with a linear gradient from `from` to `to` and outlines it in ink.
void gradientInk(cairo_t* cr, V from, V to, std::initializer_list<std::pair<double, Color>> stops,
                 double lw) {
    cairo_pattern_t* p = cairo_pattern_create_linear(from.x, from.y, to.x, to.y);
    for (const auto& [offset, col] : stops) addStop(p, offset, col);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    setColor(cr, kInk);
    cairo_set_line_width(cr, lw);
    cairo_stroke(cr);
}

// ---- weapons

void drawKatana(Ctx& c, V grip, V d, double bladeLen = 56) {
    cairo_t* cr = c.cr;
    Frame2 f = frameAt(grip, d);
    // handle
    capsulePath(cr, f(-9, 0), f(6, 0), 2.8, 2.8);
    fillStroke(cr, hex(0x3a2440), kInk, 1.8);
    // blade (slightly curved)
    std::vector<V> blade = {f(8, 2.2),
                            f(8 + bladeLen * 0.6, 2.6),
                            f(8 + bladeLen, 0.8),
                            f(8 + bladeLen + 3, -1.8),
                            f(8 + bladeLen * 0.6, -2.4),
                            f(8, -2.4)};
    polyPath(cr, blade);
    gradientInk(cr, f(0, 3), f(0, -3),
                {{0, hex(0xffffff)}, {0.5, hex(0xc9d6e6)}, {1, hex(0x7f8ea6)}}, 1.8);
    // guard
    V g = f(7, 0);
    cairo_save(cr);
    cairo_translate(cr, g.x, g.y);
    cairo_rotate(cr, std::atan2(d.y, d.x));
    cairo_scale(cr, 2.6, 6.5);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    fillStroke(cr, hex(0xe8b83a), kInk, 1.6);
}

void drawStaff(Ctx& c, V grip, V d, double glow, double orbScale = 1) {
    cairo_t* cr = c.cr;
    Frame2 f = frameAt(grip, d);
    capsulePath(cr, f(-36, 0), f(40, 0), 2.6, 3.2);
    gradientInk(cr, f(0, 3), f(0, -3), {{0, hex(0xb07a48)}, {1, hex(0x5e3a1e)}}, 1.8);
    // curled head holding the orb
    V h = f(44, 0);
    cairo_new_path(cr);
    V a = f(38, 5), b = f(52, 8), e = f(50, -6), g2 = f(38, -5);
    cairo_move_to(cr, a.x, a.y);
    cairo_curve_to(cr, b.x, b.y, f(56, 2).x, f(56, 2).y, e.x, e.y);
    cairo_curve_to(cr, f(46, -9).x, f(46, -9).y, g2.x, g2.y, g2.x, g2.y);
    setColor(cr, hex(0xd9a441));
    cairo_set_line_width(cr, 3.4);
    cairo_stroke_preserve(cr);
    setColor(cr, kInk);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    glowBall(c, h, 13 * orbScale + glow * 6, hex(0x9ef3ff), hex(0x4a7cff), 0.55 + 0.3 * glow);
    cairo_new_path(cr);
    cairo_arc(cr, h.x, h.y, 5.5 * orbScale, 0, 2 * kPi);
    cairo_pattern_t* q =
        cairo_pattern_create_radial(h.x - 1.5, h.y + 1.5, 0.5, h.x, h.y, 5.5 * orbScale);
    addStop(q, 0, hex(0xffffff));
    addStop(q, 0.5, hex(0x8fe6ff));
    addStop(q, 1, hex(0x3a62d8));
    cairo_set_source(cr, q);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(q);
    setColor(cr, kInk);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
}

// The blade reaches 30 units from the grip, which is where fxKnifeStab puts its spark.
void drawKnife(Ctx& c, V grip, V d) {
    cairo_t* cr = c.cr;
    Frame2 f = frameAt(grip, d);
    capsulePath(cr, f(-7, 0), f(5, 0), 2.6, 2.6);
    fillStroke(cr, hex(0x4a2e1e), kInk, 1.6);
    polyPath(cr, {f(6, 3.2), f(22, 2.2), f(30, -0.5), f(22, -3), f(6, -2.6)});
    gradientInk(cr, f(0, 3), f(0, -3), {{0, hex(0xffffff)}, {1, hex(0x8a96a8)}}, 1.6);
    capsulePath(cr, f(5, -5), f(5, 5), 1.6, 1.6);
    fillStroke(cr, hex(0xb8a060), kInk, 1.2);
}

void drawClub(Ctx& c, V grip, V d) {
    cairo_t* cr = c.cr;
    Frame2 f = frameAt(grip, d);
    polyPath(cr, {f(-8, 3), f(44, 7.5), f(50, 5), f(50, -5), f(44, -7.5), f(-8, -3)});
    gradientInk(cr, f(0, 7), f(0, -7), {{0, hex(0xc88f55)}, {1, hex(0x6e4222)}}, 2);
    for (int i = 0; i < 4; ++i) {
        double x = 22 + i * 8;
        // Spikes alternate between the two edges of the club. Their roots move out by 0.8 for each
        // step because the club gets thicker toward its end.
        double side = (i % 2 == 0) ? 1 : -1;
        V a = f(x, side * (4 + i * 0.8)), b = f(x + 2, side * (10 + i * 0.8));
        cairo_new_path(cr);
        cairo_move_to(cr, a.x, a.y);
        cairo_line_to(cr, b.x, b.y);
        setColor(cr, hex(0xd0d4dc));
        cairo_set_line_width(cr, 2.2);
        cairo_stroke(cr);
    }
    capsulePath(cr, f(-9, 0), f(4, 0), 3.4, 3.4);
    fillStroke(cr, hex(0x2a2a2a), kInk, 1.4);
}

void drawAxe(Ctx& c, V grip, V d) {
    cairo_t* cr = c.cr;
    Frame2 f = frameAt(grip, d);
    capsulePath(cr, f(-22, 0), f(54, 0), 3.4, 3.4);
    gradientInk(cr, f(0, 4), f(0, -4), {{0, hex(0x6a4a3a)}, {1, hex(0x2e1c14)}}, 2);
    // double blade head
    for (int side = -1; side <= 1; side += 2) {
        std::vector<V> bl = {f(38, side * 3),  f(33, side * 15), f(42, side * 23),
                             f(54, side * 24), f(60, side * 17), f(54, side * 3)};
        blobPath(cr, bl);
        gradientInk(cr, f(48, 0), f(48, side * 24),
                    {{0, hex(0x6f7480)}, {0.7, hex(0xc4cad6)}, {1, hex(0xffffff)}}, 2.2);
    }
    V top = f(58, 0);
    cairo_new_path(cr);
    cairo_arc(cr, top.x, top.y, 4, 0, 2 * kPi);
    fillStroke(cr, hex(0xc02020), kInk, 1.5);
    capsulePath(cr, f(36, -4), f(36, 4), 3.4, 3.4);
    fillStroke(cr, hex(0xb08a3a), kInk, 1.4);
}

// ---- figure

void drawFigure(Ctx& c, const Look& lk, const Pose& p) {
    Skel s = solve(lk.body, p);
    cairo_t* cr = c.cr;
    // ground shadow (not part of the flash group)
    {
        double sx = (s.ankle[0].x + s.ankle[1].x) / 2;
        // The shadow widens with the distance between the feet: with 40 units between the ankles
        // and standard hips its half-width is 30 + 20 + 8.1 = 58.1. It stays at y = 0 even when
        // the figure is in the air.
        double w = 30 + std::fabs(s.ankle[0].x - s.ankle[1].x) * 0.5 + lk.body.hipW * 0.3;
        cairo_save(cr);
        cairo_translate(cr, sx, 0);
        cairo_scale(cr, w, 5);
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        cairo_restore(cr);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.28);
        cairo_fill(cr);
    }
    // The figure is drawn into a group of its own, so that the flash below tints the figure and
    // nothing that was painted earlier, such as the shadow or an effect behind it.
    cairo_push_group(cr);
    if (lk.back) lk.back(c, lk, s, p);
    drawArm(c, lk, s, 0, true);
    drawLeg(c, lk, s, 0, true);
    if (lk.torso) lk.torso(c, lk, s, p);
    drawLeg(c, lk, s, 1, false);
    if (lk.overLegs) lk.overLegs(c, lk, s, p);
    if (lk.head) lk.head(c, lk, s, p);
    if (lk.weapon) lk.weapon(c, lk, s, p);
    drawArm(c, lk, s, 1, false);
    if (lk.handFront) lk.handFront(c, lk, s, p);
    if (lk.front) lk.front(c, lk, s, p);
    if (p.flash > 0) {
        // ATOP paints only where the group already has pixels, in proportion to their opacity, so
        // the flash follows the silhouette. A full flash covers 55% of the colour.
        cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
        cairo_set_source_rgba(cr, 1, 0.78, 0.72, 0.55 * p.flash);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    }
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
}

// ------------------------------------------------------------------ the six looks
// The parts each look draws on the rig beyond the shared arms, legs and torso.

void swordsmanBack(Ctx& c, const Look&, const Skel& s, const Pose& p) {
    // red scarf tails flowing behind the neck
    V n = s.neck + s.torsoDir * -2;
    double flap = p.e0;
    std::vector<V> tail = {n + V{-2, 3},
                           n + V{-16, 2 + flap * 4},
                           n + V{-30, -2 + flap * 8},
                           n + V{-36, -8 + flap * 6},
                           n + V{-26, -6 + flap * 4},
                           n + V{-14, -4},
                           n + V{-2, -4}};
    blobPath(c.cr, tail);
    shadeFill(c, hex(0xd8322f), n + V{0, 4}, n + V{0, -8}, 2.2);
}

void swordsmanTorso(Ctx& c, const Look& l, const Skel& s, const Pose&) {
    drawTorsoBase(c, l, s, l.shirt);
    Frame2 f = frameAt(s.pelvis, perp(s.torsoDir) * -1);
    // tunic flap
    polyPath(c.cr, {f(-l.body.hipW / 2 - 1, 4), f(l.body.hipW / 2 + 2, 4),
                    f(l.body.hipW / 2 + 4, -10), f(2, -8), f(-l.body.hipW / 2 - 2, -10)});
    shadeFill(c, darken(l.shirt, 0.1), f(0, 4), f(0, -10), 2);
    // diagonal strap
    polyPath(c.cr, {f(-l.body.shoulderW / 2 + 2, l.body.torso),
                    f(-l.body.shoulderW / 2 + 8, l.body.torso + 2), f(l.body.hipW / 2 + 1, 10),
                    f(l.body.hipW / 2 - 5, 8)});
    shadeFill(c, hex(0x7a4a24), f(0, 30), f(0, 8), 1.6);
    drawBelt(c, l, s, hex(0x5b3420));
    // scarf knot
    V k = s.neck - s.torsoDir * 2 + perp(s.torsoDir) * -2;
    cairo_new_path(c.cr);
    cairo_arc(c.cr, k.x, k.y, 7, 0, 2 * kPi);
    shadeFill(c, hex(0xe0403a), k + V{0, 6}, k - V{0, 6}, 2);
}

void swordsmanHead(Ctx& c, const Look& l, const Skel& s, const Pose& p) {
    drawHeadBase(c, l, s, headTilt(p));
    double r = l.body.headR;
    Frame2 f = frameAt(s.headC, dirA(90 + headTilt(p)));
    // spiky hair
    std::vector<V> hair = {f(0.95 * r, 0.35 * r),  f(0.75 * r, 0.95 * r),   f(0.2 * r, 1.22 * r),
                           f(-0.2 * r, 1.45 * r),  f(-0.45 * r, 1.12 * r),  f(-0.95 * r, 1.25 * r),
                           f(-0.92 * r, 0.75 * r), f(-1.35 * r, 0.55 * r),  f(-1.0 * r, 0.2 * r),
                           f(-1.15 * r, -0.2 * r), f(-0.78 * r, -0.15 * r), f(-0.55 * r, 0.35 * r),
                           f(0.1 * r, 0.5 * r),    f(0.5 * r, 0.42 * r)};
    blobPath(c.cr, hair);
    shadeFill(c, hex(0x4a2c1e), f(0, 1.3 * r), f(0, 0.2 * r), 2.2);
    // headband
    polyPath(c.cr, {f(-0.98 * r, 0.48 * r), f(0.92 * r, 0.52 * r), f(0.9 * r, 0.32 * r),
                    f(-1.0 * r, 0.26 * r)});
    shadeFill(c, hex(0xd8322f), f(0, 0.5 * r), f(0, 0.3 * r), 1.8);
    FaceSpec fs;
    fs.mouthOpen = p.e2 > 0.5;
    fs.eyesClosed = p.e1 > 0.5;
    drawFace(c, s.headC, r, headTilt(p), fs);
}

void swordsmanWeapon(Ctx& c, const Look&, const Skel& s, const Pose&) {
    drawKatana(c, s.wrist[1], s.weaponDir);
}

void mageTorso(Ctx& c, const Look& l, const Skel& s, const Pose&) {
    drawTorsoBase(c, l, s, l.shirt);
    Frame2 f = frameAt(s.pelvis, perp(s.torsoDir) * -1);
    // golden trim down the front
    polyPath(c.cr,
             {f(l.body.chestW / 2 - 6, l.body.torso + 2), f(l.body.chestW / 2 - 1, l.body.torso),
              f(l.body.hipW / 2 + 1, 0), f(l.body.hipW / 2 - 5, 0)});
    shadeFill(c, hex(0xe2b23c), f(0, 30), f(0, 0), 1.4);
    drawBelt(c, l, s, hex(0xe2b23c), 4, 5);
    // collar
    Frame2 g = frameAt(s.neck, perp(s.torsoDir) * -1);
    polyPath(c.cr, {g(-12, -4), g(12, -4), g(9, 5), g(-9, 6)});
    shadeFill(c, hex(0x8a5ad8), g(0, 6), g(0, -4), 1.8);
}

void mageOverLegs(Ctx& c, const Look& l, const Skel& s, const Pose& p) {
    // robe skirt following the legs
    V h = s.pelvis + s.torsoDir * 6;
    V kb = s.knee[0], kf = s.knee[1];
    V ab = lerpV(s.knee[0], s.ankle[0], 0.55), af = lerpV(s.knee[1], s.ankle[1], 0.55);
    double back = std::min(ab.x, af.x) - 7 - p.e0 * 4, front = std::max(ab.x, af.x) + 7;
    double bottom = std::min(ab.y, af.y);
    std::vector<V> robe = {h + V{-l.body.hipW / 2 - 1, 0},
                           h + V{l.body.hipW / 2 + 1, 0},
                           V{std::max(kf.x, kb.x) + 8, (kf.y + kb.y) / 2},
                           V{front, bottom + 3},
                           V{(front + back) / 2 + 4, bottom - 1},
                           V{back, bottom + 4 + p.e0 * 3},
                           V{std::min(kf.x, kb.x) - 9, (kf.y + kb.y) / 2 + 2}};
    blobPath(c.cr, robe);
    shadeFill(c, hex(0x5a34a0), V{h.x - 20, h.y}, V{h.x + 20, bottom}, 2.2);
    // hem stripe
    cairo_new_path(c.cr);
    cairo_move_to(c.cr, back + 2, bottom + 6 + p.e0 * 3);
    cairo_line_to(c.cr, front - 2, bottom + 5);
    setColor(c.cr, hex(0xe2b23c));
    cairo_set_line_width(c.cr, 2.5);
    cairo_stroke(c.cr);
}

void mageHead(Ctx& c, const Look& l, const Skel& s, const Pose& p) {
    drawHeadBase(c, l, s, headTilt(p));
    double r = l.body.headR;
    double t = headTilt(p);
    Frame2 f = frameAt(s.headC, dirA(90 + t));
    // white beard-less young mage with silver hair fringe
    std::vector<V> hair = {f(0.9 * r, 0.45 * r),  f(0.5 * r, 0.75 * r),   f(-0.5 * r, 0.8 * r),
                           f(-1.05 * r, 0.3 * r), f(-1.0 * r, -0.55 * r), f(-0.7 * r, -0.6 * r),
                           f(-0.55 * r, 0.1 * r), f(0.3 * r, 0.35 * r)};
    blobPath(c.cr, hair);
    shadeFill(c, hex(0xdfe4f0), f(0, 0.8 * r), f(0, -0.5 * r), 2);
    FaceSpec fs;
    fs.brow = 10;
    fs.pupil = hex(0x2a4aa0);
    fs.mouthOpen = p.e2 > 0.5;
    fs.eyesClosed = p.e1 > 0.5;
    drawFace(c, s.headC, r, t, fs);
    // pointed hat with a floppy tip leaning back
    double sway = p.e0;
    std::vector<V> hat = {f(-1.25 * r, 0.45 * r),          f(1.2 * r, 0.5 * r),
                          f(0.55 * r, 0.75 * r),           f(0.2 * r, 1.5 * r),
                          f(-0.4 * r, 1.7 * r - sway * 2), f(-1.25 * r, 1.72 * r - sway * 3),
                          f(-0.75 * r, 1.4 * r),           f(-0.55 * r, 0.8 * r)};
    blobPath(c.cr, hat);
    shadeFill(c, hex(0x5b35a8), f(0, 1.8 * r), f(0, 0.5 * r), 2.2);
    // brim
    polyPath(c.cr, {f(-1.35 * r, 0.42 * r), f(1.3 * r, 0.44 * r), f(1.1 * r, 0.66 * r),
                    f(-1.2 * r, 0.7 * r)});
    shadeFill(c, hex(0x7a52c8), f(0, 0.7 * r), f(0, 0.4 * r), 2);
    // star on the hat
    V st = f(-0.05 * r, 1.15 * r);
    star(c.cr, st.x, st.y, 5.5, 2.3, 5, 0);
    fillStroke(c.cr, hex(0xffd84a), kInk, 1.2);
}

void mageWeapon(Ctx& c, const Look&, const Skel& s, const Pose& p) {
    drawStaff(c, s.wrist[1], s.weaponDir,
              p.e1 > 0.5 ? 0
              : p.e2 < 0 ? 0
                         : std::fabs(std::sin(p.e0 * 3)) * 0.6);
}

void banditKnifeTorso(Ctx& c, const Look& l, const Skel& s, const Pose&) {
    drawTorsoBase(c, l, s, l.shirt);
    Frame2 f = frameAt(s.pelvis, perp(s.torsoDir) * -1);
    const Body& b = l.body;
    // open brown vest
    polyPath(c.cr, {f(-b.hipW / 2 - 1, 0), f(b.hipW * 0.12, 0), f(b.chestW * 0.05, b.torso),
                    f(-b.shoulderW / 2 - 1, b.torso + 1)});
    shadeFill(c, hex(0x6b4a2e), f(-10, 30), f(8, 0), 2);
    polyPath(c.cr, {f(b.hipW * 0.3, 0), f(b.hipW / 2 + 1, 0), f(b.shoulderW / 2 + 1, b.torso + 1),
                    f(b.chestW * 0.3, b.torso)});
    shadeFill(c, hex(0x6b4a2e), f(0, 30), f(0, 0), 2);
    drawBelt(c, l, s, hex(0x2a2020));
}

void banditKnifeHead(Ctx& c, const Look& l, const Skel& s, const Pose& p) {
    drawHeadBase(c, l, s, headTilt(p));
    double r = l.body.headR, t = headTilt(p);
    Frame2 f = frameAt(s.headC, dirA(90 + t));
    // black hair
    std::vector<V> hair = {f(0.85 * r, 0.55 * r), f(0.2 * r, 1.05 * r),   f(-0.7 * r, 0.95 * r),
                           f(-1.05 * r, 0.2 * r), f(-0.85 * r, -0.3 * r), f(-0.55 * r, 0.25 * r),
                           f(0.3 * r, 0.45 * r)};
    blobPath(c.cr, hair);
    shadeFill(c, hex(0x1e1a1c), f(0, r), f(0, 0), 2);
    FaceSpec fs;
    fs.brow = 30;
    fs.mouthOpen = false;
    fs.eyesClosed = p.e1 > 0.5;
    drawFace(c, s.headC, r, t, fs);
    // red bandana mask over the lower face
    std::vector<V> mask = {f(-0.3 * r, -0.05 * r), f(1.05 * r, -0.1 * r), f(1.0 * r, -0.55 * r),
                           f(0.55 * r, -1.0 * r),  f(0.0, -0.95 * r),     f(-0.35 * r, -0.6 * r)};
    blobPath(c.cr, mask);
    shadeFill(c, hex(0xc42a2a), f(0, 0), f(0, -r), 2);
    V kn = f(-0.4 * r, -0.3 * r);
    std::vector<V> knot = {kn, kn + f.ax * -9 + f.ay * -3, kn + f.ax * -12 + f.ay * -10,
                           kn + f.ax * -4 + f.ay * -6};
    blobPath(c.cr, knot);
    shadeFill(c, hex(0xa82222), kn, kn + f.ay * -10, 1.6);
    // white dots pattern
    for (int i = 0; i < 3; ++i) {
        V d = f((0.2 + 0.28 * i) * r, -0.5 * r);
        cairo_new_path(c.cr);
        cairo_arc(c.cr, d.x, d.y, 1.4, 0, 2 * kPi);
        setColor(c.cr, hex(0xffe0d0));
        cairo_fill(c.cr);
    }
}

void banditKnifeWeapon(Ctx& c, const Look&, const Skel& s, const Pose&) {
    drawKnife(c, s.wrist[1], s.weaponDir);
}

void banditBruteTorso(Ctx& c, const Look& l, const Skel& s, const Pose&) {
    const Body& b = l.body;
    Frame2 f = frameAt(s.pelvis, perp(s.torsoDir) * -1);
    // big belly torso in an orange tank top
    std::vector<V> pts = {f(-b.hipW / 2, -2),
                          f(b.hipW / 2 + 4, -2),
                          f(b.chestW / 2 + 6, b.torso * 0.4),
                          f(b.shoulderW / 2 + 2, b.torso + 2),
                          f(0, b.torso + 6),
                          f(-b.shoulderW / 2, b.torso + 2),
                          f(-b.chestW / 2, b.torso * 0.5)};
    blobPath(c.cr, pts);
    V L = c.light();
    shadeFill(c, l.shirt, s.pelvis + s.torsoDir * 20 + L * 22, s.pelvis + s.torsoDir * 20 - L * 22);
    // tank-top straps show skin shoulders
    for (double x : {-b.shoulderW / 2 + 5, b.shoulderW / 2 - 7}) {
        std::vector<V> sk = {f(x - 6, b.torso - 6), f(x + 6, b.torso - 6), f(x + 7, b.torso + 3),
                             f(x - 6, b.torso + 3)};
        blobPath(c.cr, sk);
        shadeFill(c, l.skin, f(x, b.torso + 3), f(x, b.torso - 6), 1.6);
    }
    drawBelt(c, l, s, hex(0x2a1a10), 2, 7);
}

void banditBruteHead(Ctx& c, const Look& l, const Skel& s, const Pose& p) {
    drawHeadBase(c, l, s, headTilt(p));
    double r = l.body.headR, t = headTilt(p);
    Frame2 f = frameAt(s.headC, dirA(90 + t));
    FaceSpec fs;
    fs.brow = 34;
    fs.mouthOpen = p.e2 > 0.5;
    fs.eyesClosed = p.e1 > 0.5;
    // bald shine
    V sh = f(-0.2 * r, 0.65 * r);
    cairo_save(c.cr);
    cairo_translate(c.cr, sh.x, sh.y);
    cairo_scale(c.cr, 6, 3);
    cairo_new_path(c.cr);
    cairo_arc(c.cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(c.cr);
    cairo_set_source_rgba(c.cr, 1, 1, 1, 0.45);
    cairo_fill(c.cr);
    // big dark beard
    std::vector<V> beard = {f(-0.55 * r, 0.0),     f(0.1 * r, -0.2 * r),   f(0.95 * r, -0.2 * r),
                            f(1.05 * r, -0.7 * r), f(0.55 * r, -1.35 * r), f(-0.1 * r, -1.25 * r),
                            f(-0.5 * r, -0.7 * r)};
    blobPath(c.cr, beard);
    shadeFill(c, hex(0x3a2418), f(0, 0), f(0, -1.3 * r), 2);
    drawFace(c, s.headC, r, t, fs);
    // scar across the near eye
    V a = f(0.12 * r, 0.45 * r), b = f(0.42 * r, -0.15 * r);
    cairo_new_path(c.cr);
    cairo_move_to(c.cr, a.x, a.y);
    cairo_line_to(c.cr, b.x, b.y);
    setColor(c.cr, hex(0x8a3a2a));
    cairo_set_line_width(c.cr, 2);
    cairo_stroke(c.cr);
}

void banditBruteWeapon(Ctx& c, const Look&, const Skel& s, const Pose&) {
    drawClub(c, s.wrist[1], s.weaponDir);
}

void banditPunkTorso(Ctx& c, const Look& l, const Skel& s, const Pose&) {
    drawTorsoBase(c, l, s, l.shirt);
    Frame2 f = frameAt(s.pelvis, perp(s.torsoDir) * -1);
    const Body& b = l.body;
    // studs on the leather jacket shoulders
    for (int i = 0; i < 4; ++i) {
        V st = f(-b.shoulderW / 2 + 3 + i * 3.5, b.torso - 2 - i * 0.5);
        cairo_new_path(c.cr);
        cairo_arc(c.cr, st.x, st.y, 1.6, 0, 2 * kPi);
        fillStroke(c.cr, hex(0xd8dde6), kInk, 0.8);
    }
    // white tee showing under the open jacket
    polyPath(c.cr, {f(b.hipW * 0.15, 2), f(b.hipW / 2 - 1, 2), f(b.chestW / 2 - 2, b.torso - 2),
                    f(b.chestW * 0.1, b.torso)});
    shadeFill(c, hex(0xeaeaea), f(0, 30), f(0, 0), 1.5);
    drawBelt(c, l, s, hex(0x111111), 2, 5);
}

void banditPunkHead(Ctx& c, const Look& l, const Skel& s, const Pose& p) {
    drawHeadBase(c, l, s, headTilt(p));
    double r = l.body.headR, t = headTilt(p);
    Frame2 f = frameAt(s.headC, dirA(90 + t));
    // green mohawk
    std::vector<V> mh = {f(0.55 * r, 0.75 * r),  f(0.6 * r, 1.35 * r),  f(0.2 * r, 1.1 * r),
                         f(0.0, 1.65 * r),       f(-0.3 * r, 1.15 * r), f(-0.6 * r, 1.55 * r),
                         f(-0.75 * r, 0.95 * r), f(-1.1 * r, 1.2 * r),  f(-0.95 * r, 0.55 * r),
                         f(0.0, 0.88 * r)};
    blobPath(c.cr, mh);
    shadeFill(c, hex(0x3fd24a), f(0, 1.5 * r), f(0, 0.7 * r), 2);
    FaceSpec fs;
    fs.brow = 26;
    fs.mouthOpen = p.e2 > 0.5;
    fs.eyesClosed = p.e1 > 0.5;
    drawFace(c, s.headC, r, t, fs);
    // sunglasses
    if (p.e1 < 0.5) {
        polyPath(c.cr, {f(0.0, 0.25 * r), f(1.0 * r, 0.28 * r), f(0.95 * r, -0.05 * r),
                        f(0.62 * r, -0.12 * r), f(0.45 * r, 0.05 * r), f(0.3 * r, -0.12 * r),
                        f(0.05 * r, -0.05 * r)});
        shadeFill(c, hex(0x202028), f(0, 0.3 * r), f(0, -0.1 * r), 1.5);
        V hl = f(0.2 * r, 0.15 * r);
        cairo_new_path(c.cr);
        cairo_move_to(c.cr, hl.x, hl.y);
        cairo_line_to(c.cr, hl.x + f.ax.x * 4, hl.y + f.ax.y * 4);
        cairo_set_source_rgba(c.cr, 1, 1, 1, 0.7);
        cairo_set_line_width(c.cr, 1.5);
        cairo_stroke(c.cr);
    }
    // earring
    V er = f(-0.25 * r, -0.3 * r);
    cairo_new_path(c.cr);
    cairo_arc(c.cr, er.x, er.y, 2.2, 0, 2 * kPi);
    setColor(c.cr, hex(0xe8c04a));
    cairo_set_line_width(c.cr, 1.4);
    cairo_stroke(c.cr);
}

void banditPunkHandFront(Ctx& c, const Look&, const Skel& s, const Pose&) {
    // brass knuckles on the front fist
    V w = s.wrist[1] + norm(s.wrist[1] - s.elbow[1]) * 4;
    Frame2 f = frameAt(w, norm(s.wrist[1] - s.elbow[1]));
    for (int i = -1; i <= 1; ++i) {
        V k = f(2.5, i * 3.5);
        cairo_new_path(c.cr);
        cairo_arc(c.cr, k.x, k.y, 2.4, 0, 2 * kPi);
        fillStroke(c.cr, hex(0xe8c04a), kInk, 1);
    }
}

void bossBack(Ctx& c, const Look&, const Skel& s, const Pose& p) {
    // tattered cape
    V n = s.neck - s.torsoDir * 4;
    double w = p.e0;
    Frame2 f = frameAt(n, perp(s.torsoDir) * -1);  // x toward the front, y up the spine
    std::vector<V> cape = {f(6, 4),
                           f(-14, 2),
                           f(-34 - w * 6, -40),
                           f(-44 - w * 10, -86),
                           f(-28 - w * 6, -80),
                           f(-22 - w * 4, -92),
                           f(-6, -78),
                           f(4, -40)};
    blobPath(c.cr, cape);
    shadeFill(c, hex(0x5a0e14), f(0, 0), f(-30, -80), 2.4);
}

void bossTorso(Ctx& c, const Look& l, const Skel& s, const Pose&) {
    const Body& b2 = l.body;
    drawTorsoBase(c, l, s, hex(0x2e2830));
    Frame2 f = frameAt(s.pelvis, perp(s.torsoDir) * -1);
    // breastplate
    std::vector<V> plate = {f(-b2.chestW / 2 + 3, 8),
                            f(b2.chestW / 2 - 1, 8),
                            f(b2.chestW / 2 + 1, b2.torso * 0.7),
                            f(b2.shoulderW / 2 - 4, b2.torso),
                            f(-b2.shoulderW / 2 + 4, b2.torso),
                            f(-b2.chestW / 2 + 1, b2.torso * 0.7)};
    blobPath(c.cr, plate);
    V L = c.light();
    shadeFill(c, l.shirt, s.pelvis + s.torsoDir * 28 + L * 26, s.pelvis + s.torsoDir * 28 - L * 26);
    // skull emblem
    V e = f(4, b2.torso * 0.55);
    cairo_new_path(c.cr);
    cairo_arc(c.cr, e.x, e.y, 6, 0, 2 * kPi);
    fillStroke(c.cr, hex(0xe8e0d0), kInk, 1.4);
    for (int i = -1; i <= 1; i += 2) {
        V ey = e + f.ax * (i * 2.2) + f.ay * 0.8;
        cairo_new_path(c.cr);
        cairo_arc(c.cr, ey.x, ey.y, 1.5, 0, 2 * kPi);
        setColor(c.cr, kInk);
        cairo_fill(c.cr);
    }
    drawBelt(c, l, s, hex(0x1a1418), 2, 8);
    // armoured skirt plates
    for (int i = 0; i < 3; ++i) {
        double x0 = -b2.hipW / 2 + i * b2.hipW / 3;
        polyPath(c.cr, {f(x0, 3), f(x0 + b2.hipW / 3 + 2, 3), f(x0 + b2.hipW / 3 + 3, -14),
                        f(x0 - 1, -14)});
        shadeFill(c, hex(0x5a5460), f(0, 3), f(0, -14), 1.8);
    }
}

void bossHead(Ctx& c, const Look& l, const Skel& s, const Pose& p) {
    double r = l.body.headR, t = headTilt(p);
    Frame2 f = frameAt(s.headC, dirA(90 + t));
    limb(c, s.neck - s.torsoDir * 3, s.headC, 16, 14, hex(0x2e2830));
    // horned helmet covering the head
    for (int side = 0; side < 2; ++side) {
        double o = side == 0 ? -0.55 : 0.45;
        V base = f(o * r, 0.7 * r);
        std::vector<V> horn = {base + f.ax * -5, base + f.ax * 5,
                               f(o * r + (side ? 0.85 : -0.95) * r, 1.1 * r),
                               f(o * r + (side ? 0.75 : -0.8) * r, 1.38 * r)};
        blobPath(c.cr, horn);
        shadeFill(c, hex(0xe8dcc0), f(0, 1.5 * r), f(0, 0.7 * r), 2);
    }
    std::vector<V> helm = {f(-1.0 * r, -0.3 * r),  f(-1.0 * r, 0.5 * r), f(-0.4 * r, 1.02 * r),
                           f(0.4 * r, 1.02 * r),   f(1.02 * r, 0.5 * r), f(1.08 * r, -0.2 * r),
                           f(0.95 * r, -0.85 * r), f(0.2 * r, -1.0 * r), f(-0.75 * r, -0.85 * r)};
    blobPath(c.cr, helm);
    V L = c.light();
    shadeFill(c, hex(0x4a4450), s.headC + L * r, s.headC - L * r);
    // visor slit with glowing eyes
    polyPath(c.cr, {f(0.05 * r, 0.2 * r), f(1.04 * r, 0.18 * r), f(1.04 * r, -0.1 * r),
                    f(0.1 * r, -0.05 * r)});
    setColor(c.cr, hex(0x120a0e));
    cairo_fill(c.cr);
    for (double ex : {0.4, 0.82}) {
        V e = f(ex * r, 0.07 * r);
        glowBall(c, e, 7, hex(0xff5020), hex(0xff1000), p.e1 > 0.5 ? 0.2 : 1.0);
    }
    // nose guard and rivets
    polyPath(c.cr, {f(0.62 * r, 0.25 * r), f(0.72 * r, 0.25 * r), f(0.7 * r, -0.6 * r),
                    f(0.6 * r, -0.55 * r)});
    shadeFill(c, hex(0x6a6470), f(0, 0.2 * r), f(0, -0.6 * r), 1.4);
    // jaw / beard spikes under the helmet
    std::vector<V> jaw = {f(0.1 * r, -0.75 * r), f(0.95 * r, -0.7 * r), f(0.7 * r, -1.3 * r),
                          f(0.45 * r, -1.05 * r), f(0.25 * r, -1.35 * r)};
    blobPath(c.cr, jaw);
    shadeFill(c, hex(0x2a1a1a), f(0, -0.7 * r), f(0, -1.3 * r), 1.6);
}

void bossFront(Ctx& c, const Look&, const Skel& s, const Pose&) {
    // spiked shoulder pauldron over the front arm
    V sh = s.shoulder[1] + V{0, 1};
    std::vector<V> pad = {sh + V{-14, -6}, sh + V{-10, 10}, sh + V{4, 14},
                          sh + V{16, 6},   sh + V{14, -8},  sh + V{0, -12}};
    blobPath(c.cr, pad);
    shadeFill(c, hex(0x7a1820), sh + V{-6, 12}, sh + V{8, -10}, 2.2);
    for (int i = 0; i < 3; ++i) {
        V b0 = sh + V{-8.0 + i * 8, 10.0 + (i == 1 ? 2 : 0)};
        polyPath(c.cr, {b0 + V{-3, 0}, b0 + V{3, 0}, b0 + V{0, 9}});
        fillStroke(c.cr, hex(0xd8dde6), kInk, 1.2);
    }
}

void bossWeapon(Ctx& c, const Look&, const Skel& s, const Pose&) {
    drawAxe(c, s.wrist[1], s.weaponDir);
}

// A look as data: the changes to the standard body, the colours, the parts it draws.
struct LookDef {
    std::vector<std::pair<double Body::*, double>> body;
    Color skin, sleeve, forearm, hand, thigh, shin, shoe, shirt;
    PartFn back, torso, head, weapon, front, overLegs, handFront;
};

const LookDef kSwordsmanLook = {
    // hand: leather gloves
    {},
    hex(0xf4c7a1),
    hex(0x2c67c9),
    hex(0xf4c7a1),
    hex(0x6b3d1f),
    hex(0x2b2f4a),
    hex(0x2b2f4a),
    hex(0x5b3420),
    hex(0x2c67c9),
    swordsmanBack,
    swordsmanTorso,
    swordsmanHead,
    swordsmanWeapon,
    nullptr,
    nullptr,
    nullptr};

const LookDef kMageLook = {{{&Body::thigh, 22}, {&Body::shin, 22}, {&Body::torso, 38}},
                           hex(0xf6d2b0),
                           hex(0x6a3fb5),
                           hex(0x6a3fb5),
                           hex(0xf6d2b0),
                           hex(0x4b2d86),
                           hex(0x4b2d86),
                           hex(0x3a2a55),
                           hex(0x6a3fb5),
                           nullptr,
                           mageTorso,
                           mageHead,
                           mageWeapon,
                           nullptr,
                           mageOverLegs,
                           nullptr};

const LookDef kBanditKnifeLook = {  // enemy-3
    {{&Body::thigh, 22},
     {&Body::shin, 22},
     {&Body::torso, 35},
     {&Body::headR, 18},
     {&Body::hipW, 24},
     {&Body::chestW, 29},
     {&Body::shoulderW, 28}},
    hex(0xd9a27a),
    hex(0xe9e2d0),
    hex(0xd9a27a),
    hex(0xd9a27a),
    hex(0x5a5a66),
    hex(0x5a5a66),
    hex(0x2a2020),
    hex(0xe9e2d0),
    nullptr,
    banditKnifeTorso,
    banditKnifeHead,
    banditKnifeWeapon,
    nullptr,
    nullptr,
    nullptr};

const LookDef kBanditBruteLook = {  // enemy-4
    {{&Body::thigh, 22},
     {&Body::shin, 20},
     {&Body::torso, 40},
     {&Body::headR, 19},
     {&Body::hipW, 34},
     {&Body::chestW, 44},
     {&Body::shoulderW, 40},
     {&Body::armW, 14},
     {&Body::forearmW, 13},
     {&Body::legW, 17},
     {&Body::shinW, 15},
     {&Body::handR, 8},
     {&Body::upperArm, 20},
     {&Body::forearm, 19}},
    hex(0xc98a62),
    hex(0xc98a62),
    hex(0xc98a62),
    hex(0xc98a62),
    hex(0x3a4a6a),
    hex(0x3a4a6a),
    hex(0x3a2418),
    hex(0xe07a2a),
    nullptr,
    banditBruteTorso,
    banditBruteHead,
    banditBruteWeapon,
    nullptr,
    nullptr,
    nullptr};

const LookDef kBanditPunkLook = {  // enemy-5
    // thigh: red tartan trousers
    {{&Body::thigh, 25},
     {&Body::shin, 24},
     {&Body::torso, 36},
     {&Body::headR, 17},
     {&Body::hipW, 22},
     {&Body::chestW, 28},
     {&Body::shoulderW, 30},
     {&Body::armW, 10},
     {&Body::forearmW, 9}},
    hex(0xf0c8a8),
    hex(0x262630),
    hex(0x262630),
    hex(0xf0c8a8),
    hex(0x7a2a3a),
    hex(0x7a2a3a),
    hex(0x18181e),
    hex(0x262630),
    nullptr,
    banditPunkTorso,
    banditPunkHead,
    nullptr,
    nullptr,
    nullptr,
    banditPunkHandFront};

const LookDef kBossLook = {  // enemy-1
    {{&Body::thigh, 25},
     {&Body::shin, 22},
     {&Body::ankle, 7},
     {&Body::torso, 44},
     {&Body::headR, 20},
     {&Body::neck, 2},
     {&Body::hipW, 40},
     {&Body::chestW, 60},
     {&Body::shoulderW, 58},
     {&Body::upperArm, 24},
     {&Body::forearm, 23},
     {&Body::armW, 19},
     {&Body::forearmW, 17},
     {&Body::legW, 21},
     {&Body::shinW, 19},
     {&Body::handR, 9.5},
     {&Body::footL, 23},
     {&Body::footH, 11}},
    hex(0x9a8a8a),
    hex(0x3a3440),
    hex(0x5a5460),
    hex(0x2e2830),
    hex(0x2e2830),
    hex(0x6a6470),
    hex(0x2a242c),
    hex(0x7a1820),
    bossBack,
    bossTorso,
    bossHead,
    bossWeapon,
    bossFront,
    nullptr,
    nullptr};

Look lookFrom(const LookDef& d) {
    Look lk;
    for (const auto& [field, value] : d.body) lk.body.*field = value;
    lk.skin = d.skin;
    lk.sleeve = d.sleeve;
    lk.forearm = d.forearm;
    lk.hand = d.hand;
    lk.thigh = d.thigh;
    lk.shin = d.shin;
    lk.shoe = d.shoe;
    lk.shirt = d.shirt;
    lk.back = d.back;
    lk.torso = d.torso;
    lk.head = d.head;
    lk.weapon = d.weapon;
    lk.front = d.front;
    lk.overLegs = d.overLegs;
    lk.handFront = d.handFront;
    return lk;
}

// ------------------------------------------------------------------ effects
// Drawn behind (fxBack) or in front of (fxFront) the figure, at the animation's time t.

using FxFn = void (*)(Ctx&, const Skel&, double t);

// The sparkles are 2.1 radians apart, about a third of a circle. One run of t from 0 to 1 is one
// full turn, so the loop closes without a jump.
void fxOrbSparkles(Ctx& c, const Skel& s, double t) {
    // tiny sparkles circling the orb
    V orb = s.wrist[1] + s.weaponDir * 44;
    for (int i = 0; i < 3; ++i) {
        double an = t * 2 * kPi + i * 2.1;
        V p = orb + V{std::cos(an) * 15, std::sin(an) * 9};
        sparkBurst(c, p, 3.5, hex(0x9ef3ff), 0.9, an);
    }
}

void fxRunDust(Ctx& c, const Skel& s, double t) {
    // The seed comes from t * 8, and the run has eight frames, so the seeds are 11 to 18: the dust
    // differs from frame to frame but is the same each time the frames are drawn.
    dustPuff(c, V{s.pelvis.x - 30, 2}, 6 + 3 * std::sin(t * 2 * kPi), 0.6, uint64_t(t * 8) + 11);
}

// The hit has four frames, at t = 0, 0.33, 0.67 and 1. The burst shows in the first three, with
// radius 20, 13.3 and 6.7.
void fxHeroHit(Ctx& c, const Skel& s, double t) {
    if (t < 0.7) sparkBurst(c, s.neck + V{14, -6}, 20 * (1 - t), hex(0xff5040), 1 - t, t);
}

// Drawn behind the body once it is nearly down, in the last three of the seven frames. The cloud
// grows while its strength falls from about 0.43 to 0.16. It is set back from the pelvis because
// the hero falls backward.
void fxHeroFallDust(Ctx& c, const Skel& s, double t) {
    if (t > 0.6) dustPuff(c, V{s.pelvis.x - 30, 2}, 14 * (t - 0.4), 0.8 * (1.2 - t), 77);
}

void fxSwordParry(Ctx& c, const Skel& s, double t) {
    // A point about halfway along the blade, not its end: the blow is caught on the sword's flat
    // middle.
    V tip = s.wrist[1] + s.weaponDir * 32;
    sparkBurst(c, tip + V{6, 0}, 22 * (1 - t * 0.7), hex(0xffe060), 1 - t * 0.8, t * 2);
}

void fxArcaneBarrier(Ctx& c, const Skel& s, double t) {
    // hexagonal arcane barrier in front of the mage
    V ctr = s.pelvis + V{48, 30};
    // Full strength until 0.7, then a straight fade to nothing at 1. With the block's four frames
    // that means three with the barrier and a last one without it.
    double alpha = t < 0.7 ? 0.85 : 0.85 * (1 - (t - 0.7) / 0.3);
    cairo_t* cr = c.cr;
    cairo_save(cr);
    cairo_translate(cr, ctr.x, ctr.y);
    // Squeezes the hexagon to 45% of its width so that it looks like a shield seen nearly edge on.
    // The restore comes before the stroke, so the outline keeps an even thickness.
    cairo_scale(cr, 0.45, 1.0);
    cairo_new_path(cr);
    for (int i = 0; i < 6; ++i) {
        double an = kPi / 6 + i * kPi / 3;
        double x = std::cos(an) * 62, y = std::sin(an) * 62;
        i == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    cairo_restore(cr);
    cairo_pattern_t* pt = cairo_pattern_create_radial(ctr.x, ctr.y, 4, ctr.x, ctr.y, 60);
    addStop(pt, 0, withAlpha(hex(0x9ef3ff), alpha * 0.15));
    addStop(pt, 1, withAlpha(hex(0x6ab8ff), alpha * 0.6));
    cairo_set_source(cr, pt);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(pt);
    cairo_set_source_rgba(cr, 0.8, 0.97, 1, alpha);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    sparkBurst(c, ctr + V{6, 10}, 12 * (1 - t), hex(0xffffff), alpha, t);
}

void fxLungeSlash(Ctx& c, const Skel& s, double t) {
    if (t > 0.3 && t < 0.8) {
        double u = (t - 0.3) / 0.5;
        V ctr = s.shoulder[1];
        slashArc(c, ctr - V{0, 8}, 64, 30, 30 + 118 * std::min(1.0, u * 1.6), 30, hex(0x9fd8ff),
                 1 - u * 0.5);
        speedLines(c, s.pelvis + V{-10, 20}, 70, 6, 30, 0.6 * (1 - u), 31);
    }
}

void fxDashThrust(Ctx& c, const Skel& s, double t) {
    if (t > 0.22 && t < 0.55) {
        double u = (t - 0.22) / 0.33;
        speedLines(c, s.pelvis + V{0, 40}, 110, 9, 30, 0.85 * (1 - u * 0.5), 41);
        V tip = s.wrist[1] + s.weaponDir * 64;
        sparkBurst(c, tip, 16 + 10 * u, hex(0x9fd8ff), 0.9, u);
    }
    if (t > 0.5 && t < 0.8) {
        double u = (t - 0.5) / 0.3;
        slashArc(c, s.shoulder[1] - V{0, 6}, 62, 95, 95 - 140 * u, 20, hex(0xc8e8ff),
                 0.9 * (1 - u * 0.5));
    }
}

void fxOverheadCleave(Ctx& c, const Skel& s, double t) {
    if (t > 0.5 && t < 0.8) {
        double u = (t - 0.5) / 0.3;
        slashArc(c, s.shoulder[1] - V{0, 4}, 58, 150, 150 - 110 * std::min(1.0, 0.4 + u * 1.5), 26,
                 hex(0xffd27a), 1 - u * 0.5);
    }
    if (t > 0.48 && t < 0.9) {
        double u = (t - 0.48) / 0.42;
        V hit = s.wrist[1] + s.weaponDir * 60;
        dustPuff(c, V{hit.x, 2}, 10 + 14 * u, 0.9 * (1 - u), 91);
        sparkBurst(c, V{hit.x, 6}, 24 * (1 - u * 0.6), hex(0xffc040), 1 - u, u);
    }
}

// Charges at the orb until 0.42, the time of the release key in the mage's table, and then flies.
// If that key moves, this threshold has to move with it.
void fxFireBolt(Ctx& c, const Skel& s, double t) {
    if (t > 0.1 && t < 0.42) {
        V orb = s.wrist[1] + s.weaponDir * 44;
        glowBall(c, orb, 10 + 24 * (t - 0.1), hex(0xffd040), hex(0xff5010), 0.9);
    }
    if (t >= 0.42) {
        double u = (t - 0.42) / 0.58;
        // The flight path is fixed in figure space. It must not depend on the skeleton, since the
        // mage goes back to the stance meanwhile and would drag the bolt along. It ends at {280,
        // 66}.
        V start = {112, 96};
        V pos = start + V{168 * u, -30 * u};
        // The tail is drawn from the far end inward, with radius growing from 7 to 14.2, so the
        // brighter balls and finally the head lie on top.
        for (int i = 5; i >= 1; --i) {
            V tp = pos - V{i * 14.0, -std::sin(i + u * 8) * 3};
            glowBall(c, tp, 16 - i * 1.8, hex(0xffb030), hex(0xff3010), 0.75 - i * 0.1);
        }
        glowBall(c, pos, 24, hex(0xffe070), hex(0xff4010), 1.0);
        cairo_new_path(c.cr);
        cairo_arc(c.cr, pos.x + 3, pos.y, 8, 0, 2 * kPi);
        cairo_set_source_rgba(c.cr, 1, 1, 0.85, 1);
        cairo_fill(c.cr);
    }
}

void fxLightningBeam(Ctx& c, const Skel& s, double t) {
    V orb = s.wrist[1] + s.weaponDir * 44;
    if (t < 0.45) {
        for (int i = 0; i < 4; ++i)
            sparkBurst(c, orb + dirA(i * 90 + t * 400) * 12, 5, hex(0xfff6a0), 0.9, t * 3);
        glowBall(c, orb, 10 + 10 * t, hex(0xfff6a0), hex(0x80a0ff), 0.8);
    }
    if (t >= 0.45 && t < 0.95) {
        double u = (t - 0.45) / 0.5;
        V end = {290, orb.y - 6};
        cairo_t* cr = c.cr;
        for (int pass = 0; pass < 2; ++pass) {
            cairo_new_path(cr);
            cairo_move_to(cr, orb.x, orb.y);
            int seg = 10;
            Rng r2(uint64_t(u * 5) * 13 + 5);
            for (int i = 1; i <= seg; ++i) {
                V q = lerpV(orb, end, double(i) / seg);
                if (i < seg) q.y += r2.range(-12, 12);
                cairo_line_to(cr, q.x, q.y);
            }
            if (pass == 0) {
                cairo_set_source_rgba(cr, 0.5, 0.6, 1, 0.6 * (1 - u * 0.5));
                cairo_set_line_width(cr, 11);
            } else {
                cairo_set_source_rgba(cr, 1, 1, 0.9, 1 - u * 0.4);
                cairo_set_line_width(cr, 3.5);
            }
            cairo_stroke(cr);
        }
        glowBall(c, orb, 22, hex(0xffffc0), hex(0x8090ff), 0.9);
        glowBall(c, end, 26, hex(0xffffc0), hex(0x8090ff), 0.9 * (1 - u * 0.5));
    }
}

void fxArcaneOrb(Ctx& c, const Skel& s, double t) {
    if (t < 0.5) {
        V orb = s.wrist[1] + s.weaponDir * 44 + V{0, 8};
        double r = 8 + 12 * (t / 0.5);
        glowBall(c, orb, r * 1.5, hex(0xe0a0ff), hex(0x8030ff), 0.9);
        for (int i = 0; i < 5; ++i) {
            V q = orb + dirA(i * 72 + t * 300) * (r * 1.6);
            sparkBurst(c, q, 4, hex(0xf0c8ff), 0.8, t);
        }
    } else {
        double u = (t - 0.5) / 0.5;
        V pos = {112 + 172 * u, 118 - 56 * u};
        for (int i = 4; i >= 1; --i)
            glowBall(c, pos - V{i * 16.0, -i * 3.0 * (1 - u)}, 22 - i * 3, hex(0xe0a0ff),
                     hex(0x8030ff), 0.6 - i * 0.1);
        glowBall(c, pos, 30, hex(0xf6e0ff), hex(0x9a40ff), 1.0);
        sparkBurst(c, pos, 16, hex(0xffffff), 0.9, u * 4);
    }
}

void fxDarkAura(Ctx& c, const Skel& s, double t) {
    // dark aura
    cairo_save(c.cr);
    cairo_translate(c.cr, s.pelvis.x, s.pelvis.y + 26);
    cairo_scale(c.cr, 1.0, 0.7);
    // The radius swings between 79 and 89 once per loop. As a full sine period it has the same
    // value at t = 0 and 1, so the last frame leads back into the first.
    glowBall(c, V{0, 0}, 84 + 5 * std::sin(t * 2 * kPi), hex(0xa01020), hex(0x400010), 0.3);
    cairo_restore(c.cr);
}

void fxEnemyHit(Ctx& c, const Skel& s, double t) {
    if (t < 0.9)
        sparkBurst(c, s.neck + V{16, -10}, 22 * (1 - t * 0.7), hex(0xfff0a0), 1 - t * 0.8, t);
}

// With four frames this shows at t = 0.67 and 1. The fade is chosen so that some dust, at strength
// 0.24, is still there in the final frame.
void fxEnemyFallDust(Ctx& c, const Skel& s, double t) {
    if (t > 0.5) dustPuff(c, V{s.pelvis.x - 30, 2}, 16 * t, 0.8 * (1.3 - t), 55);
}

void fxKnifeStab(Ctx& c, const Skel& s, double t) {
    if (t > 0.35 && t < 0.8) speedLines(c, s.pelvis + V{-10, 40}, 60, 6, 22, 0.7, 17);
    if (t > 0.45 && t < 0.8)
        sparkBurst(c, s.wrist[1] + s.weaponDir * 30, 14, hex(0xe0f0ff), 0.9, t * 3);
}

void fxKnifeSpin(Ctx& c, const Skel& s, double t) {
    if (t > 0.35 && t < 0.8) {
        double u = (t - 0.35) / 0.45;
        slashArc(c, s.shoulder[1], 44, 170, 170 - 140 * std::min(1.0, u * 1.6), 16, hex(0xffa0a0),
                 1 - u * 0.6);
    }
}

void fxClubSwing(Ctx& c, const Skel& s, double t) {
    if (t > 0.35 && t < 0.85) {
        double u = (t - 0.35) / 0.5;
        slashArc(c, s.shoulder[1], 60, 20, 20 + 140 * std::min(1.0, u * 1.5), 20, hex(0xffd080),
                 1 - u * 0.6);
    }
}

// Begins just before the impact key at 0.5 and fades to nothing at 1. The height is fixed near the
// ground, and only the x comes from the club's end, 48 units along it.
void fxGroundSmash(Ctx& c, const Skel& s, double t) {
    if (t > 0.45) {
        double u = (t - 0.45) / 0.55;
        V hit = s.wrist[1] + s.weaponDir * 48;
        dustPuff(c, V{hit.x, 2}, 10 + 16 * u, 0.9 * (1 - u), 23);
        sparkBurst(c, V{hit.x, 8}, 26 * (1 - u * 0.5), hex(0xffc060), 1 - u, u);
    }
}

void fxPunch(Ctx& c, const Skel& s, double t) {
    if (t > 0.42 && t < 0.85) {
        double u = (t - 0.42) / 0.43;
        sparkBurst(c, s.wrist[1] + norm(s.wrist[1] - s.elbow[1]) * 10, 18 * (1 - u * 0.5),
                   hex(0xfff0a0), 1 - u, u);
        speedLines(c, s.pelvis + V{-10, 44}, 50, 5, 10, 0.7 * (1 - u), 7);
    }
}

void fxFlyingKick(Ctx& c, const Skel& s, double t) {
    if (t > 0.42 && t < 0.85) {
        double u = (t - 0.42) / 0.43;
        sparkBurst(c, s.ankle[1] + V{14, 0}, 20 * (1 - u * 0.5), hex(0xfff0a0), 1 - u, u);
    }
}

void fxAxeSweep(Ctx& c, const Skel& s, double t) {
    if (t > 0.35 && t < 0.85) {
        double u = (t - 0.35) / 0.5;
        slashArc(c, s.shoulder[1] - V{0, 10}, 70, 20, 20 + 118 * std::min(1.0, u * 1.5), 28,
                 hex(0xff5040), 1 - u * 0.5);
    }
}

// Three flames run forward from where the axe strikes, the later ones faster, smaller and redder.
void fxShockWave(Ctx& c, const Skel& s, double t) {
    if (t > 0.45) {
        double u = (t - 0.45) / 0.55;
        V hit = s.wrist[1] + s.weaponDir * 56;
        for (int i = 0; i < 3; ++i) {
            // The cap keeps the flames inside the boss's frame. Its pelvis stands at 185 and it
            // faces left, so figure x = 185 is the left border; the first flame stops at 168 with
            // a half-width of 8 and stays 9 pixels clear. The other two stop 14 and 28 earlier, so
            // they do not pile up.
            double x = std::min(hit.x + 20 + u * (30 + i * 22), 168.0 - i * 14);
            polyPath(c.cr, {{x - 8, 0}, {x, 18 + 14 * (1 - u) - i * 3}, {x + 8, 0}});
            cairo_set_source_rgba(c.cr, 1, 0.45 - i * 0.1, 0.2, 0.9 * (1 - u));
            cairo_fill(c.cr);
        }
        dustPuff(c, V{hit.x, 2}, 14 + 20 * u, 0.9 * (1 - u), 88);
        sparkBurst(c, V{hit.x, 10}, 30 * (1 - u * 0.5), hex(0xff7040), 1 - u, u);
    }
}

// ------------------------------------------------------------------ animation tables
// An animation is data: either key poses at times from 0 to 1, each a change of the
// stance or of an earlier key, or a cycle of poses driven by waves of one phase. The
// interpreter below turns it into key frames; sample() blends between them.

// One field of a pose: set to a value, capped at a value, or set to the fighter's lying
// thickness plus a value (a body on the ground).
enum class SetOp { To, AtMost, Lying };
// op is last and has a default, so that most table entries can be just a field and a value.
struct Set {
    double Pose::*field;
    double value;
    SetOp op = SetOp::To;
};

constexpr int kStance = -1;  // a key built on the fighter's stance rather than on an earlier key
// The list holds changes to the pose named by from. An index must refer to a key that comes before
// this one; build() looks it up with at(), which throws otherwise. A key made from an airborne key
// is airborne too, as its copied pose has ground off.
struct KeyDef {
    double t;
    int from;  // kStance or the index of an earlier key of the same animation
    std::vector<Set> set;
    bool airborne = false;  // off the ground: the feet are not pinned to it
};

// The shapes of one cycle's phase (0 to 2 pi) that a motion follows.
enum class Wave { Breath, Sin, Sin2, SinUp, SinDown, CosUp, CosDown, AbsSin };
struct Term {
    double amp;
    Wave wave;
};
// field = offset + sum of amp * wave (Set), or field += sum of amp * wave (Add).
enum class MotionOp { Set, Add };
// Set replaces the stance's value, so the motion looks the same for any fighter; Add moves around
// whatever the stance has. An empty list of terms with Set simply holds the offset, as for the
// lean in the run.
struct Motion {
    double Pose::*field;
    MotionOp op;
    double offset;
    std::vector<Term> terms;
};

// build() treats this as a loop when cycleSteps is above 0 and ignores the keys in that case. In
// the loops below cycleSteps equals frames, so each frame falls exactly on a key.
struct AnimDef {
    const char* word;  // the frame name's middle part: mainchar-kiem-<word>3.png
    int frames;
    std::vector<KeyDef> keys;  // a one-shot animation, or
    int cycleSteps = 0;        // a loop of cycleSteps + 1 keys following the motions
    std::vector<Motion> motions;
    FxFn fxBack = nullptr, fxFront = nullptr;
};

// Keeps the order, which matters because move() runs through the list one by one: an Add in b
// works on top of what a has set, and a Set in b replaces it. The tables are built in the order
// they are written, so a list must be defined above the table that joins it.
std::vector<Motion> operator+(std::vector<Motion> a, const std::vector<Motion>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Hero stances and cycles -------------------------------------------------------

const std::vector<Set> kKiemGuard = {{&Pose::hipF, 20},  {&Pose::kneeF, 24}, {&Pose::hipB, -18},
                                     {&Pose::kneeB, 14}, {&Pose::footB, -6}, {&Pose::shF, 40},
                                     {&Pose::elF, 52},   {&Pose::wpn, 46},   {&Pose::shB, -12},
                                     {&Pose::elB, 70},   {&Pose::lean, 6}};
const std::vector<Set> kPhepStance = {
    {&Pose::hipF, 12}, {&Pose::kneeF, 12}, {&Pose::hipB, -10}, {&Pose::kneeB, 8}, {&Pose::shF, 22},
    {&Pose::elF, 40},  {&Pose::wpn, 106},  {&Pose::shB, -8},   {&Pose::elB, 60},  {&Pose::lean, 3}};

const std::vector<Motion> kHeroBreath = {{&Pose::y, MotionOp::Set, 0, {{-2.2, Wave::Breath}}},
                                         {&Pose::kneeF, MotionOp::Add, 0, {{5, Wave::Breath}}},
                                         {&Pose::kneeB, MotionOp::Add, 0, {{4, Wave::Breath}}},
                                         {&Pose::hipF, MotionOp::Add, 0, {{1.5, Wave::Breath}}},
                                         {&Pose::hipB, MotionOp::Add, 0, {{-1, Wave::Breath}}},
                                         {&Pose::shF, MotionOp::Add, 0, {{3, Wave::Breath}}},
                                         {&Pose::shB, MotionOp::Add, 0, {{-3, Wave::Breath}}},
                                         {&Pose::elB, MotionOp::Add, 0, {{4, Wave::Breath}}},
                                         {&Pose::head, MotionOp::Set, 0, {{2, Wave::Breath}}},
                                         {&Pose::e0, MotionOp::Set, 0, {{1, Wave::Sin}}}};

const std::vector<Motion> kRunLegs = {
    {&Pose::lean, MotionOp::Set, 20, {}},
    {&Pose::hipF, MotionOp::Set, 14, {{40, Wave::Sin}}},
    {&Pose::kneeF, MotionOp::Set, 16, {{62, Wave::CosDown}, {10, Wave::SinUp}}},
    {&Pose::hipB, MotionOp::Set, 14, {{-40, Wave::Sin}}},
    {&Pose::kneeB, MotionOp::Set, 16, {{62, Wave::CosUp}, {10, Wave::SinDown}}},
    {&Pose::footF, MotionOp::Set, 0, {{-10, Wave::Sin}}},
    {&Pose::footB, MotionOp::Set, 0, {{10, Wave::Sin}}},
    {&Pose::y, MotionOp::Set, 0, {{3, Wave::AbsSin}}}};
const std::vector<Motion> kRunSwordArms = {{&Pose::shF, MotionOp::Set, 20, {{-25, Wave::Sin}}},
                                           {&Pose::elF, MotionOp::Set, 60, {}},
                                           {&Pose::wpn, MotionOp::Set, 60, {}},
                                           {&Pose::shB, MotionOp::Set, -5, {{35, Wave::Sin}}},
                                           {&Pose::elB, MotionOp::Set, 70, {}},
                                           {&Pose::e0, MotionOp::Set, 0, {{1, Wave::Sin2}}}};
const std::vector<Motion> kRunStaffArms = {{&Pose::shF, MotionOp::Set, 30, {{-18, Wave::Sin}}},
                                           {&Pose::elF, MotionOp::Set, 50, {}},
                                           {&Pose::wpn, MotionOp::Set, 80, {}},
                                           {&Pose::shB, MotionOp::Set, -10, {{30, Wave::Sin}}},
                                           {&Pose::elB, MotionOp::Set, 60, {}},
                                           {&Pose::e0, MotionOp::Set, 0, {{1, Wave::Sin2}}}};

// Hero animations shared by both looks -------------------------------------------

const AnimDef kHeroHit = {"hit",
                          4,
                          {{0,
                            kStance,
                            {{&Pose::x, -10},
                             {&Pose::lean, -16},
                             {&Pose::head, -20},
                             {&Pose::shF, 60},
                             {&Pose::elF, 30},
                             {&Pose::shB, 20},
                             {&Pose::elB, 40},
                             {&Pose::kneeF, 30},
                             {&Pose::flash, 1},
                             {&Pose::e1, 1},
                             {&Pose::e2, 1}}},
                           {0.35, 0, {{&Pose::x, -14}, {&Pose::lean, -12}, {&Pose::flash, 0.35}}},
                           {1, kStance, {{&Pose::x, -5}, {&Pose::lean, -3}}}},
                          0,
                          {},
                          nullptr,
                          fxHeroHit};

const AnimDef kHeroDie = {"die",
                          7,
                          {{0,
                            kStance,
                            {{&Pose::x, -2},
                             {&Pose::lean, -20},
                             {&Pose::head, -25},
                             {&Pose::flash, 1},
                             {&Pose::e1, 1},
                             {&Pose::e2, 1},
                             {&Pose::shF, 80},
                             {&Pose::shB, 40},
                             {&Pose::wpn, -60}}},
                           {0.2,
                            kStance,
                            {{&Pose::x, 4},
                             {&Pose::lean, -30},
                             {&Pose::head, -20},
                             {&Pose::kneeF, 50},
                             {&Pose::kneeB, 45},
                             {&Pose::hipF, 30},
                             {&Pose::hipB, 10},
                             {&Pose::shF, 100},
                             {&Pose::elF, 20},
                             {&Pose::shB, 60},
                             {&Pose::wpn, -70},
                             {&Pose::e1, 1},
                             {&Pose::flash, 0.3}}},
                           {0.45,
                            kStance,
                            {{&Pose::x, 16},
                             {&Pose::wpn, -60},
                             {&Pose::y, -28},
                             {&Pose::lean, -55},
                             {&Pose::head, -10},
                             {&Pose::hipF, 60},
                             {&Pose::kneeF, 70},
                             {&Pose::hipB, 50},
                             {&Pose::kneeB, 60},
                             {&Pose::shF, 110},
                             {&Pose::elF, 10},
                             {&Pose::shB, -40},
                             {&Pose::elB, 20},
                             {&Pose::e1, 1}},
                            true},
                           {0.75,
                            kStance,
                            {{&Pose::x, 30},
                             {&Pose::lift, 10},
                             {&Pose::lean, -84},
                             {&Pose::head, 0},
                             {&Pose::hipF, 82},
                             {&Pose::kneeF, 12},
                             {&Pose::hipB, 76},
                             {&Pose::kneeB, 20},
                             {&Pose::shF, 96},
                             {&Pose::elF, -4},
                             {&Pose::shB, -80},
                             {&Pose::elB, 6},
                             {&Pose::wpn, -6},
                             {&Pose::e1, 1},
                             {&Pose::footF, 60},
                             {&Pose::footB, 60}}},
                           {1, 3, {{&Pose::lift, 9}, {&Pose::lean, -88}}}},
                          0,
                          {},
                          fxHeroFallDust,
                          nullptr};

// The swordsman --------------------------------------------------------------------

const std::vector<AnimDef> kSwordsmanAnims = {
    {"idle", 5, {}, 5, kHeroBreath},
    {"run", 8, {}, 8, kRunLegs + kRunSwordArms, fxRunDust},
    {"attack",
     8,  // horizontal slash with a lunge
     {{0, kStance, {}},
      {0.14,
       kStance,
       {{&Pose::x, -8},
        {&Pose::lean, -6},
        {&Pose::shF, -40},
        {&Pose::elF, 50},
        {&Pose::wpn, 60},
        {&Pose::shB, 30},
        {&Pose::elB, 40},
        {&Pose::kneeF, 35},
        {&Pose::kneeB, 25}}},
      {0.36,
       kStance,
       {{&Pose::x, 70},
        {&Pose::lean, 22},
        {&Pose::hipF, 50},
        {&Pose::kneeF, 40},
        {&Pose::hipB, -40},
        {&Pose::kneeB, 10},
        {&Pose::shF, 60},
        {&Pose::elF, 20},
        {&Pose::wpn, 20},
        {&Pose::shB, -40},
        {&Pose::elB, 30},
        {&Pose::e0, 1},
        {&Pose::e2, 1}}},
      {0.5,
       2,
       {{&Pose::x, 120}, {&Pose::shF, 120}, {&Pose::elF, 0}, {&Pose::wpn, 10}, {&Pose::lean, 26}}},
      {0.64,
       3,
       {{&Pose::x, 128},
        {&Pose::shF, 150},
        {&Pose::elF, -20},
        {&Pose::wpn, 5},
        {&Pose::lean, 20},
        {&Pose::e2, 0}}},
      {0.86, kStance, {{&Pose::x, 40}}},
      {1, kStance, {{&Pose::x, 10}}}},
     0,
     {},
     nullptr,
     fxLungeSlash},
    {"attackii",
     9,  // dashing thrust with a spin afterwards
     {{0, kStance, {}},
      {0.15,
       kStance,
       {{&Pose::x, -12},
        {&Pose::lean, 18},
        {&Pose::kneeF, 55},
        {&Pose::kneeB, 50},
        {&Pose::hipF, 40},
        {&Pose::hipB, -10},
        {&Pose::shF, 0},
        {&Pose::elF, 80},
        {&Pose::wpn, 10},
        {&Pose::shB, -30},
        {&Pose::elB, 40}}},
      {0.32,
       kStance,
       {{&Pose::x, 150},
        {&Pose::lean, 28},
        {&Pose::hipF, 60},
        {&Pose::kneeF, 30},
        {&Pose::hipB, -50},
        {&Pose::kneeB, 5},
        {&Pose::shF, 92},
        {&Pose::elF, 0},
        {&Pose::wpn, 0},
        {&Pose::shB, -60},
        {&Pose::elB, 20},
        {&Pose::e0, 1},
        {&Pose::e2, 1}}},
      {0.48, 2, {{&Pose::x, 165}, {&Pose::lean, 24}}},
      {0.64,
       kStance,
       {{&Pose::x, 125},
        {&Pose::lean, 10},
        {&Pose::shF, -30},
        {&Pose::elF, 50},
        {&Pose::wpn, 10},
        {&Pose::shB, 60},
        {&Pose::elB, 20},
        {&Pose::e0, -1}}},
      {0.82, kStance, {{&Pose::x, 50}}},
      {1, kStance, {{&Pose::x, 6}}}},
     0,
     {},
     nullptr,
     fxDashThrust},
    {"attackiii",
     8,  // jumping overhead cleave
     {{0, kStance, {}},
      {1 / 7.0,
       kStance,
       {{&Pose::x, 10},
        {&Pose::lean, -10},
        {&Pose::kneeF, 50},
        {&Pose::kneeB, 45},
        {&Pose::hipF, 35},
        {&Pose::hipB, -5},
        {&Pose::shF, 130},
        {&Pose::elF, 10},
        {&Pose::wpn, 95},
        {&Pose::shB, 110},
        {&Pose::elB, 30}}},
      {3 / 7.0,
       1,
       {{&Pose::y, -14},
        {&Pose::x, 60},
        {&Pose::lean, -6},
        {&Pose::kneeF, 80},
        {&Pose::kneeB, 70},
        {&Pose::hipF, 60},
        {&Pose::hipB, 20},
        {&Pose::shF, 138},
        {&Pose::elF, 30},
        {&Pose::wpn, 84},
        {&Pose::e0, 1}},
       true},
      {4 / 7.0,
       kStance,
       {{&Pose::x, 118},
        {&Pose::lean, 30},
        {&Pose::hipF, 55},
        {&Pose::kneeF, 70},
        {&Pose::hipB, -40},
        {&Pose::kneeB, 30},
        {&Pose::shF, 80},
        {&Pose::elF, 10},
        {&Pose::wpn, -10},
        {&Pose::shB, 60},
        {&Pose::elB, 30},
        {&Pose::e2, 1},
        {&Pose::y, -8}}},
      {5 / 7.0, 3, {{&Pose::x, 112}, {&Pose::lean, 20}, {&Pose::e2, 0}}},
      {6 / 7.0, kStance, {{&Pose::x, 50}}},
      {1, kStance, {{&Pose::x, 8}}}},
     0,
     {},
     nullptr,
     fxOverheadCleave},
    kHeroHit,
    {"block",
     4,
     {{0,
       kStance,
       {{&Pose::x, -4},
        {&Pose::lean, -4},
        {&Pose::shF, 70},
        {&Pose::elF, 20},
        {&Pose::wpn, 95},
        {&Pose::shB, 40},
        {&Pose::elB, 60},
        {&Pose::kneeF, 34}}},
      {0.4, 0, {{&Pose::x, -9}, {&Pose::lean, -8}}},
      {1, kStance, {{&Pose::x, -3}}}},
     0,
     {},
     nullptr,
     fxSwordParry},
    kHeroDie,
};

// The mage -------------------------------------------------------------------------

const std::vector<AnimDef> kMageAnims = {
    {"idle", 5, {}, 5, kHeroBreath, nullptr, fxOrbSparkles},
    {"run", 8, {}, 8, kRunLegs + kRunStaffArms, fxRunDust},
    {"attack",
     8,  // fire bolt
     {{0, kStance, {}},
      {0.22,
       kStance,
       {{&Pose::x, 6},
        {&Pose::lean, -6},
        {&Pose::shF, 100},
        {&Pose::elF, 10},
        {&Pose::wpn, 20},
        {&Pose::shB, 40},
        {&Pose::elB, 60},
        {&Pose::e0, 0.5}}},
      {0.42,
       kStance,
       {{&Pose::x, 22},
        {&Pose::lean, 14},
        {&Pose::hipF, 34},
        {&Pose::kneeF, 24},
        {&Pose::hipB, -26},
        {&Pose::shF, 92},
        {&Pose::elF, 0},
        {&Pose::wpn, 0},
        {&Pose::shB, -20},
        {&Pose::elB, 40},
        {&Pose::e2, 1}}},
      {0.78, 2, {{&Pose::x, 18}, {&Pose::e2, 0}}},
      {1, kStance, {{&Pose::x, 4}}}},
     0,
     {},
     nullptr,
     fxFireBolt},
    {"attackii",
     9,  // lightning beam
     {{0, kStance, {}},
      {0.25,
       kStance,
       {{&Pose::x, -4},
        {&Pose::lean, -8},
        {&Pose::shF, 110},
        {&Pose::elF, 20},
        {&Pose::wpn, 0},
        {&Pose::shB, 80},
        {&Pose::elB, 20},
        {&Pose::e0, 1}}},
      {0.45,
       kStance,
       {{&Pose::x, 26},
        {&Pose::lean, 18},
        {&Pose::hipF, 36},
        {&Pose::kneeF, 30},
        {&Pose::hipB, -28},
        {&Pose::shF, 100},
        {&Pose::elF, -5},
        {&Pose::wpn, -5},
        {&Pose::shB, -30},
        {&Pose::elB, 30},
        {&Pose::e2, 1}}},
      {0.8, 2, {{&Pose::x, 20}, {&Pose::e2, 0}}},
      {1, kStance, {{&Pose::x, 4}}}},
     0,
     {},
     nullptr,
     fxLightningBeam},
    {"attackiii",
     8,  // charged arcane orb hurled in an arc
     {{0, kStance, {}},
      {0.3,
       kStance,
       {{&Pose::x, -6},
        {&Pose::lean, -10},
        {&Pose::shF, 100},
        {&Pose::elF, 30},
        {&Pose::wpn, -10},
        {&Pose::shB, 80},
        {&Pose::elB, 30},
        {&Pose::kneeF, 28},
        {&Pose::e0, 1}}},
      {0.5,
       kStance,
       {{&Pose::x, 30},
        {&Pose::lean, 24},
        {&Pose::hipF, 40},
        {&Pose::kneeF, 30},
        {&Pose::hipB, -30},
        {&Pose::shF, 70},
        {&Pose::elF, 10},
        {&Pose::wpn, -10},
        {&Pose::shB, 40},
        {&Pose::elB, 30},
        {&Pose::e2, 1}}},
      {0.8, 2, {{&Pose::x, 24}, {&Pose::e2, 0}}},
      {1, kStance, {{&Pose::x, 4}}}},
     0,
     {},
     nullptr,
     fxArcaneOrb},
    kHeroHit,
    {"block",
     4,
     {{0,
       kStance,
       {{&Pose::x, -3}, {&Pose::shF, 80}, {&Pose::elF, 10}, {&Pose::wpn, 90}, {&Pose::lean, -4}}},
      {0.4, 0, {{&Pose::x, -8}}},
      {1, kStance, {{&Pose::x, -3}}}},
     0,
     {},
     nullptr,
     fxArcaneBarrier},
    kHeroDie,
};

// Enemy animations, designed facing right in local space (mirrored on screen) -----------

const std::vector<Motion> kEnemyBreath = {{&Pose::y, MotionOp::Set, 0, {{-2.5, Wave::Breath}}},
                                          {&Pose::kneeF, MotionOp::Add, 0, {{5, Wave::Breath}}},
                                          {&Pose::kneeB, MotionOp::Add, 0, {{4, Wave::Breath}}},
                                          {&Pose::shF, MotionOp::Add, 0, {{4, Wave::Sin}}},
                                          {&Pose::shB, MotionOp::Add, 0, {{-3, Wave::Breath}}},
                                          {&Pose::head, MotionOp::Set, 0, {{3, Wave::Breath}}},
                                          {&Pose::e0, MotionOp::Set, 0, {{1, Wave::Sin}}}};

const AnimDef kEnemyHit = {
    "hit",
    3,
    {{0,
      kStance,
      {{&Pose::x, -12},
       {&Pose::lean, -18},
       {&Pose::head, -24},
       {&Pose::shF, 70},
       {&Pose::elF, 20},
       {&Pose::shB, 40},
       {&Pose::flash, 1},
       {&Pose::e1, 1},
       {&Pose::e2, 1},
       {&Pose::wpn, 10, SetOp::AtMost}}},
     {0.5, 0, {{&Pose::x, -16}, {&Pose::flash, 0.4}}},
     {1, 0, {{&Pose::x, -14}, {&Pose::lean, -12}, {&Pose::flash, 0}, {&Pose::e1, 0}}}},
    0,
    {},
    nullptr,
    fxEnemyHit};

const AnimDef kEnemyDie = {"die",
                           4,
                           {{0,
                             kStance,
                             {{&Pose::x, -8},
                              {&Pose::lean, -25},
                              {&Pose::head, -25},
                              {&Pose::flash, 1},
                              {&Pose::e1, 1},
                              {&Pose::e2, 1},
                              {&Pose::shF, 100},
                              {&Pose::shB, 60},
                              {&Pose::wpn, -60}}},
                            {0.33,
                             kStance,
                             {{&Pose::x, 6},
                              {&Pose::y, -22},
                              {&Pose::lean, -55},
                              {&Pose::hipF, 60},
                              {&Pose::kneeF, 70},
                              {&Pose::hipB, 45},
                              {&Pose::kneeB, 60},
                              {&Pose::shF, 120},
                              {&Pose::elF, 10},
                              {&Pose::shB, -30},
                              {&Pose::wpn, -100},
                              {&Pose::e1, 1}},
                             true},
                            {0.66,
                             kStance,
                             {{&Pose::x, 36},
                              {&Pose::lift, 0, SetOp::Lying},
                              {&Pose::lean, -86},
                              {&Pose::hipF, 84},
                              {&Pose::kneeF, 10},
                              {&Pose::hipB, 78},
                              {&Pose::kneeB, 18},
                              {&Pose::shF, 96},
                              {&Pose::elF, -4},
                              {&Pose::shB, -80},
                              {&Pose::elB, 6},
                              {&Pose::wpn, -6},
                              {&Pose::e1, 1},
                              {&Pose::footF, 60},
                              {&Pose::footB, 60}}},
                            {1, 2, {{&Pose::lift, -1, SetOp::Lying}, {&Pose::lean, -89}}}},
                           0,
                           {},
                           fxEnemyFallDust,
                           nullptr};

const std::vector<AnimDef> kKnifeBanditAnims = {
    {"idle",
     9,
     {},
     9,
     kEnemyBreath +
         std::vector<Motion>{{&Pose::wpn, MotionOp::Set, 10, {{25, Wave::Sin}}}}},  // knife twirl
    {"attack",
     7,  // lunging stab
     {{0, kStance, {}},
      {0.25,
       kStance,
       {{&Pose::x, -10},
        {&Pose::lean, 4},
        {&Pose::shF, 10},
        {&Pose::elF, 60},
        {&Pose::wpn, 20},
        {&Pose::kneeF, 44}}},
      {0.5,
       kStance,
       {{&Pose::x, 46},
        {&Pose::lean, 30},
        {&Pose::hipF, 56},
        {&Pose::kneeF, 30},
        {&Pose::hipB, -46},
        {&Pose::kneeB, 6},
        {&Pose::shF, 95},
        {&Pose::elF, -5},
        {&Pose::wpn, 0},
        {&Pose::shB, -40},
        {&Pose::elB, 30},
        {&Pose::e2, 1}}},
      {0.7, 2, {{&Pose::x, 48}}},
      {1, kStance, {}}},
     0,
     {},
     nullptr,
     fxKnifeStab},
    {"attack2",
     7,  // spinning slash
     {{0, kStance, {}},
      {0.3,
       kStance,
       {{&Pose::x, 10},
        {&Pose::lean, -6},
        {&Pose::shF, 160},
        {&Pose::elF, 10},
        {&Pose::wpn, 30},
        {&Pose::shB, 100},
        {&Pose::elB, 40}}},
      {0.55,
       kStance,
       {{&Pose::x, 60},
        {&Pose::lean, 28},
        {&Pose::hipF, 50},
        {&Pose::kneeF, 50},
        {&Pose::shF, 40},
        {&Pose::elF, 10},
        {&Pose::wpn, -20},
        {&Pose::shB, -30},
        {&Pose::e2, 1}}},
      {0.75, 2, {{&Pose::x, 56}}},
      {1, kStance, {}}},
     0,
     {},
     nullptr,
     fxKnifeSpin},
    kEnemyHit,
    kEnemyDie,
};

const std::vector<AnimDef> kBruteAnims = {
    {"idle",
     9,
     {},
     9,
     kEnemyBreath + std::vector<Motion>{{&Pose::elF, MotionOp::Add, 0, {{6, Wave::Breath}}}}},
    {"attack",
     7,  // horizontal club swing
     {{0, kStance, {}},
      {0.28,
       kStance,
       {{&Pose::x, -8},
        {&Pose::lean, -8},
        {&Pose::shF, -30},
        {&Pose::elF, 90},
        {&Pose::wpn, 40},
        {&Pose::kneeF, 30}}},
      {0.5,
       kStance,
       {{&Pose::x, 50},
        {&Pose::lean, 24},
        {&Pose::hipF, 40},
        {&Pose::kneeF, 30},
        {&Pose::hipB, -36},
        {&Pose::shF, 100},
        {&Pose::elF, 0},
        {&Pose::wpn, 0},
        {&Pose::shB, -30},
        {&Pose::e2, 1}}},
      {0.7, 2, {{&Pose::x, 56}, {&Pose::shF, 150}, {&Pose::elF, -10}}},
      {1, kStance, {}}},
     0,
     {},
     nullptr,
     fxClubSwing},
    {"attack2",
     7,  // overhead ground smash
     {{0, kStance, {}},
      {0.3,
       kStance,
       {{&Pose::x, 0},
        {&Pose::lean, -12},
        {&Pose::shF, 140},
        {&Pose::elF, 40},
        {&Pose::wpn, 60},
        {&Pose::shB, 120},
        {&Pose::elB, 20},
        {&Pose::kneeF, 30}}},
      {0.5,
       kStance,
       {{&Pose::x, 18},
        {&Pose::lean, 34},
        {&Pose::hipF, 50},
        {&Pose::kneeF, 60},
        {&Pose::hipB, -30},
        {&Pose::kneeB, 30},
        {&Pose::shF, 60},
        {&Pose::elF, 10},
        {&Pose::wpn, 0},
        {&Pose::shB, 40},
        {&Pose::e2, 1},
        {&Pose::y, -6}}},
      {0.75, 2, {{&Pose::x, 17}}},
      {1, kStance, {}}},
     0,
     {},
     nullptr,
     fxGroundSmash},
    kEnemyHit,
    kEnemyDie,
};

const std::vector<AnimDef> kPunkAnims = {
    {"idle",
     9,
     {},
     9,
     kEnemyBreath + std::vector<Motion>{{&Pose::x, MotionOp::Set, 0, {{3, Wave::Sin}}},
                                        {&Pose::shF, MotionOp::Add, 0, {{6, Wave::Sin2}}}}},
    {"attack",
     7,  // straight punch
     {{0, kStance, {}},
      {0.28, kStance, {{&Pose::x, -6}, {&Pose::lean, 2}, {&Pose::shF, 20}, {&Pose::elF, 120}}},
      {0.5,
       kStance,
       {{&Pose::x, 46},
        {&Pose::lean, 26},
        {&Pose::hipF, 44},
        {&Pose::kneeF, 30},
        {&Pose::hipB, -36},
        {&Pose::kneeB, 8},
        {&Pose::shF, 92},
        {&Pose::elF, 0},
        {&Pose::shB, 20},
        {&Pose::elB, 120},
        {&Pose::e2, 1}}},
      {0.7, 2, {{&Pose::x, 44}}},
      {1, kStance, {}}},
     0,
     {},
     nullptr,
     fxPunch},
    {"attack2",
     7,  // flying kick
     {{0, kStance, {}},
      {0.25,
       kStance,
       {{&Pose::x, 10},
        {&Pose::kneeF, 60},
        {&Pose::kneeB, 50},
        {&Pose::hipF, 40},
        {&Pose::lean, -4}}},
      {0.5,
       kStance,
       {{&Pose::y, 10},
        {&Pose::x, 56},
        {&Pose::lean, -24},
        {&Pose::hipF, 100},
        {&Pose::kneeF, 4},
        {&Pose::footF, 90},
        {&Pose::hipB, -10},
        {&Pose::kneeB, 70},
        {&Pose::shF, 60},
        {&Pose::elF, 60},
        {&Pose::shB, -40},
        {&Pose::elB, 60},
        {&Pose::e2, 1}},
       true},
      {0.72, 2, {{&Pose::x, 60}}},
      {1, kStance, {}}},
     0,
     {},
     nullptr,
     fxFlyingKick},
    kEnemyHit,
    kEnemyDie,
};

const std::vector<AnimDef> kBossAnims = {
    {"idle", 9, {}, 9, kEnemyBreath, fxDarkAura},
    {"attack",
     7,  // wide axe sweep
     {{0, kStance, {}},
      {0.28,
       kStance,
       {{&Pose::x, -10},
        {&Pose::lean, -10},
        {&Pose::shF, -40},
        {&Pose::elF, 80},
        {&Pose::wpn, 50},
        {&Pose::shB, -20},
        {&Pose::kneeF, 30}}},
      {0.5,
       kStance,
       {{&Pose::x, 24},
        {&Pose::lean, 22},
        {&Pose::hipF, 40},
        {&Pose::kneeF, 30},
        {&Pose::hipB, -34},
        {&Pose::shF, 95},
        {&Pose::elF, 0},
        {&Pose::wpn, -4},
        {&Pose::shB, 60},
        {&Pose::elB, 30},
        {&Pose::e2, 1},
        {&Pose::e0, 1}}},
      {0.7, 2, {{&Pose::x, 28}, {&Pose::shF, 118}, {&Pose::elF, -10}}},
      {1, kStance, {}}},
     0,
     {},
     nullptr,
     fxAxeSweep},
    {"attack2",
     7,  // overhead slam with a shock wave
     {{0, kStance, {}},
      {0.3,
       kStance,
       {{&Pose::x, 0},
        {&Pose::lean, -14},
        {&Pose::shF, 102},
        {&Pose::elF, 35},
        {&Pose::wpn, 123},
        {&Pose::shB, 100},
        {&Pose::elB, 30},
        {&Pose::e0, -1},
        {&Pose::kneeF, 40},
        {&Pose::kneeB, 30},
        {&Pose::hipF, 30}}},
      {0.5,
       kStance,
       {{&Pose::x, 8},
        {&Pose::lean, 28},
        {&Pose::hipF, 50},
        {&Pose::kneeF, 60},
        {&Pose::hipB, -30},
        {&Pose::kneeB, 30},
        {&Pose::shF, 70},
        {&Pose::elF, 0},
        {&Pose::wpn, 0},
        {&Pose::shB, 60},
        {&Pose::elB, 10},
        {&Pose::e2, 1},
        {&Pose::y, -8},
        {&Pose::e0, 1}}},
      {0.75, 2, {{&Pose::x, 8}}},
      {1, kStance, {}}},
     0,
     {},
     nullptr,
     fxShockWave},
    kEnemyHit,
    kEnemyDie,
};

// The fighters ------------------------------------------------------------------------

struct FighterDef {
    const char* stem;  // the frames' name stem, as the game's tables spell it
    const LookDef* look;
    std::vector<Set> stance;  // changes to the neutral pose
    double lying;             // the body's thickness when it lies on the ground
    const std::vector<AnimDef>* anims;
    int w, h;        // frame size
    double originX;  // where the pelvis stands in the frame
    double face;     // +1 faces right, -1 faces left
};

const std::vector<FighterDef>& heroes() {
    // A static local gives the entries one address for the whole run. The order is part of the
    // interface: makeHeroFrame picks a hero by index, with 0 for the swordsman and 1 for the mage.
    static const std::vector<FighterDef> list = {
        {"mainchar-kiem", &kSwordsmanLook, kKiemGuard, 10, &kSwordsmanAnims, kHeroW, kHeroH, 95, 1},
        {"mainchar-phep", &kMageLook, kPhepStance, 10, &kMageAnims, kHeroW, kHeroH, 95, 1},
    };
    return list;
}

const std::vector<FighterDef>& enemies() {
    static const std::vector<FighterDef> list = {
        {"enemy-3",
         &kBanditKnifeLook,  // low crouch, knife forward
         {{&Pose::hipF, 24},
          {&Pose::kneeF, 34},
          {&Pose::hipB, -16},
          {&Pose::kneeB, 24},
          {&Pose::lean, 14},
          {&Pose::shF, 55},
          {&Pose::elF, 30},
          {&Pose::wpn, 10},
          {&Pose::shB, 20},
          {&Pose::elB, 60}},
         10,
         &kKnifeBanditAnims,
         kBanditW,
         kBanditH,
         160,
         -1},
        {"enemy-4",
         &kBanditBruteLook,  // club on the shoulder
         {{&Pose::hipF, 14},
          {&Pose::kneeF, 14},
          {&Pose::hipB, -14},
          {&Pose::kneeB, 10},
          {&Pose::lean, 2},
          {&Pose::shF, 38},
          {&Pose::elF, 42},
          {&Pose::wpn, 42},
          {&Pose::shB, -10},
          {&Pose::elB, 50}},
         10,
         &kBruteAnims,
         kBanditW,
         kBanditH,
         160,
         -1},
        {"enemy-5",
         &kBanditPunkLook,  // boxer guard
         {{&Pose::hipF, 18},
          {&Pose::kneeF, 22},
          {&Pose::hipB, -16},
          {&Pose::kneeB, 14},
          {&Pose::lean, 8},
          {&Pose::shF, 40},
          {&Pose::elF, 100},
          {&Pose::wpn, 0},
          {&Pose::shB, 30},
          {&Pose::elB, 110}},
         10,
         &kPunkAnims,
         kBanditW,
         kBanditH,
         160,
         -1},
        {"enemy-1",
         &kBossLook,  // axe held ready across the body
         {{&Pose::hipF, 16},
          {&Pose::kneeF, 20},
          {&Pose::hipB, -18},
          {&Pose::kneeB, 14},
          {&Pose::lean, 4},
          {&Pose::shF, 25},
          {&Pose::elF, 65},
          {&Pose::wpn, 55},
          {&Pose::shB, 10},
          {&Pose::elB, 75}},
         14,
         &kBossAnims,
         kBossW,
         kBossH,
         185,
         -1},
    };
    return list;
}

// ------------------------------------------------------------------ the interpreter

struct Anim {
    std::vector<Key> keys;
    bool loop = false;
    FxFn fxBack = nullptr, fxFront = nullptr;
};

void apply(Pose& p, const Set& s, double lying) {
    switch (s.op) {
    case SetOp::To: p.*s.field = s.value; break;
    case SetOp::AtMost: p.*s.field = std::min(p.*s.field, s.value); break;
    case SetOp::Lying: p.*s.field = lying + s.value; break;
    }
}

// Takes the pose by value, so the stance or the earlier key stays as it was. With two entries for
// one field, the later To wins.
Pose applied(Pose p, const std::vector<Set>& sets, double lying) {
    for (const Set& s : sets) apply(p, s, lying);
    return p;
}

double waveAt(Wave w, double ph) {
    switch (w) {
    case Wave::Breath: return (1 - std::cos(ph)) / 2;
    case Wave::Sin: return std::sin(ph);
    case Wave::Sin2: return std::sin(ph * 2);
    case Wave::SinUp: return std::max(0.0, std::sin(ph));
    case Wave::SinDown: return std::max(0.0, -std::sin(ph));
    case Wave::CosUp: return std::max(0.0, std::cos(ph));
    case Wave::CosDown: return std::max(0.0, -std::cos(ph));
    case Wave::AbsSin: return std::fabs(std::sin(ph));
    }
    return 0;
}

void move(Pose& p, const Motion& m, double ph) {
    double v = m.offset;
    for (size_t i = 0; i < m.terms.size(); ++i) {
        double term = m.terms[i].amp * waveAt(m.terms[i].wave, ph);
        // A motion without an offset is its first term alone, signed zeros included.
        v = i == 0 && m.offset == 0 ? term : v + term;
    }
    if (m.op == MotionOp::Add)
        p.*m.field += v;
    else
        p.*m.field = v;
}

Anim build(const FighterDef& fighter, const AnimDef& def) {
    Anim a;
    a.fxBack = def.fxBack;
    a.fxFront = def.fxFront;
    const Pose stance = applied(Pose{}, fighter.stance, fighter.lying);
    if (def.cycleSteps > 0) {
        a.loop = true;
        for (int i = 0; i <= def.cycleSteps; ++i) {
            double ph = double(i) / def.cycleSteps * 2 * kPi;
            Pose p = stance;
            for (const Motion& m : def.motions) move(p, m, ph);
            a.keys.push_back({double(i) / def.cycleSteps, p});
        }
        return a;
    }
    for (const KeyDef& k : def.keys) {
        Pose p =
            applied(k.from == kStance ? stance : a.keys.at(size_t(k.from)).p, k.set, fighter.lying);
        if (k.airborne) p.ground = false;
        a.keys.push_back({k.t, p});
    }
    return a;
}

double frameTime(const Anim& a, int i, int n) {
    // A loop leaves out t = 1, which would repeat the first frame: eight run frames end at 0.875.
    // A one-shot includes both ends, so eight attack frames go in steps of 1/7 and finish at 1. A
    // single frame gets 0, which also avoids dividing by zero.
    return a.loop ? double(i) / n : (n <= 1 ? 0 : double(i) / (n - 1));
}

Image renderFrame(const Look& lk, const Anim& an, int i, int n, int W, int H, double originX,
                  double face) {
    Canvas cv(W, H);
    cairo_t* cr = cv.cr();
    double t = frameTime(an, i, n);
    Pose p = sample(an.keys, t);
    cairo_save(cr);
    cairo_translate(cr, originX, H - 6);
    cairo_scale(cr, face, -1);
    Ctx c{cr, face};
    Skel s = solve(lk.body, p);
    if (an.fxBack) an.fxBack(c, s, t);
    drawFigure(c, lk, p);
    if (an.fxFront) an.fxFront(c, s, t);
    cairo_restore(cr);
    return cv.toImage();
}

const AnimDef& animOf(const FighterDef& fighter, const std::string& word) {
    for (const AnimDef& a : *fighter.anims)
        if (word == a.word) return a;
    // Stops the run with the fighter and the word in the message. Returning some default would
    // hide a misspelt name in the output.
    throw std::runtime_error(std::string(fighter.stem) + " has no animation \"" + word + "\"");
}

const FighterDef& fighterOf(const std::vector<FighterDef>& list, const std::string& stem) {
    for (const FighterDef& f : list)
        if (stem == f.stem) return f;
    throw std::runtime_error("no fighter \"" + stem + "\"");
}

// Each look is drawn once per fighter: building one runs no drawing, but it is not free.
const Look& lookOf(const FighterDef& fighter) {
    static std::map<const FighterDef*, Look> looks;
    // The key is the fighter's address, so the argument must be an entry of heroes() or enemies(),
    // not a copy. References into a std::map stay valid when more looks are added, so the returned
    // one can be kept.
    auto it = looks.find(&fighter);
    if (it == looks.end()) it = looks.emplace(&fighter, lookFrom(*fighter.look)).first;
    return it->second;
}

Image makeFrame(const FighterDef& fighter, const std::string& word, int frame) {
    const AnimDef& def = animOf(fighter, word);
    return renderFrame(lookOf(fighter), build(fighter, def), frame - 1, def.frames, fighter.w,
                       fighter.h, fighter.originX, fighter.face);
}

// Warns when a fighter frame touches its top, left or right border: the figure or an
// effect would be cut off there. The bottom row holds the ground shadow.
void checkEdges(const std::string& name, const Image& img) {
    bool top = false, left = false, right = false;
    for (int x = 0; x < img.w; ++x) top = top || img.at(x, 0)[3] > 8;
    for (int y = 0; y < img.h; ++y) {
        left = left || img.at(0, y)[3] > 8;
        right = right || img.at(img.w - 1, y)[3] > 8;
    }
    if (top || left || right)
        std::fprintf(stderr, "warning: %s is cut off at its%s%s%s edge\n", name.c_str(),
                     top ? " top" : "", left ? " left" : "", right ? " right" : "");
}

void addFighters(Sheet& sheet, const std::vector<FighterDef>& list) {
    for (const FighterDef& fighter : list)
        for (const AnimDef& anim : *fighter.anims)
            for (int f = 1; f <= anim.frames; ++f) {
                std::string n =
                    std::string(fighter.stem) + "-" + anim.word + std::to_string(f) + ".png";
                Image img = makeFrame(fighter, anim.word, f);
                checkEdges(n, img);
                sheet.add(n, std::move(img));
            }
}

}  // namespace

Image makeHeroFrame(int look, const std::string& anim, int frame) {
    // An index other than 0 or 1 makes at() throw std::out_of_range. That includes negative ones,
    // which become very large when converted to size_t.
    return makeFrame(heroes().at(size_t(look)), anim, frame);
}

Image makeEnemyFrame(const std::string& stem, const std::string& anim, int frame) {
    // An unknown stem or animation word throws std::runtime_error from the lookup that failed.
    return makeFrame(fighterOf(enemies(), stem), anim, frame);
}

void buildPlayerSheet(Sheet& sheet) { addFighters(sheet, heroes()); }

void buildEnemySheet(Sheet& sheet) { addFighters(sheet, enemies()); }

}  // namespace gen
