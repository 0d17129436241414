// Small drawing vocabulary on top of cairo shared by every routine: one
// palette, outlined flat shapes and pango lettering.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

namespace assetgen {

struct RGB {
    double r, g, b;
};

RGB mix(RGB a, RGB b, double t);
RGB lighter(RGB c, double t);
RGB darker(RGB c, double t);
RGB hsv(double h, double s, double v);  // h in turns

namespace pal {
inline constexpr RGB ink{0.23, 0.12, 0.16};
inline constexpr RGB white{1, 1, 1};
inline constexpr RGB cream{1.0, 0.96, 0.88};
inline constexpr RGB skinBride{0.95, 0.76, 0.61};
inline constexpr RGB skinGroom{0.86, 0.64, 0.47};
inline constexpr RGB skinElder{0.88, 0.68, 0.52};
inline constexpr RGB hair{0.16, 0.09, 0.07};
inline constexpr RGB maroon{0.55, 0.08, 0.20};
inline constexpr RGB red{0.84, 0.14, 0.20};
inline constexpr RGB pink{0.93, 0.40, 0.60};
inline constexpr RGB rose{0.98, 0.75, 0.80};
inline constexpr RGB gold{0.93, 0.72, 0.22};
inline constexpr RGB goldDark{0.72, 0.50, 0.10};
inline constexpr RGB saffron{0.97, 0.56, 0.15};
inline constexpr RGB yellow{0.99, 0.84, 0.20};
inline constexpr RGB haldi{0.98, 0.78, 0.05};
inline constexpr RGB teal{0.10, 0.56, 0.56};
inline constexpr RGB green{0.25, 0.62, 0.30};
inline constexpr RGB leaf{0.38, 0.68, 0.22};
inline constexpr RGB purple{0.48, 0.26, 0.62};
inline constexpr RGB blue{0.20, 0.46, 0.82};
inline constexpr RGB sky{0.62, 0.84, 0.96};
inline constexpr RGB wood{0.62, 0.38, 0.20};
inline constexpr RGB silver{0.80, 0.82, 0.86};
inline constexpr RGB hennaFresh{0.27, 0.29, 0.10};
inline constexpr RGB hennaRed{0.66, 0.17, 0.07};
}  // namespace pal

// Ten colours that tell numbered items apart at a glance.
RGB itemColour(int i);

void setColour(cairo_t* cr, RGB c, double a = 1.0);
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
void roundRectPath(cairo_t* cr, double x, double y, double w, double h, double r);
void starPath(cairo_t* cr, double cx, double cy, double r1, double r2, int n, double rot = 0);
void heartPath(cairo_t* cr, double cx, double cy, double s);
void polyPath(cairo_t* cr, const std::vector<double>& xy, bool close = true);

// Fill the current path and outline it (line width in user units).
void fillOutline(cairo_t* cr, RGB fill, double lw, RGB line = pal::ink, double alpha = 1.0);
void fillOnly(cairo_t* cr, RGB fill, double alpha = 1.0);
void strokeOnly(cairo_t* cr, RGB line, double lw, double alpha = 1.0);
void line(cairo_t* cr, double x0, double y0, double x1, double y1, RGB c, double lw);

// Lettering centred on (cx, cy) in the current user space. flipY is for
// spaces whose y axis points up.
void text(cairo_t* cr, const std::string& s, double cx, double cy, double size, RGB fill,
          bool bold = true, double maxWidth = 0, RGB outline = pal::ink, double outlineWidth = 0,
          bool flipY = false, const char* family = "DejaVu Sans");

// A small round number tag, the way numbered items are told apart.
void numberTag(cairo_t* cr, int n, double cx, double cy, double r, RGB fill, bool flipY = false);

// Capsule between two points (a limb or finger).
void capsule(cairo_t* cr, double x0, double y0, double x1, double y1, double r, RGB fill, double lw,
             RGB line = pal::ink);

}  // namespace assetgen
