/*
 * Supplies the shapes, colours and lettering that other code draws with on a cairo context. The
 * path functions only append a closed or open outline to the current path and paint nothing. A
 * fill or stroke function must follow, and it uses the path up so that the next shape starts
 * empty. Colours are plain RGB values from 0 to 1, blended or computed before being set as the
 * source.
 */
#include "paint.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

namespace assetgen {

RGB mix(RGB a, RGB b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
RGB lighter(RGB c, double t) {
    return mix(c, pal::white, t);
}
RGB darker(RGB c, double t) {
    return mix(c, RGB{0, 0, 0}, t);
}

// The whole part of h is dropped, so hues wrap: 1.25 and -0.75 both act as 0.25. With s and v at
// 1, that gives hh 1.5, sector 1 and f 0.5, hence {0.5, 1, 0}.
RGB hsv(double h, double s, double v) {
    h = h - std::floor(h);
    const double hh = h * 6;
    const int k = static_cast<int>(hh) % 6;
    const double f = hh - std::floor(hh);
    const double p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (k) {
        case 0:
            return {v, t, p};
        case 1:
            return {q, v, p};
        case 2:
            return {p, v, t};
        case 3:
            return {p, q, v};
        case 4:
            return {t, p, v};
        default:
            return {v, p, q};
    }
}

RGB itemColour(int i) {
    static const RGB kColours[10] = {
        {0.86, 0.16, 0.22}, {0.20, 0.45, 0.85}, {0.22, 0.66, 0.32}, {0.55, 0.28, 0.70},
        {0.98, 0.58, 0.12}, {0.08, 0.62, 0.64}, {0.95, 0.42, 0.66}, {0.92, 0.76, 0.16},
        {0.52, 0.10, 0.22}, {0.30, 0.30, 0.38},
    };
    // Items count from 1. The second modulo keeps the index in range for zero and negatives: 1 and
    // 11 give entry 0, while 0 gives entry 9.
    return kColours[((i - 1) % 10 + 10) % 10];
}

void setColour(cairo_t* cr, RGB c, double a) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, a);
}

void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // A zero scale would make the matrix singular and put the context into an error state, so flat
    // radii become tiny instead.
    cairo_scale(cr, std::max(rx, 1e-6), std::max(ry, 1e-6));
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    // Restoring brings back the matrix but keeps the path, so a later outline has even width
    // rather than being stretched with the ellipse.
    cairo_restore(cr);
}

