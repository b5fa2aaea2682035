// The two tutorial pages, composed from the real play-screen pieces so that what the
// page teaches is exactly what the player will see.
#include "art.h"
#include "icons.h"
#include "scenery.h"

#include <cmath>
#include <functional>

namespace gen {

namespace {

// Composes two 1136 x 640 pictures and hands them to a sheet as untrimmed frames. Each page starts
// its own canvas and lays the shared backdrop first; later drawing covers earlier drawing, so the
// order of calls is also the stacking order. Generated art is mostly positioned by its centre, and
// marks that must sit on the bar or gauge are worked out from that art's own pixel measures times
// the drawing scale. A change to the size of the bar, gauge or fill pictures therefore shifts
// things here too.
constexpr int W = 1136, H = 640;

// Converts a centre point into the top left corner that paintImage expects, using the scaled size.
// The 900 x 72 bar at scale 0.86 centred on (568, 162) starts at x = 568 - 387 = 181 and y = 162 -
// 30.96 = 131.04.
void place(cairo_t* cr, const Image& img, double cx, double cy, double scale = 1.0,
           double alpha = 1.0) {
    paintImage(cr, img, cx - img.w * scale / 2, cy - img.h * scale / 2, scale, alpha);
}

// The outline grows with the letters (size 42 gives 6.72), while the shadow drop stays at 3 for
// every size.
TextStyle head(double size) {
    TextStyle st;
    st.face = Face::Wendy;
    st.size = size;
    st.fill = hex(0xfff27a);
    st.fill2 = hex(0xf0902a);
    st.outline = hex(0x1b1424);
    st.outlineWidth = size * 0.16;
    st.shadow = withAlpha(hex(0x000000), 0.6);
    st.shadowDy = 3;
    return st;
}

TextStyle body(double size, Color c = hex(0xffffff), Align a = Align::Left) {
    TextStyle st;
    st.face = Face::Visitor;
    st.size = size;
    st.fill = c;
    st.outline = hex(0x0c0a16);
    st.outlineWidth = 4;
    st.align = a;
    return st;
}

TextStyle word(double size, Color c, Align a = Align::Left) {
    TextStyle st;
    st.face = Face::Wendy;
    st.size = size;
    st.fill = c;
    st.outline = hex(0x1b1424);
    st.outlineWidth = 4;
    st.align = a;
    return st;
}

// Must run before anything else on a page, since it covers the whole canvas. The framed panel
// spans y 16 to 534, so page content has to end above 534; the strip below shows just the darkened
// background.
void backdrop(cairo_t* cr) {
    paintImage(cr, makeHomeBackground(), 0, 0);
    cairo_rectangle(cr, 0, 0, W, H);
    cairo_set_source_rgba(cr, 0.02, 0.02, 0.06, 0.55);
    cairo_fill(cr);
    // Nearly opaque: the home screen's moon behind it would show through the text.
    roundedRect(cr, 24, 16, W - 48, H - 32 - 90, 26);
    cairo_set_source_rgba(cr, 0.08, 0.07, 0.16, 0.96);
    // Preserving the path lets the stroke below outline the same rounded rectangle without
    // building it again.
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 0.91, 0.72, 0.29, 1);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

void arrow(cairo_t* cr, double x0, double y0, double x1, double y1, Color c, double w = 4,
           bool both = false) {
    // atan2 copes with every direction, vertical arrows included. Both head wings are 16 pixels
    // long and 0.45 radians off the shaft, whatever the line width.
    double a = std::atan2(y1 - y0, x1 - x0);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    setColor(cr, c);
    cairo_set_line_width(cr, w);
    cairo_stroke(cr);
    auto headAt = [&](double x, double y, double ang) {
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x - 16 * std::cos(ang - 0.45), y - 16 * std::sin(ang - 0.45));
        cairo_line_to(cr, x - 16 * std::cos(ang + 0.45), y - 16 * std::sin(ang + 0.45));
        cairo_close_path(cr);
        setColor(cr, c);
        cairo_fill(cr);
    };
    headAt(x1, y1, a);
    // The head at the start point is the same shape turned by half a circle, so it points away
    // from the other one.
    if (both) headAt(x0, y0, a + M_PI);
}

Image cardPage() {
    Canvas cv(W, H);
    cairo_t* cr = cv.cr();
    backdrop(cr);
    drawText(cr, "HOW TO FIGHT", W / 2.0, 46, head(42));

    // The bar with its picker sweeping and cards on it.
    Image bar = makeMainBar();
    double bs = 0.86, bx = W / 2.0, by = 162;
    place(cr, bar, bx, by, bs);
    double left = bx - bar.w * bs / 2;
    // Takes x in the bar picture's own pixels and maps it to the page. With left = 181, a card at
    // x = 470 lands at 181 + 470 x 0.86 = 585.2.
    auto onBar = [&](Card c, double x) { place(cr, makeCard(c), left + x * bs, by, bs); };
    onBar(Card::YellowSmall, 130);
    onBar(Card::Green, 300);
    onBar(Card::YellowBig, 470);
    onBar(Card::Red, 640);
    onBar(Card::RedFast, 790);
    // Uses the same x as the big yellow card and is drawn after it, so the picker lies visibly on
    // top of a card: the moment the hand below tells the player to tap.
    place(cr, makePicker(), left + 470 * bs, by, bs);
    arrow(cr, left + 380 * bs, by - 48, left + 560 * bs, by - 48, hex(0x7ff6ff), 4, true);
    drawText(cr, "the PICKER sweeps the bar", left + 470 * bs, by - 68,
             body(22, hex(0x9ff8ff), Align::Center));
    // Runs from the larger x to the smaller one, so the head points left, the way the caption says
    // red cards move.
    arrow(cr, left + 700 * bs, by + 44, left + 560 * bs, by + 44, hex(0xff6a5a), 4);
    drawText(cr, "red cards slide left", left + 730 * bs, by + 46,
             body(20, hex(0xff9a8a), Align::Left));
    iconHand(cr, left + 470 * bs + 26, by + 52, 52);
    drawText(cr, "TAP anywhere when the picker is on a card!", W / 2.0, by + 94,
             body(26, hex(0xffffff), Align::Center));

    // Legend: the three player cards and the red card.
    double y1 = 306;
    place(cr, makeCard(Card::YellowSmall), 78, y1);
    place(cr, makeCard(Card::YellowBig), 150, y1);
    drawText(cr, "ATTACK", 206, y1 - 12, word(26, hex(0xffd24a)));
    drawText(cr, "hit the enemy", 206, y1 + 16, body(20));
    place(cr, makeCard(Card::Green), 420, y1);
    drawText(cr, "DOUBLE", 458, y1 - 12, word(26, hex(0x6af26a)));
    drawText(cr, "2x damage attack", 458, y1 + 16, body(20));
    place(cr, makeCard(Card::Red), 700, y1);
    drawText(cr, "BLOCK IT!", 740, y1 - 12, word(26, hex(0xff6a5a)));
    drawText(cr, "tap before it reaches", 740, y1 + 14, body(20));
    drawText(cr, "the left end - or you get hit", 740, y1 + 36, body(20));

    // Special red cards.
    cairo_move_to(cr, 60, 362);
    cairo_line_to(cr, W - 60, 362);
    cairo_set_source_rgba(cr, 0.91, 0.72, 0.29, 0.6);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    drawText(cr, "SPECIAL RED CARDS", W / 2.0, 384, word(24, hex(0xffb0a0), Align::Center));
    double y2 = 448;
    struct Sp {
        Card c;
        const char* name;
        const char* l1;
        const char* l2;
    };
    const Sp sp[4] = {{Card::RedFast, "FAST", "speeds up as", "it slides"},
                      {Card::RedShield, "SHIELD", "needs two taps:", "cracks first"},
                      {Card::RedBomb, "BOMB", "clears the cards", "near it"},
                      {Card::RedSkull, "SKULL", "double damage,", "bosses only"}};
    for (int i = 0; i < 4; ++i) {
        // The columns are uneven because the shield entry shows two cards and starts its text 122
        // pixels from x instead of 40. Its caption begins at 292 + 122 = 414, which is why the
        // next column waits until 628.
        const double xs[4] = {62, 292, 628, 892};
        double x = xs[i];
        if (sp[i].c == Card::RedShield) {
            place(cr, makeCard(Card::RedShield), x, y2);
            // The two 58 pixel cards leave a gap from x + 29 to x + 55, and this short arrow from
            // x + 32 to x + 50 fits inside it.
            arrow(cr, x + 32, y2, x + 50, y2, hex(0xffffff), 3);
            place(cr, makeCard(Card::RedShieldCracked), x + 84, y2);
            drawText(cr, sp[i].name, x + 122, y2 - 16, word(22, hex(0xff8a7a)));
            drawText(cr, sp[i].l1, x + 122, y2 + 8, body(18));
            drawText(cr, sp[i].l2, x + 122, y2 + 28, body(18));
            continue;
        }
        place(cr, makeCard(sp[i].c), x, y2);
        drawText(cr, sp[i].name, x + 40, y2 - 16, word(22, hex(0xff8a7a)));
        drawText(cr, sp[i].l1, x + 40, y2 + 8, body(18));
        drawText(cr, sp[i].l2, x + 40, y2 + 28, body(18));
    }
    drawText(cr, "A tap on an empty stretch is a MISS: the enemy hits you.", W / 2.0, 510,
             body(20, hex(0xffd0c8), Align::Center));
    return cv.toImage();
}

Image chargePage() {
    Canvas cv(W, H);
    cairo_t* cr = cv.cr();
    backdrop(cr);
    drawText(cr, "COMBO STRIKE", W / 2.0, 52, head(46));

    // The gauge filling step by step.
    Image gauge = makeChargeBar(), fill = makeEnergyFill(), bolt = makeLightning();
    double gs = 0.5;
    for (int k = 1; k <= 4; ++k) {
        // Rows are centred at y = 130, 164, 198 and 232. The gauge is 25 pixels high at half
        // scale, which leaves 9 pixels between rows.
        double cx = 250, cy = 96 + k * 34;
        double gl = cx - gauge.w * gs / 2, gt = cy - gauge.h * gs / 2;
        paintImage(cr, gauge, gl, gt, gs);
        cairo_save(cr);
        // The 21 is where the gauge's five segments begin in its own pixels, and the fill is 378
        // wide, exactly the length of those segments.
        cairo_translate(cr, gl + 21 * gs, cy - fill.h * gs / 2);
        // Squeezes the width alone to k fifths. For k = 2 the fill is 378 x 0.5 x 0.4 = 75.6
        // pixels wide and ends on the gauge's second divider. The surrounding save and restore
        // keep the bolt and the number from being squeezed as well.
        cairo_scale(cr, gs * k / 5.0, gs);
        paintImage(cr, fill, 0, 0);
        cairo_restore(cr);
        place(cr, bolt, gl + 10 * gs, cy, gs);
        drawText(cr, std::to_string(k), gl - 22, cy, word(24, hex(0xffffff), Align::Right));
    }
    drawText(cr, "+1 for every", 520, 130, body(24, hex(0xffe27a), Align::Center));
    drawText(cr, "ATTACK or BLOCK", 520, 158, body(24, hex(0xffe27a), Align::Center));
    drawText(cr, "a HIT empties it", 520, 196, body(22, hex(0xff9a8a), Align::Center));

    // Full gauge with its glow and the tap.
    double fx = 880, fy = 140, fs = 0.6;
    Image full = makeChargeFull(3);
    double fl = fx - gauge.w * fs / 2;
    paintImage(cr, gauge, fl, fy - gauge.h * fs / 2, fs);
    paintImage(cr, fill, fl + 21 * fs, fy - fill.h * fs / 2, fs);
    // The glow picture is 16 pixels larger than the gauge on every side, so sharing the gauge's
    // centre and scale puts its rim exactly around the gauge.
    place(cr, full, fx, fy, fs);
    place(cr, bolt, fl + 10 * fs, fy, fs);
    drawText(cr, "5", fl - 24, fy, word(44, hex(0xffffff), Align::Right));
    iconHand(cr, fx + 50, fy + 36, 58);
    drawText(cr, "FULL at 5: TAP THE GAUGE!", fx - 20, 214, body(24, hex(0x9ff8ff), Align::Center));
    drawText(cr, "(not the bar)", fx - 20, 242, body(20, hex(0xc8e8ff), Align::Center));

    // The strike: the explosion flies to the enemy and bursts.
    Image boss = makeEnemyFrame("enemy-3", "hit", 3);
    Image hero = makeHeroFrame(0, "idle", 1);
    // Subtracting the picture height stands both fighters on y = 470, just above the ground line
    // drawn at 472, however tall their frames are.
    paintImage(cr, hero, 90, 470 - hero.h, 1.0);
    paintImage(cr, boss, 700, 470 - boss.h, 1.0);
    // Frame 6 of the burst is the moment when the fireball has reached full size but has not begun
    // to burn down, so it reads best as a still.
    Image ex = makeExplosive(3), burst = makeComboBurst(6);
    place(cr, ex, 420, 330, 1.6);
    place(cr, ex, 560, 360, 1.8, 0.6);
    arrow(cr, 470, 340, 640, 380, hex(0xffd24a), 5);
    place(cr, burst, 770, 400, 1.5);
    cairo_move_to(cr, 40, 472);
    cairo_line_to(cr, W - 40, 472);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.25);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    drawText(cr, "damage = combo x power", 400, 300, body(24, hex(0xffffff), Align::Center));
    drawText(cr, "Win to choose a REWARD. Every 10th enemy is a BOSS!", W / 2.0, 505,
             body(22, hex(0xffe27a), Align::Center));
    return cv.toImage();
}

}  // namespace

void buildTutorialSheet(Sheet& s) {
    // Trimming is off so that each page keeps its full 1136 x 640 rectangle. Two pages are too
    // wide to sit side by side under the sheet's 2048 limit (2272), but stacked they need 1280 in
    // height.
    s.add("cardtut.jpg", cardPage(), false);
    s.add("chargetut.jpg", chargePage(), false);
}

}  // namespace gen
