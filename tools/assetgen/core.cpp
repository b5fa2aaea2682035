// Drawing core: colours, canvases, PNG input and output, random source, text.
#include "core.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace gen {

// Draws and stores the pictures of the asset generator through cairo, libpng and FreeType. Canvas
// holds cairo's premultiplied pixels; toImage converts them to the straight-alpha Image that the
// PNG functions exchange, and paintImage converts back. Text rests on file-level font state shared
// by measuring and drawing, so initFonts must run before text is selected, measured or drawn. The
// geometry helpers only build a path, which a later call such as fillStroke paints.
Color hex(uint32_t rgb, double a) {
    return {((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0, a};
}
// Alpha is blended like the colour channels; lighten and darken keep it unchanged by giving the
// target colour c.a. With t = 0.25, darken takes a channel from 0.8 to 0.6. t isn't clamped, so
// callers keep it within 0..1.
Color mix(const Color& a, const Color& b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}
Color lighten(const Color& c, double t) { return mix(c, {1, 1, 1, c.a}, t); }
Color darken(const Color& c, double t) { return mix(c, {0, 0, 0, c.a}, t); }
Color withAlpha(const Color& c, double a) { return {c.r, c.g, c.b, a}; }
void setColor(cairo_t* cr, const Color& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }
void addStop(cairo_pattern_t* p, double off, const Color& c) {
    cairo_pattern_add_color_stop_rgba(p, off, c.r, c.g, c.b, c.a);
}

Canvas::Canvas(int w, int h) : w_(w), h_(h) {
    surf_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cr_ = cairo_create(surf_);
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_GOOD);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
}
Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surf_);
}

Image Canvas::toImage() const {
    // Finishes pending cairo drawing before the pixel memory is read directly.
    cairo_surface_flush(surf_);
    Image img(w_, h_);
    const unsigned char* data = cairo_image_surface_get_data(surf_);
    int stride = cairo_image_surface_get_stride(surf_);
    for (int y = 0; y < h_; ++y) {
        // Rows are stepped by cairo's stride, which may be larger than w * 4. ARGB32 pixels are
        // native-endian 32-bit words, so the shifts below work on any byte order.
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * stride);
        for (int x = 0; x < w_; ++x) {
            uint32_t p = row[x];
            unsigned a = p >> 24, r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
            uint8_t* o = img.at(x, y);
            // A fully transparent pixel has no colour to recover, and dividing by its alpha would
            // be a division by zero.
            if (a == 0) {
                o[0] = o[1] = o[2] = o[3] = 0;
            } else {
                // Adding a / 2 rounds to nearest: a premultiplied red of 64 at alpha 128 gives
                // (16320 + 64) / 128 = 128. The cap keeps the result within a byte.
                o[0] = uint8_t(std::min(255u, (r * 255 + a / 2) / a));
                o[1] = uint8_t(std::min(255u, (g * 255 + a / 2) / a));
                o[2] = uint8_t(std::min(255u, (b * 255 + a / 2) / a));
                o[3] = uint8_t(a);
            }
        }
    }
    return img;
}

void paintImage(cairo_t* cr, const Image& img, double x, double y, double scale, double alpha) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, img.w, img.h);
    unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    for (int yy = 0; yy < img.h; ++yy) {
        uint32_t* row = reinterpret_cast<uint32_t*>(data + size_t(yy) * stride);
        for (int xx = 0; xx < img.w; ++xx) {
            const uint8_t* p = img.at(xx, yy);
            unsigned a = p[3];
            // Premultiplies with rounding, as cairo requires: 128 at alpha 128 becomes 16511 / 255
            // = 64. No channel can end up above a.
            unsigned r = (p[0] * a + 127) / 255, g = (p[1] * a + 127) / 255,
                     b = (p[2] * a + 127) / 255;
            row[xx] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    // Cairo must be told that the pixels were written behind its back before the surface is used
    // as a source.
    cairo_surface_mark_dirty(s);
    // Save and restore keep the caller's transform and source untouched by the placement and
    // scaling.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, s, 0, 0);
    if (scale != 1.0) cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
    cairo_surface_destroy(s);
}

bool writePng(const std::string& path, const Image& img) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by jumping back here, so a failure in any later png call releases the
    // structs, closes the file and returns false.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_compression_level(png, 9);
    png_set_IHDR(png, info, img.w, img.h, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < img.h; ++y) png_write_row(png, const_cast<png_bytep>(img.at(0, y)));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return true;
}

