// Shared drawing core of the asset generator: colours, cairo canvases, straight-alpha
// images, PNG files, a seeded random source and TrueType text through cairo + FreeType.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

namespace gen {

struct Color {
    double r = 0, g = 0, b = 0, a = 1;
};

Color hex(uint32_t rgb, double a = 1.0);
Color mix(const Color& a, const Color& b, double t);
Color lighten(const Color& c, double t);  // toward white by t (0..1)
Color darken(const Color& c, double t);   // toward black by t (0..1)
Color withAlpha(const Color& c, double a);
void setColor(cairo_t* cr, const Color& c);
void addStop(cairo_pattern_t* p, double off, const Color& c);

// A straight (non-premultiplied) RGBA picture, rows top to bottom.
struct Image {
    int w = 0, h = 0;
    std::vector<uint8_t> px;  // w*h*4, R G B A
    Image() = default;
    Image(int w_, int h_) : w(w_), h(h_), px(size_t(w_) * h_ * 4, 0) {}
    uint8_t* at(int x, int y) { return &px[(size_t(y) * w + x) * 4]; }
    const uint8_t* at(int x, int y) const { return &px[(size_t(y) * w + x) * 4]; }
};

// A cairo ARGB32 canvas that owns its surface and context.
class Canvas {
public:
    Canvas(int w, int h);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surf_; }
    int width() const { return w_; }
    int height() const { return h_; }
    Image toImage() const;  // un-premultiplies
private:
    int w_, h_;
    cairo_surface_t* surf_;
    cairo_t* cr_;
};

// Paints a straight-alpha image onto a cairo context at (x, y), optional scale.
void paintImage(cairo_t* cr, const Image& img, double x, double y, double scale = 1.0,
                double alpha = 1.0);

bool writePng(const std::string& path, const Image& img);  // no time or text chunks
bool readPng(const std::string& path, Image& img);

// Deterministic random source (splitmix64); the same seed gives the same stream.
class Rng {
public:
    explicit Rng(uint64_t seed) : s_(seed) {}
    uint64_t next();
    double uniform();                  // [0, 1)
    double range(double a, double b);  // [a, b)
    int irange(int a, int b);          // [a, b]
private:
    uint64_t s_;
};

// Text in one of the pack's two faces.
enum class Face { Wendy, Visitor };

void initFonts(const std::string& wendyPath, const std::string& visitorPath);
void shutdownFonts();
void selectFont(cairo_t* cr, Face face, double size);

struct TextBox {
    double x, y, w, h;  // ink box relative to the origin used
    double advance;
};
TextBox measureText(Face face, double size, const std::string& s);

enum class Align { Left, Center, Right };

struct TextStyle {
    Face face = Face::Wendy;
    double size = 40;
    Color fill = {1, 1, 1, 1};
    Color fill2 = {1, 1, 1, 0};    // if fill2.a > 0: vertical gradient fill -> fill2
    Color outline = {0, 0, 0, 0};  // a == 0: none
    double outlineWidth = 0;
    Color shadow = {0, 0, 0, 0};  // a == 0: none
    double shadowDx = 0, shadowDy = 3;
    Align align = Align::Center;
};

// Draws text whose ink box is centred vertically on cy (for Align::Center also
// horizontally on x; Left/Right put the ink edge at x).
void drawText(cairo_t* cr, const std::string& s, double x, double cy, const TextStyle& st);
// Largest size <= maxSize at which the text's ink fits in maxW x maxH.
double fitTextSize(Face face, const std::string& s, double maxSize, double maxW, double maxH);

// Geometry helpers.
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void star(cairo_t* cr, double cx, double cy, double r1, double r2, int points, double rot);
void fillStroke(cairo_t* cr, const Color& fill, const Color& stroke, double lw);

}  // namespace gen