void roundRectPath(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Corners may not overlap: a 10 by 40 box asked for radius 8 gets 5. The straight sides come
    // from cairo_arc, which joins each arc to the previous point.
    r = std::min({r, w / 2, h / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double r1, double r2, int n, double rot) {
    cairo_new_sub_path(cr);
    for (int k = 0; k < 2 * n; ++k) {
        // Points alternate between r1 and r2, starting straight up in a y-down space when rot is
        // 0. Five points means ten corners, 36 degrees apart.
        const double a = rot - M_PI / 2 + k * M_PI / n;
        const double r = (k % 2 == 0) ? r1 : r2;
        const double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        if (k == 0) {
            cairo_move_to(cr, x, y);
        } else {
            cairo_line_to(cr, x, y);
        }
    }
    cairo_close_path(cr);
}

void heartPath(cairo_t* cr, double cx, double cy, double s) {
    // Point at the bottom in a y-down space.
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy + s * 0.9);
    cairo_curve_to(cr, cx - s * 1.3, cy + s * 0.1, cx - s * 0.9, cy - s * 1.0, cx, cy - s * 0.35);
    cairo_curve_to(cr, cx + s * 0.9, cy - s * 1.0, cx + s * 1.3, cy + s * 0.1, cx, cy + s * 0.9);
    cairo_close_path(cr);
}

void polyPath(cairo_t* cr, const std::vector<double>& xy, bool close) {
    cairo_new_sub_path(cr);
    // Coordinates are read in pairs, so a leftover odd value is ignored and an empty list adds
    // nothing.
    for (size_t k = 0; k + 1 < xy.size(); k += 2) {
        if (k == 0) {
            cairo_move_to(cr, xy[0], xy[1]);
        } else {
            cairo_line_to(cr, xy[k], xy[k + 1]);
        }
    }
    if (close) cairo_close_path(cr);
}

void fillOutline(cairo_t* cr, RGB fill, double lw, RGB lineColour, double alpha) {
    setColour(cr, fill, alpha);
    cairo_fill_preserve(cr);
    if (lw > 0) {
        setColour(cr, lineColour, alpha);
        cairo_set_line_width(cr, lw);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    } else {
        // The fill kept the path for the outline. With no stroke to consume it, it must be cleared
        // or it would join the next shape.
        cairo_new_path(cr);
    }
}

void fillOnly(cairo_t* cr, RGB fill, double alpha) {
    setColour(cr, fill, alpha);
    cairo_fill(cr);
}

void strokeOnly(cairo_t* cr, RGB c, double lw, double alpha) {
    setColour(cr, c, alpha);
    cairo_set_line_width(cr, lw);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void line(cairo_t* cr, double x0, double y0, double x1, double y1, RGB c, double lw) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    strokeOnly(cr, c, lw);
}

void text(cairo_t* cr, const std::string& s, double cx, double cy, double size, RGB fill, bool bold,
          double maxWidth, RGB outline, double outlineWidth, bool flipY, const char* family) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* fd = pango_font_description_new();
    pango_font_description_set_family(fd, family);
    pango_font_description_set_weight(fd, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    // An absolute size is in user units rather than points, so lettering scales with the drawing
    // and not with a font resolution.
    pango_font_description_set_absolute_size(fd, size * PANGO_SCALE);
    pango_layout_set_font_description(layout, fd);
    pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
    pango_layout_set_text(layout, s.c_str(), -1);
    int w = 0, h = 0;
    pango_layout_get_pixel_size(layout, &w, &h);
    double k = 1.0;
    // Text is only ever shrunk: 200 wide with a limit of 100 gives k 0.5, and shorter text keeps
    // its size.
    if (maxWidth > 0 && w > maxWidth) k = maxWidth / w;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    if (flipY) cairo_scale(cr, 1, -1);
    cairo_scale(cr, k, k);
    cairo_move_to(cr, -w / 2.0, -h / 2.0);
    pango_cairo_layout_path(cr, layout);
    if (outlineWidth > 0) {
        setColour(cr, outline);
        // The stroke straddles the glyph edge and the fill then hides its inner half, hence the
        // doubling. Dividing by k undoes the shrink: width 3 at k 0.5 is set as 12, drawn as 6,
        // and shows as 3.
        cairo_set_line_width(cr, outlineWidth * 2 / k);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    setColour(cr, fill);
    cairo_fill(cr);
    cairo_restore(cr);
    pango_font_description_free(fd);
    g_object_unref(layout);
}

void numberTag(cairo_t* cr, int n, double cx, double cy, double r, RGB fill, bool flipY) {
    ellipsePath(cr, cx, cy, r, r);
    // The border grows with the tag but stays at least 1.5 wide: radius 10 gives 1.5, radius 20
    // gives 3.
    fillOutline(cr, fill, std::max(1.5, r * 0.15), pal::white);
    text(cr, std::to_string(n), cx, cy, r * 1.25, pal::white, true, r * 1.6, pal::ink, 0, flipY);
}

void capsule(cairo_t* cr, double x0, double y0, double x1, double y1, double r, RGB fill, double lw,
             RGB lineColour) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The outline is a wider stroke laid down first, so the fill must come second. With r 5 and lw
    // 2 the strokes are 14 and 10 wide, leaving 2 on each side. Round caps reach past both end
    // points.
    if (lw > 0) {
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, x1, y1);
        setColour(cr, lineColour);
        cairo_set_line_width(cr, 2 * r + 2 * lw);
        cairo_stroke(cr);
    }
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    setColour(cr, fill);
    cairo_set_line_width(cr, 2 * r);
    cairo_stroke(cr);
}

}  // namespace assetgen