bool readPng(const std::string& path, Image& img) {
    png_image pi;
    // The simplified libpng API expects a zeroed struct with its version set before reading
    // begins.
    std::fill(reinterpret_cast<char*>(&pi), reinterpret_cast<char*>(&pi) + sizeof pi, 0);
    pi.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&pi, path.c_str())) return false;
    // Asks libpng to convert whatever the file stores to four 8-bit channels, matching Image's
    // layout. The row stride of 0 below means tightly packed rows.
    pi.format = PNG_FORMAT_RGBA;
    // img is replaced only once the header has been read; if decoding then fails, the caller's old
    // picture is already gone.
    img = Image(int(pi.width), int(pi.height));
    if (!png_image_finish_read(&pi, nullptr, img.px.data(), 0, nullptr)) return false;
    return true;
}

// Each call advances the state by one step, and the other draws use exactly one call. Adding or
// removing a draw therefore shifts all later values from the same generator.
uint64_t Rng::next() {
    uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
// Keeps the top 53 bits, the precision of a double, and divides by 2^53, so the largest result is
// just below 1.
double Rng::uniform() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }
double Rng::range(double a, double b) { return a + (b - a) * uniform(); }
// Needs b >= a. For 3 and 7 the span is 5, remainders run 0..4 and results 3..7.
int Rng::irange(int a, int b) { return a + int(next() % uint64_t(b - a + 1)); }

namespace {
FT_Library gLib = nullptr;
// Index 0 is Face::Wendy and 1 is Face::Visitor, in both arrays; selectFont relies on this order.
FT_Face gFace[2] = {nullptr, nullptr};
cairo_font_face_t* gCairoFace[2] = {nullptr, nullptr};
cairo_surface_t* gMeasureSurf = nullptr;
cairo_t* gMeasure = nullptr;
}  // namespace

void initFonts(const std::string& wendyPath, const std::string& visitorPath) {
    if (FT_Init_FreeType(&gLib)) throw std::runtime_error("FreeType init failed");
    const std::string paths[2] = {wendyPath, visitorPath};
    for (int i = 0; i < 2; ++i) {
        if (FT_New_Face(gLib, paths[i].c_str(), 0, &gFace[i]))
            throw std::runtime_error("cannot open font " + paths[i]);
        gCairoFace[i] = cairo_ft_font_face_create_for_ft_face(gFace[i], FT_LOAD_NO_HINTING);
    }
    // This tiny surface is never drawn on; it only gives measureText a context to query.
    gMeasureSurf = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 4);
    gMeasure = cairo_create(gMeasureSurf);
}

// No text function may be called after this unless initFonts has run again, since the globals
// still hold the released pointers.
void shutdownFonts() {
    cairo_destroy(gMeasure);
    cairo_surface_destroy(gMeasureSurf);
    for (int i = 0; i < 2; ++i) cairo_font_face_destroy(gCairoFace[i]);
    // The FT faces stay alive until exit: cairo may still cache them.
}

void selectFont(cairo_t* cr, Face face, double size) {
    cairo_set_font_face(cr, gCairoFace[face == Face::Wendy ? 0 : 1]);
    cairo_set_font_size(cr, size);
    cairo_font_options_t* fo = cairo_font_options_create();
    cairo_font_options_set_antialias(fo, CAIRO_ANTIALIAS_GRAY);
    // Hinting is off for shapes and metrics, so glyphs aren't snapped to the pixel grid and sizes
    // measured on gMeasure carry over to the target context.
    cairo_font_options_set_hint_style(fo, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(fo, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, fo);
    cairo_font_options_destroy(fo);
}

TextBox measureText(Face face, double size, const std::string& s) {
    selectFont(gMeasure, face, size);
    cairo_text_extents_t e;
    cairo_text_extents(gMeasure, s.c_str(), &e);
    return {e.x_bearing, e.y_bearing, e.width, e.height, e.x_advance};
}

double fitTextSize(Face face, const std::string& s, double maxSize, double maxW, double maxH) {
    double size = maxSize;
    // Steps down by 1 from maxSize. At 6 or below the loop ends and the size is returned
    // unmeasured, so very long text can still overflow the box.
    while (size > 6) {
        TextBox b = measureText(face, size, s);
        if (b.w <= maxW && b.h <= maxH) return size;
        size -= 1;
    }
    return size;
}

void drawText(cairo_t* cr, const std::string& s, double x, double cy, const TextStyle& st) {
    TextBox b = measureText(st.face, st.size, s);
    double ox;
    if (st.align == Align::Center)
        ox = x - b.x - b.w / 2;
    else if (st.align == Align::Left)
        ox = x - b.x;
    else
        ox = x - b.x - b.w;
    // Subtracting the bearing places the ink, not the origin. With cy = 50, b.y = -30 and b.h = 30
    // the baseline lands at 65 and the ink spans 35 to 65.
    double oy = cy - b.y - b.h / 2;
    cairo_save(cr);
    selectFont(cr, st.face, st.size);
    // Rebuilt for each layer, because the final fill or stroke of a layer consumes the path. Any
    // path the caller had pending is discarded.
    auto path = [&](double dx, double dy) {
        cairo_new_path(cr);
        cairo_move_to(cr, ox + dx, oy + dy);
        cairo_text_path(cr, s.c_str());
    };
    if (st.shadow.a > 0) {
        path(st.shadowDx, st.shadowDy);
        setColor(cr, st.shadow);
        // Widens the shadow by the outline's stroke so it matches the outlined silhouette.
        if (st.outlineWidth > 0) {
            cairo_set_line_width(cr, st.outlineWidth);
            cairo_stroke_preserve(cr);
        }
        cairo_fill(cr);
    }
    // Stroked before the fill, which then covers the inner half: an opaque fill leaves 3 units
    // visible of an outlineWidth of 6.
    if (st.outline.a > 0 && st.outlineWidth > 0) {
        path(0, 0);
        setColor(cr, st.outline);
        cairo_set_line_width(cr, st.outlineWidth);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    }
    path(0, 0);
    if (st.fill2.a > 0) {
        // The gradient spans the ink box exactly, so fill sits at the top edge of the glyphs and
        // fill2 at the bottom.
        cairo_pattern_t* p = cairo_pattern_create_linear(0, cy - b.h / 2, 0, cy + b.h / 2);
        addStop(p, 0, st.fill);
        addStop(p, 1, st.fill2);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    } else {
        setColor(cr, st.fill);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Limits the radius so that opposite corners can't overlap: a 100 x 20 box with r = 30 gets 10
    // and becomes a pill.
    r = std::min(r, std::min(w, h) / 2);
    // Starts a fresh sub-path so no line is drawn from the current point to the first arc; cairo
    // joins the arcs with the straight sides.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void star(cairo_t* cr, double cx, double cy, double r1, double r2, int points, double rot) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Subtracting a quarter turn puts the first outer tip straight up when rot is 0. Five
        // points give ten vertices 36 degrees apart, alternating r1 and r2.
        double a = rot + M_PI * i / points - M_PI / 2;
        double r = (i % 2 == 0) ? r1 : r2;
        double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

void fillStroke(cairo_t* cr, const Color& fill, const Color& stroke, double lw) {
    setColor(cr, fill);
    // Preserving the path lets the stroke reuse it; the stroke then clears it. The source colour
    // and line width stay changed on cr.
    cairo_fill_preserve(cr);
    setColor(cr, stroke);
    cairo_set_line_width(cr, lw);
    cairo_stroke(cr);
}

}  // namespace gen
