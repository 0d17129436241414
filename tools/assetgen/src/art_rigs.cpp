// Characters. Each is drawn in the space its scene places it in (y up), so
// that layers drawn into separate pictures (a face and its closed eyes, a
// hand and its henna, a body and its painted twin) line up in the game.
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "art_internal.h"

namespace assetgen {
namespace {

// Coordinates are in the rig's own space with y growing upwards; fitRig supplies the flip to
// picture rows. Angles given to cairo_arc follow from that: 0 to pi runs over the upper half of a
// circle, pi to 2 pi over the lower half.
struct Pt {
    double x, y;
};

// ------------------------------------------------------------------- colours

const RGB kHair[11] = {pal::hair,          {0.10, 0.07, 0.06}, {0.30, 0.17, 0.10},
                       {0.45, 0.22, 0.12}, {0.55, 0.12, 0.15}, {0.20, 0.12, 0.10},
                       {0.38, 0.25, 0.15}, {0.12, 0.10, 0.14}, {0.50, 0.30, 0.15},
                       {0.35, 0.10, 0.20}, {0.25, 0.15, 0.10}};

// --------------------------------------------------------------------- faces

struct Face {
    // Each feature of a face is placed relative to this point, so moving it moves the whole head,
    // and the bodies too, since they are centred on ex.
    double ex, ey;  // midpoint between the eyes
    // The eyes lie at ex - 28 s and ex + 28 s. To match a face to known eye positions, divide half
    // their distance by 28: eyes 176 apart give 88 / 28. Stroke widths grow with s as well, some
    // of them with a lower limit so that small figures keep a visible outline.
    double s;       // unit: eyes 56 s apart
    RGB skin;
    bool female;
};

// Half width of the face oval. Ears, hair, turban, veil, earrings and the face mask are measured
// from it, so a change here moves them all together. A woman's face with s = 88 / 28 gets 58 *
// 3.143, about 182.
double faceRx(const Face& f) {
    return (f.female ? 58 : 62) * f.s;
}
// Half height of the face oval; a little more than the half width for both sexes, so the face is
// taller than it is wide.
double faceRy(const Face& f) {
    return 74 * f.s;
}
// The oval's centre is 10 s below the eyes. With the half height of 74 s this puts the top of the
// head at ey + 64 s and the chin at ey - 84 s, which are the limits that hair, veil and necks have
// to meet.
double faceCy(const Face& f) {
    return f.ey - 10 * f.s;
}

void earsAndOval(cairo_t* cr, const Face& f) {
    const double lw = std::max(1.5, 2.2 * f.s);
    // The two passes use side = -1 and side = 1 as a mirror factor on x offsets. The same loop is
    // used for paired features throughout these drawings.
    for (int side = -1; side <= 1; side += 2) {
        ellipsePath(cr, f.ex + side * faceRx(f) * 0.98, f.ey - 8 * f.s, 10 * f.s, 14 * f.s);
        fillOutline(cr, f.skin, lw);
    }
    ellipsePath(cr, f.ex, faceCy(f), faceRx(f), faceRy(f));
    fillOutline(cr, f.skin, lw);
}

// Each eye is built from the back forwards: white, iris, pupil, highlight, upper lid, lashes. The
// sizes are in units of s, unlike those of eyesClosed, so this works for a face of any size.
void eyesOpen(cairo_t* cr, const Face& f, RGB iris) {
    const double lw = std::max(1.2, 1.6 * f.s);
    for (int side = -1; side <= 1; side += 2) {
        const double x = f.ex + side * 28 * f.s, y = f.ey;
        ellipsePath(cr, x, y, 15 * f.s, 7.5 * f.s);
        fillOutline(cr, pal::white, lw);
        ellipsePath(cr, x, y, 6.5 * f.s, 6.5 * f.s);
        fillOnly(cr, iris);
        ellipsePath(cr, x, y, 3.2 * f.s, 3.2 * f.s);
        fillOnly(cr, pal::ink);
        ellipsePath(cr, x + 2 * f.s, y + 2.2 * f.s, 1.5 * f.s, 1.5 * f.s);
        fillOnly(cr, pal::white);
        // The upper lid is an arc whose centre is 4 s below the eye, so with a radius of 15.5 s it
        // peaks 11.5 s above the eye. cairo_arc first draws a line from any current point, so no
        // unfinished path may be left over here.
        cairo_arc(cr, x, y - 4 * f.s, 15.5 * f.s, 0.35, M_PI - 0.35);
        strokeOnly(cr, pal::ink, lw * 1.4);
        if (f.female) {
            // Three lashes on the outer side of the eye, because the x offset is multiplied by
            // side. The angles 0.5, 0.85 and 1.2 give starts about 13.2 s, 7.9 s and 4.3 s out
            // from the eye's centre, each one s higher than the last, and all lean outwards by 4
            // s.
            for (int k = 0; k < 3; ++k) {
                const double a = 0.5 + k * 0.35;
                const double px = x + side * 15 * f.s * std::cos(a) * (k == 0 ? 1 : 0.8);
                const double py = y + 6 * f.s + k * f.s;
                line(cr, px, py, px + side * 4 * f.s, py + 3 * f.s, pal::ink, lw);
            }
        }
    }
}

// Closed eyelids covering the open eyes: the same size as the eye overlays.
void eyesClosed(cairo_t* cr, const Face& f, double dx, double rx, double ry) {
    // dx, rx and ry are in drawing units and are not multiplied by f.s here. head() therefore
    // passes 28 * f.s, 17 * f.s and 9 * f.s, while the separate blink pictures pass finished
    // numbers such as 88, 52 and 27. The skin-coloured patch must be larger than the eye white it
    // hides: 17 by 9 against 15 by 7.5 in eyesOpen.
    const double lw = std::max(1.2, 1.6 * f.s);
    for (int side = -1; side <= 1; side += 2) {
        const double x = f.ex + side * dx, y = f.ey;
        ellipsePath(cr, x, y, rx, ry);
        fillOnly(cr, f.skin);
        // The closed lid sags: the ends lie 0.1 ry above the eye line and the control points 0.9
        // ry below it, which brings the middle of the curve to 0.65 ry below. The lashes start
        // from about that height.
        cairo_move_to(cr, x - rx * 0.95, y + ry * 0.1);
        cairo_curve_to(cr, x - rx * 0.4, y - ry * 0.9, x + rx * 0.4, y - ry * 0.9, x + rx * 0.95,
                       y + ry * 0.1);
        strokeOnly(cr, pal::ink, lw * 1.5);
        if (f.female) {
            // Five lashes fan out from the lid. Their lower ends are moved by a further 0.06 rx
            // per step, so the outermost goes from 0.6 rx to 0.72 rx while the middle one hangs
            // straight down.
            for (int k = -2; k <= 2; ++k) {
                const double px = x + k * rx * 0.3;
                line(cr, px, y - ry * 0.55, px + k * rx * 0.06, y - ry * 1.05, pal::ink, lw);
            }
        }
    }
}

// The brow starts 13 s towards the nose and ends 15 s towards the temple; multiplying by side
// swaps the two ends for the other eye, so both arch outwards. The curve stays below about ey + 19
// s, which leaves the forehead free for the bindi and the edge of the veil.
void brows(cairo_t* cr, const Face& f, RGB c) {
    for (int side = -1; side <= 1; side += 2) {
        const double x = f.ex + side * 28 * f.s, y = f.ey + 15 * f.s;
        cairo_move_to(cr, x - side * 13 * f.s, y - 1 * f.s);
        cairo_curve_to(cr, x - side * 4 * f.s, y + 4 * f.s, x + side * 8 * f.s, y + 4 * f.s,
                       x + side * 15 * f.s, y - 2 * f.s);
        strokeOnly(cr, c, (f.female ? 2.6 : 4.0) * f.s);
    }
}

// The lips colour is used for women only, whose mouth is a closed, filled shape. A man gets a
// single smile line in a darker skin tone, or no mouth at all when smile is false.
void noseMouth(cairo_t* cr, const Face& f, RGB lips, bool smile = true) {
    const double lw = std::max(1.2, 1.8 * f.s);
    cairo_move_to(cr, f.ex - 4 * f.s, f.ey - 24 * f.s);
    cairo_curve_to(cr, f.ex - 2 * f.s, f.ey - 28 * f.s, f.ex + 4 * f.s, f.ey - 28 * f.s,
                   f.ex + 5 * f.s, f.ey - 23 * f.s);
    strokeOnly(cr, darker(f.skin, 0.3), lw);
    // The mouth line is 42 s below the eyes. The lipstick layer and the opening in the face mask
    // compute the same offset on their own, so a change here has to be made there too or they will
    // no longer meet the mouth.
    const double my = f.ey - 42 * f.s;
    if (f.female) {
        cairo_move_to(cr, f.ex - 13 * f.s, my + 2 * f.s);
        cairo_curve_to(cr, f.ex - 6 * f.s, my + 6 * f.s, f.ex + 6 * f.s, my + 6 * f.s,
                       f.ex + 13 * f.s, my + 2 * f.s);
        cairo_curve_to(cr, f.ex + 6 * f.s, my - 7 * f.s, f.ex - 6 * f.s, my - 7 * f.s,
                       f.ex - 13 * f.s, my + 2 * f.s);
        fillOutline(cr, lips, lw * 0.8, darker(lips, 0.3));
    } else if (smile) {
        cairo_move_to(cr, f.ex - 12 * f.s, my + 3 * f.s);
        cairo_curve_to(cr, f.ex - 5 * f.s, my - 5 * f.s, f.ex + 5 * f.s, my - 5 * f.s,
                       f.ex + 12 * f.s, my + 3 * f.s);
        strokeOnly(cr, darker(f.skin, 0.5), lw * 1.3);
    }
    // Cheek colour is laid on at 0.35 opacity so that the skin below, tinted or not, still shows
    // through.
    if (f.female) {
        for (int side = -1; side <= 1; side += 2) {
            ellipsePath(cr, f.ex + side * 34 * f.s, f.ey - 26 * f.s, 9 * f.s, 6 * f.s);
            fillOnly(cr, pal::pink, 0.35);
        }
    }
}

// Two strokes start at the middle of the lip and curl down to the sides. The starting height of 34
// s below the eyes lies between the nose, which ends near 28 s, and the mouth at 42 s.
void moustache(cairo_t* cr, const Face& f, RGB c) {
    const double y = f.ey - 34 * f.s;
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, f.ex, y);
        cairo_curve_to(cr, f.ex + side * 8 * f.s, y + 4 * f.s, f.ex + side * 16 * f.s, y + 1 * f.s,
                       f.ex + side * 18 * f.s, y - 4 * f.s);
        strokeOnly(cr, c, 3.5 * f.s);
    }
}

// Hair behind the head (drawn before the face) and the crown over it (after).
void hairBack(cairo_t* cr, const Face& f, RGB c, bool longHair) {
    // Men have no hair showing behind the face, so all of their hair comes from hairFront or is
    // replaced by a turban.
    if (!f.female) return;
    ellipsePath(cr, f.ex, faceCy(f) + 6 * f.s, faceRx(f) * 1.18, faceRy(f) * 1.1);
    fillOutline(cr, c, 2 * f.s);
    if (longHair) {
        // Long hair is a block whose upper edge is at the face centre, hidden by the oval drawn
        // later, and whose lower edge is 1.6 half heights further down. On the bride's spa face
        // that is from about y 635 to y 262.
        roundRectPath(cr, f.ex - faceRx(f) * 1.15, faceCy(f) - faceRy(f) * 1.6, faceRx(f) * 2.3,
                      faceRy(f) * 1.6, 20 * f.s);
        fillOutline(cr, c, 2 * f.s);
    }
}

// This has to be drawn after the oval and the brows, since its lower edge is the hairline on the
// forehead. Both versions are one outline: over the top of the head from left to right, then back
// along the hairline to the starting point.
void hairFront(cairo_t* cr, const Face& f, RGB c) {
    const double top = faceCy(f) + faceRy(f);
    const double rx = faceRx(f);
    if (f.female) {
        // crown with a middle parting
        cairo_move_to(cr, f.ex - rx * 1.05, faceCy(f) + 20 * f.s);
        cairo_curve_to(cr, f.ex - rx * 1.1, top + 14 * f.s, f.ex - rx * 0.2, top + 16 * f.s, f.ex,
                       top + 4 * f.s);
        cairo_curve_to(cr, f.ex + rx * 0.2, top + 16 * f.s, f.ex + rx * 1.1, top + 14 * f.s,
                       f.ex + rx * 1.05, faceCy(f) + 20 * f.s);
        cairo_curve_to(cr, f.ex + rx * 0.8, top - 6 * f.s, f.ex + rx * 0.3, top - 14 * f.s, f.ex,
                       top - 8 * f.s);
        cairo_curve_to(cr, f.ex - rx * 0.3, top - 14 * f.s, f.ex - rx * 0.8, top - 6 * f.s,
                       f.ex - rx * 1.05, faceCy(f) + 20 * f.s);
        fillOutline(cr, c, 2 * f.s);
        // The line joins the two points where the outer curve and the hairline meet the middle,
        // top + 4 s and top - 8 s. If either curve is changed there, these heights must follow or
        // the red will run past the hair.
        line(cr, f.ex, top + 4 * f.s, f.ex, top - 8 * f.s, pal::red,
             2.5 * f.s);  // sindoor in the parting
    } else {
        // The hairline on the way back is uneven on purpose of shape: it passes a point 14 s below
        // the top of the head, left of the middle, and rises towards the right, which reads as
        // hair combed to one side.
        cairo_move_to(cr, f.ex - rx * 1.02, faceCy(f) + 10 * f.s);
        cairo_curve_to(cr, f.ex - rx * 1.1, top + 22 * f.s, f.ex + rx * 1.1, top + 22 * f.s,
                       f.ex + rx * 1.02, faceCy(f) + 10 * f.s);
        cairo_curve_to(cr, f.ex + rx * 0.9, top - 4 * f.s, f.ex + rx * 0.2, top - 10 * f.s,
                       f.ex - rx * 0.2, top - 14 * f.s);
        cairo_curve_to(cr, f.ex - rx * 0.6, top - 8 * f.s, f.ex - rx * 0.95, top - 4 * f.s,
                       f.ex - rx * 1.02, faceCy(f) + 10 * f.s);
        fillOutline(cr, c, 2 * f.s);
    }
}

// head() calls this in place of hairFront, so the turban has to hide the whole crown by itself.
// Its lower edge is 20 s below the top of the head and its dome is 10 % wider than the face before
// it bulges.
void turban(cairo_t* cr, const Face& f, RGB c, bool plume) {
    // a safa: band over the forehead, a dome of folds and a plume at the brooch
    const double top = faceCy(f) + faceRy(f);
    const double rx = faceRx(f) * 1.1;
    const double base = top - 20 * f.s, crown = top + 44 * f.s;
    cairo_move_to(cr, f.ex - rx, base);
    cairo_curve_to(cr, f.ex - rx * 1.2, top + 10 * f.s, f.ex - rx * 0.9, crown, f.ex,
                   crown + 4 * f.s);
    cairo_curve_to(cr, f.ex + rx * 0.9, crown, f.ex + rx * 1.2, top + 10 * f.s, f.ex + rx, base);
    cairo_curve_to(cr, f.ex + rx * 0.5, base + 12 * f.s, f.ex - rx * 0.5, base + 12 * f.s,
                   f.ex - rx, base);
    cairo_close_path(cr);
    fillOutline(cr, c, 2.2 * f.s);
    // Four fold lines climb in steps of 12 s and get shorter as the dome narrows: the left ends
    // are at 0.96, 0.90, 0.84 and 0.78 of the half width, the right ends at 0.96, 0.88, 0.80 and
    // 0.72. Each rises to the right, like wound cloth.
    for (int k = 1; k <= 4; ++k) {
        const double y = base + k * 12 * f.s;
        cairo_move_to(cr, f.ex - rx * (1.02 - k * 0.06), y - 4 * f.s);
        cairo_curve_to(cr, f.ex - rx * 0.3, y + 10 * f.s, f.ex + rx * 0.3, y + 2 * f.s,
                       f.ex + rx * (1.04 - k * 0.08), y + 8 * f.s);
        strokeOnly(cr, darker(c, 0.25), 2 * f.s);
    }
    cairo_move_to(cr, f.ex - rx, base + 2 * f.s);
    cairo_curve_to(cr, f.ex - rx * 0.5, base + 14 * f.s, f.ex + rx * 0.5, base + 14 * f.s,
                   f.ex + rx, base + 2 * f.s);
    strokeOnly(cr, pal::gold, 3 * f.s);
    ellipsePath(cr, f.ex, top + 8 * f.s, 7 * f.s, 8 * f.s);
    fillOutline(cr, pal::red, 1.5 * f.s, pal::gold);
    // The plume starts at top + 14 s, just inside the upper edge of the brooch, and ends at top +
    // 60 s, which is 12 s above the peak of the dome. A picture that shows a plume needs that much
    // room above the head.
    if (plume) {
        cairo_move_to(cr, f.ex, top + 14 * f.s);
        cairo_curve_to(cr, f.ex + 6 * f.s, top + 34 * f.s, f.ex + 20 * f.s, top + 44 * f.s,
                       f.ex + 14 * f.s, top + 60 * f.s);
        strokeOnly(cr, pal::cream, 5 * f.s);
    }
}

// A veil over the head framing the face: its opening runs above the brows,
// so the eyes (and the blink overlays on them) stay in view.
void veil(cairo_t* cr, const Face& f, RGB c) {
    const double top = faceCy(f) + faceRy(f);
    const double rx = faceRx(f), low = faceCy(f) - faceRy(f) * 1.3, cy = faceCy(f);
    // The opening is traced in two directions. Run backwards, it continues the outline from the
    // lower right corner and returns to the left, which cuts the face out of the cloth. Run
    // forwards, it starts a path of its own for the gold border. Keeping both in one function
    // makes the border lie exactly on the cut edge.
    auto opening = [&](bool forward) {
        const double d = forward ? 1 : -1;
        if (forward) cairo_move_to(cr, f.ex - d * rx * 1.1, low);
        cairo_line_to(cr, f.ex - d * rx * 1.08, cy);
        // Although the control points are 10 s above the head, the curve itself peaks at about 11
        // s below its top, or ey + 53 s. The brows reach only about ey + 18 s, so they stay clear
        // of the cloth.
        cairo_curve_to(cr, f.ex - d * rx * 1.08, top + 10 * f.s, f.ex + d * rx * 1.08,
                       top + 10 * f.s, f.ex + d * rx * 1.08, cy);
        cairo_line_to(cr, f.ex + d * rx * 1.1, low);
    };
    cairo_move_to(cr, f.ex - rx * 1.5, low);
    cairo_line_to(cr, f.ex - rx * 1.45, cy);
    cairo_curve_to(cr, f.ex - rx * 1.45, top + 50 * f.s, f.ex + rx * 1.45, top + 50 * f.s,
                   f.ex + rx * 1.45, cy);
    cairo_line_to(cr, f.ex + rx * 1.5, low);
    cairo_line_to(cr, f.ex + rx * 1.1, low);
    opening(false);
    cairo_close_path(cr);
    fillOutline(cr, c, 2.2 * f.s);
    opening(true);
    strokeOnly(cr, pal::gold, 4 * f.s);
}

// These must go on after hairFront, as head() does it: the chain of the forehead ornament starts 2
// s above the top of the face and runs down across the hair to ey + 40 s, where it meets its
// stone.
void jewels(cairo_t* cr, const Face& f) {
    // bindi, nose ring and a maang tikka
    ellipsePath(cr, f.ex, f.ey + 26 * f.s, 3.5 * f.s, 3.5 * f.s);
    fillOnly(cr, pal::red);
    // Three quarters of a circle, from straight down, round the right and over the top to the
    // left. The gap is at the lower left, and the centre is 6 s to the right of the nose line.
    cairo_arc(cr, f.ex + 6 * f.s, f.ey - 30 * f.s, 6 * f.s, -M_PI / 2, M_PI);
    strokeOnly(cr, pal::gold, 1.5 * f.s);
    line(cr, f.ex, faceCy(f) + faceRy(f) + 2 * f.s, f.ex, f.ey + 40 * f.s, pal::gold, 1.5 * f.s);
    ellipsePath(cr, f.ex, f.ey + 38 * f.s, 5 * f.s, 6 * f.s);
    fillOutline(cr, pal::red, 1.2 * f.s, pal::gold);
    for (int side = -1; side <= 1; side += 2) {
        ellipsePath(cr, f.ex + side * faceRx(f) * 1.0, f.ey - 28 * f.s, 5 * f.s, 7 * f.s);
        fillOutline(cr, pal::gold, 1.2 * f.s, pal::goldDark);
    }
}

// The defaults describe a bareheaded man in cream with the groom's skin, so callers set just what
// differs. The sex is held here and in Face as well: the face and hair read it from Face, the
// legs, lips and bangles from here. Callers must set both alike.
struct PersonLook {
    bool female = false;
    // Draws eyesClosed in place of the open eyes, so a blink frame is a full redraw of the figure
    // and not an overlay.
    bool closed = false;
    RGB skin = pal::skinGroom;
    // Also colours the brows and the moustache, so these stay visible under a turban that hides
    // the hair itself.
    RGB hair = pal::hair;
    RGB outfit = pal::cream;
    // Used by body() for the neckline, and for hem, belt and dots of a skirt or the buttons of a
    // plain top.
    RGB trim = pal::gold;
    int head = 0;  // 0 hair, 1 turban, 2 turban with plume, 3 veil
    RGB headColour = pal::red;
    bool jewels = false;
    bool moustache = false;
};

// The call order is the layer order: hair behind, ears and oval, eyes, brows, nose and mouth,
// moustache, then hair or turban, jewels and the veil last. It also has to run after body(),
// because the oval covers the upper end of the neck.
void head(cairo_t* cr, const Face& f, const PersonLook& p) {
    if (p.head == 3) {
        hairBack(cr, f, p.hair, false);
    } else {
        hairBack(cr, f, p.hair, false);
    }
    earsAndOval(cr, f);
    // eyesClosed takes drawing units, so the sizes are scaled here. The same 28, 17 and 9 appear
    // unscaled wherever a face has s = 1.
    if (p.closed) {
        eyesClosed(cr, f, 28 * f.s, 17 * f.s, 9 * f.s);
    } else {
        eyesOpen(cr, f, RGB{0.35, 0.20, 0.10});
    }
    brows(cr, f, p.hair);
    noseMouth(cr, f, p.female ? pal::red : pal::red);
    if (p.moustache) moustache(cr, f, p.hair);
    if (p.head == 1 || p.head == 2) {
        turban(cr, f, p.headColour, p.head == 2);
    } else {
        hairFront(cr, f, p.hair);
    }
    if (p.jewels) jewels(cr, f);
    if (p.head == 3) veil(cr, f, p.headColour);
}

// A standing or sitting figure below a head: neck, torso, arms, legs or skirt.
struct BodyShape {
    // Heights in drawing units, not in units of s, falling from shoulder to foot. hemY is read
    // only with skirt set, and footY only when standing legs are drawn, so callers pass 0 or any
    // other number for the ones that do not apply.
    double shoulderY, waistY, hemY, footY;
    // Half widths measured from Face::ex. hemHalf has two uses: the hem of a skirt, and the width
    // of the folded legs of a sitting figure.
    double shoulderHalf, waistHalf, hemHalf;
    // A woman in a skirt gets no legs, because it hides them. A man with this set wears a long
    // kurta and still gets legs and shoes below the hem.
    bool skirt;        // lehenga or long kurta flaring to the hem
    // Suppresses the standing legs and puts a wide ellipse at the waist instead. It can be
    // combined with skirt, in which case the skirt is drawn over the ellipse.
    bool sitting;      // legs folded in front
    bool legs = true;  // false when the caller draws the legs itself
};

// Draws from the back forwards: neck, legs, torso, trims. Arms and head are separate calls that
// come afterwards, so hands can lie in front of the clothes and the chin in front of the neck.
void body(cairo_t* cr, const Face& f, const PersonLook& p, const BodyShape& b) {
    const double lw = std::max(1.5, 2.2 * f.s);
    const double cx = f.ex;
    // neck
    roundRectPath(cr, cx - 13 * f.s, b.shoulderY - 10 * f.s, 26 * f.s,
                  faceCy(f) - b.shoulderY + 10 * f.s, 6 * f.s);
    // The neck reaches from a little below the shoulder line up to the centre of the face. Both
    // ends are meant to be covered, the lower by the torso further down and the upper by head(),
    // so a body without a later head shows a bare stump.
    fillOutline(cr, p.skin, lw);
    // legs
    if (b.legs && !b.sitting && (!b.skirt || !p.female)) {
        for (int side = -1; side <= 1; side += 2) {
            // Each leg ends 8 s above footY and the shoe is drawn over that end. Feet are set
            // slightly wider than the legs, at 0.6 of the waist half width against 0.48, which
            // turns them outwards.
            capsule(cr, cx + side * b.waistHalf * 0.42, b.waistY, cx + side * b.waistHalf * 0.48,
                    b.footY + 8 * f.s, 15 * f.s, p.female ? darker(p.outfit, 0.15) : pal::cream,
                    lw);
            ellipsePath(cr, cx + side * b.waistHalf * 0.6, b.footY + 4 * f.s, 15 * f.s, 7 * f.s);
            fillOutline(cr, pal::goldDark, lw);
        }
    }
    if (b.sitting) {
        ellipsePath(cr, cx, b.waistY - 6 * f.s, b.hemHalf, 26 * f.s);
        fillOutline(cr, darker(p.outfit, 0.1), lw);
    }
    // torso and skirt
    cairo_move_to(cr, cx - b.shoulderHalf, b.shoulderY);
    // One closed outline: down the left side to the waist, out to the hem if there is a skirt,
    // back up the right side and over the shoulders. Being a single shape, a skirt and its bodice
    // have no seam; the belt line drawn later marks the waist.
    cairo_curve_to(cr, cx - b.shoulderHalf * 1.02, b.shoulderY - 20 * f.s, cx - b.waistHalf,
                   b.waistY + 30 * f.s, cx - b.waistHalf, b.waistY);
    if (b.skirt) {
        cairo_line_to(cr, cx - b.hemHalf, b.hemY);
        cairo_curve_to(cr, cx - b.hemHalf * 0.4, b.hemY - 8 * f.s, cx + b.hemHalf * 0.4,
                       b.hemY - 8 * f.s, cx + b.hemHalf, b.hemY);
    } else {
        cairo_line_to(cr, cx + b.waistHalf, b.waistY);
    }
    // With a skirt this climbs from the right end of the hem back to the waist. Without one the
    // path is already at this point and the line has no length.
    cairo_line_to(cr, cx + b.waistHalf, b.waistY);
    cairo_curve_to(cr, cx + b.waistHalf, b.waistY + 30 * f.s, cx + b.shoulderHalf * 1.02,
                   b.shoulderY - 20 * f.s, cx + b.shoulderHalf, b.shoulderY);
    cairo_curve_to(cr, cx + b.shoulderHalf * 0.5, b.shoulderY + 8 * f.s, cx - b.shoulderHalf * 0.5,
                   b.shoulderY + 8 * f.s, cx - b.shoulderHalf, b.shoulderY);
    cairo_close_path(cr);
    fillOutline(cr, p.outfit, lw);
    // neckline and trims
    cairo_move_to(cr, cx - 16 * f.s, b.shoulderY + 2 * f.s);
    cairo_curve_to(cr, cx - 10 * f.s, b.shoulderY - 24 * f.s, cx + 10 * f.s, b.shoulderY - 24 * f.s,
                   cx + 16 * f.s, b.shoulderY + 2 * f.s);
    strokeOnly(cr, p.trim, 4 * f.s);
    if (b.skirt) {
        cairo_move_to(cr, cx - b.hemHalf * 0.98, b.hemY + 10 * f.s);
        cairo_curve_to(cr, cx - b.hemHalf * 0.4, b.hemY + 2 * f.s, cx + b.hemHalf * 0.4,
                       b.hemY + 2 * f.s, cx + b.hemHalf * 0.98, b.hemY + 10 * f.s);
        strokeOnly(cr, p.trim, 7 * f.s);
        line(cr, cx - b.waistHalf, b.waistY, cx + b.waistHalf, b.waistY, p.trim, 4 * f.s);
        // Nine dots in three rows, at 0.3, 0.55 and 0.8 of the way from waist to hem. Each is
        // spread over 85 % of the skirt's width at its own height. For the menu bride (waist 560,
        // hem 30, half widths 48 and 190) the first is at y 401, where the skirt is 90.6 to each
        // side, and so about 68 left of centre. The width divides by hemY - waistY, so the two
        // must differ.
        for (int k = 0; k < 9; ++k) {
            const double t = (k + 0.5) / 9;
            const double y = b.waistY + (b.hemY - b.waistY) * (0.3 + 0.5 * (k % 3) / 2.0);
            const double half =
                b.waistHalf + (b.hemHalf - b.waistHalf) * (y - b.waistY) / (b.hemY - b.waistY);
            ellipsePath(cr, cx - half * 0.85 + 2 * half * 0.85 * t, y, 3 * f.s, 3 * f.s);
            fillOnly(cr, p.trim);
        }
    } else {
        // Four buttons from 30 s to 96 s below the shoulders. The spacing does not depend on
        // waistY, so a very short torso would have them run past its edge.
        for (int k = 0; k < 4; ++k) {
            ellipsePath(cr, cx, b.shoulderY - 30 * f.s - k * 22 * f.s, 3 * f.s, 3 * f.s);
            fillOnly(cr, p.trim);
        }
    }
}

// Hands are given in drawing units, with the left and right of the picture, not of the person.
// shoulderY and shoulderHalf should be the values given to body(), or the sleeves will not start
// at the shoulders; they begin 8 s inside the edge so the joint is covered.
void arms(cairo_t* cr, const Face& f, const PersonLook& p, double shoulderY, double shoulderHalf,
          Pt leftHand, Pt rightHand) {
    const double lw = std::max(1.5, 2.2 * f.s);
    const Pt hands[2] = {leftHand, rightHand};
    for (int k = 0; k < 2; ++k) {
        const double side = k ? 1 : -1;
        const double sx = f.ex + side * (shoulderHalf - 8 * f.s), sy = shoulderY - 10 * f.s;
        // The sleeve stops 8 s above the hand's centre and the hand is painted over its end. For
        // women a red bangle then covers the seam, 12 s above the hand's centre.
        capsule(cr, sx, sy, hands[k].x, hands[k].y + 8 * f.s, 11 * f.s, p.outfit, lw);
        ellipsePath(cr, hands[k].x, hands[k].y, 10 * f.s, 11 * f.s);
        fillOutline(cr, p.skin, lw);
        if (p.female) {
            ellipsePath(cr, hands[k].x, hands[k].y + 12 * f.s, 11 * f.s, 4 * f.s);
            strokeOnly(cr, pal::red, 3 * f.s);
        }
    }
}

// ------------------------------------------------------------ hands and feet

// The design points at which the game checks the henna: the hands and feet are
// built around them so that every point lies on skin.
const double kHandPoints[82][2] = {
    {18, 458},  {39, 404},  {50, 346},  {55, 285},  {70, 234},  {87, 186},  {98, 130},  {103, 75},
    {94, 573},  {94, 520},  {101, 467}, {99, 411},  {104, 353}, {106, 300}, {118, 250}, {134, 198},
    {144, 144}, {152, 89},  {161, 601}, {158, 543}, {158, 489}, {156, 434}, {159, 382}, {157, 322},
    {166, 267}, {183, 216}, {196, 161}, {206, 114}, {217, 76},  {220, 570}, {223, 519}, {222, 467},
    {222, 410}, {223, 359}, {212, 307}, {230, 255}, {239, 208}, {311, 367}, {290, 319}, {278, 268},
    {462, 363}, {478, 319}, {498, 275}, {510, 233}, {533, 185}, {550, 140}, {560, 86},  {546, 575},
    {546, 522}, {547, 466}, {550, 412}, {546, 363}, {539, 307}, {558, 256}, {580, 201}, {601, 153},
    {606, 107}, {643, 76},  {607, 612}, {609, 563}, {612, 511}, {612, 458}, {612, 413}, {602, 364},
    {591, 311}, {611, 262}, {631, 210}, {650, 169}, {669, 123}, {676, 557}, {675, 500}, {671, 442},
    {663, 387}, {647, 329}, {658, 274}, {679, 228}, {747, 463}, {728, 405}, {721, 353}, {696, 307},
    {719, 264}, {689, 184}};

// A finger with the part of the palm below it, as a run of neighbouring entries in kHandPoints.
// Numbering starts at 1, so the points must be read through hp(). A column needs two points or
// more, because fingerTip takes its direction from the first two.
struct Column {
    int first, last;  // 1-based design points, fingertip first
};
// The ten columns divide the table without gaps or overlaps: 1 to 40 are the left hand and 41 to
// 82 the right. The thumbs are the inner columns, the last one on the left hand and the first one
// on the right, which is why later code treats those two indices differently.
const Column kLeftFingers[5] = {{1, 8}, {9, 18}, {19, 29}, {30, 37}, {38, 40}};
const Column kRightFingers[5] = {{41, 47}, {48, 58}, {59, 69}, {70, 76}, {77, 82}};

// Turns a 1-based point number into its position: hp(1) is (18, 458). There is no range check, so
// k has to be 1 to 82.
Pt hp(int k) {
    return {kHandPoints[k - 1][0], kHandPoints[k - 1][1]};
}

// Finger tips stand a little beyond each column's first point.
Pt fingerTip(const Column& c) {
    // Takes the direction from the second point to the first and goes 18 units further. For column
    // 1 the points (18, 458) and (39, 404) are about 57.9 apart, so the tip is at roughly (11.5,
    // 474.8). The two points must not coincide, since their distance is a divisor.
    const Pt a = hp(c.first), b = hp(c.first + 1);
    const double dx = a.x - b.x, dy = a.y - b.y, len = std::hypot(dx, dy);
    return {a.x + dx / len * 18, a.y + dy / len * 18};
}

// mode 0: outline pass (wide ink strokes), 1: skin fill pass, 2: plain mask.
void handShapes(cairo_t* cr, int side, int mode, RGB skin) {
    // A hand is a set of overlapping thick strokes and fills in one flat colour. The outline comes
    // from drawing the hand twice: mode 0 in ink with everything 3 units wider on each side, then
    // mode 1 in skin on top. What remains is a rim around the whole shape with no lines where
    // fingers and palm overlap. The caller has to run mode 0 first.
    const Column* cols = side == 0 ? kLeftFingers : kRightFingers;
    const double lw = mode == 0 ? 3 : 0;
    auto setPaint = [&]() {
        setColour(cr, mode == 0 ? pal::ink : (mode == 1 ? skin : pal::white));
    };
    // palm: the lower parts of all columns
    std::vector<Pt> palm;
    // Points below y 340 count as palm. The last column is taken whole on both hands and the first
    // one also on the right hand, so both thumbs are included in full and the hull fills the web
    // between thumb and palm.
    for (int c = 0; c < 5; ++c)
        for (int k = cols[c].first; k <= cols[c].last; ++k)
            if (hp(k).y < 340 || c == 4 || (side == 1 && c == 0)) palm.push_back(hp(k));
    // convex hull (gift wrapping is plenty for a few dozen points)
    std::vector<Pt> hull;
    // The leftmost point is certain to be on the hull, so the walk can start there and end when it
    // comes back to it.
    size_t start = 0;
    for (size_t k = 1; k < palm.size(); ++k)
        if (palm[k].x < palm[start].x) start = k;
    size_t cur = start;
    // Each round looks for the point that has no other point to the right of the line towards it,
    // which walks the hull anticlockwise with y up. A negative cross product means that point k is
    // to the right and replaces the candidate. The size limit ends the loop even if equal or
    // aligned points kept it from reaching the start again. palm must not be empty because of the
    // modulo.
    do {
        hull.push_back(palm[cur]);
        size_t next = (cur + 1) % palm.size();
        for (size_t k = 0; k < palm.size(); ++k) {
            const double cross = (palm[next].x - palm[cur].x) * (palm[k].y - palm[cur].y) -
                                 (palm[next].y - palm[cur].y) * (palm[k].x - palm[cur].x);
            if (cross < 0) next = k;
        }
        cur = next;
    } while (cur != start && hull.size() < palm.size() + 1);
    // The thickness of the palm's rim and of the fingers comes from wide strokes, so round joins
    // and caps are what give rounded corners and finger tips.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    auto hullPath = [&]() {
        cairo_new_path(cr);
        for (size_t k = 0; k < hull.size(); ++k) {
            if (k == 0) {
                cairo_move_to(cr, hull[k].x, hull[k].y);
            } else {
                cairo_line_to(cr, hull[k].x, hull[k].y);
            }
        }
        cairo_close_path(cr);
    };
    hullPath();
    setPaint();
    // The stroke adds half its width on the outside, 28 units, or 31 in the outline pass. The
    // design points at the edge of the palm therefore lie well inside the skin. The path is kept
    // after the stroke so the same hull can be filled.
    cairo_set_line_width(cr, 56 + 2 * lw);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    // forearm down to the bottom of the picture
    double minX = 1e9, maxX = -1e9, minY = 1e9;
    // The wrist is measured from the palm points. The lowest y has to be known before the second
    // loop can pick the points within 60 of it. On the left hand the lowest is 75, and the points
    // under 135 reach from x 98 to x 217, so the forearm starts 76 to 239 wide at y 95.
    for (const Pt& q : palm)
        minY = std::min(minY, q.y);
    for (const Pt& q : palm)
        if (q.y < minY + 60) minX = std::min(minX, q.x), maxX = std::max(maxX, q.x);
    // The forearm widens on its way down and starts 20 above the lowest palm point, inside the
    // palm, so no gap can open between them. lw widens it by the same 3 units as the other parts
    // in the outline pass.
    cairo_move_to(cr, minX - 22 - lw, minY + 20);
    cairo_line_to(cr, maxX + 22 + lw, minY + 20);
    cairo_line_to(cr, maxX + 40 + lw, -200);
    cairo_line_to(cr, minX - 40 - lw, -200);
    cairo_close_path(cr);
    setPaint();
    cairo_fill(cr);
    // fingers
    for (int c = 0; c < 5; ++c) {
        // A finger is one thick line from the extended tip through all points of its column, which
        // guarantees that those points are on skin. It runs on into the palm, so the lower end
        // needs no shape of its own. Thumbs are 52 wide, the other fingers 46.
        const Pt tip = fingerTip(cols[c]);
        cairo_move_to(cr, tip.x, tip.y);
        for (int k = cols[c].first; k <= cols[c].last; ++k)
            cairo_line_to(cr, hp(k).x, hp(k).y);
        setPaint();
        cairo_set_line_width(cr, (c == (side == 0 ? 4 : 0) ? 52 : 46) + 2 * lw);
        cairo_stroke(cr);
    }
}

// A side below 0 means both hands, 0 the left and 1 the right; the other hand and leg functions
// use the same convention. The white only matters for its opacity, since drawWithMask uses this as
// a stencil.
void handSilhouette(cairo_t* cr, int side) {
    for (int s = 0; s < 2; ++s)
        if (side < 0 || side == s) handShapes(cr, s, 2, pal::white);
}

void handDetails(cairo_t* cr, int side) {
    for (int s = 0; s < 2; ++s) {
        if (side >= 0 && side != s) continue;
        const Column* cols = s == 0 ? kLeftFingers : kRightFingers;
        for (int c = 0; c < 5; ++c) {
            const Pt tip = fingerTip(cols[c]);
            const Pt a = hp(cols[c].first);
            const double dx = a.x - tip.x, dy = a.y - tip.y, len = std::hypot(dx, dy);
            // Two creases per finger, 80 and 120 units down from the tip. The vector (-dy, dx) /
            // len is at right angles to the finger, so each crease crosses it 12 units to either
            // side however the finger leans.
            for (int k = 1; k <= 2; ++k) {
                const double px = tip.x + dx / len * (40 + 40 * k),
                             py = tip.y + dy / len * (40 + 40 * k);
                line(cr, px - dy / len * 12, py + dx / len * 12, px + dy / len * 12,
                     py - dx / len * 12, darker(pal::skinBride, 0.18), 2);
            }
        }
        // bangles at the wrist
        const double wx = s == 0 ? 160 : 610;
        // Four bangles at y 20, -2, -24 and -46, red and gold by turns. They lie over the forearm,
        // so they have to be drawn after both passes of handShapes.
        for (int k = 0; k < 4; ++k) {
            ellipsePath(cr, wx, 20 - k * 22, 95, 12);
            strokeOnly(cr, k % 2 ? pal::gold : pal::red, 9);
        }
    }
}

// Gives the tip together with a unit vector that points out of the finger, for placing and turning
// the nail. The distance divided by is the 18 units that fingerTip adds, so it cannot be zero for
// a valid column.
Pt fingerTipDir(const Column& c, double* ux, double* uy) {
    const Pt tip = fingerTip(c);
    const Pt a = hp(c.first);
    const double dx = tip.x - a.x, dy = tip.y - a.y, len = std::hypot(dx, dy);
    *ux = dx / len;
    *uy = dy / len;
    return tip;
}

// Only legGeom reads these, and only their smallest and largest x for each leg. Moving a point in
// the middle changes nothing in the drawing; moving an outermost one changes the width of the
// shin, the foot and the spacing of the toes.
const double kLegPoints[82][2] = {
    {178, 693}, {190, 627}, {192, 553}, {192, 484}, {189, 421}, {174, 350}, {154, 278}, {154, 213},
    {239, 667}, {266, 604}, {248, 542}, {239, 480}, {240, 428}, {229, 370}, {212, 318}, {198, 264},
    {209, 208}, {222, 592}, {277, 504}, {277, 453}, {278, 401}, {281, 351}, {256, 308}, {250, 254},
    {258, 202}, {293, 287}, {298, 236}, {299, 183}, {500, 671}, {497, 599}, {491, 529}, {492, 459},
    {488, 401}, {483, 325}, {472, 264}, {460, 197}, {558, 671}, {539, 619}, {569, 571}, {526, 560},
    {527, 499}, {568, 519}, {571, 472}, {539, 435}, {532, 374}, {577, 404}, {584, 351}, {537, 320},
    {521, 260}, {571, 280}, {603, 308}, {615, 244}, {572, 220}, {521, 208}, {578, 635}, {591, 707},
    {270, 651}, {232, 711}, {272, 557}, {217, 521}, {177, 306}, {198, 387}, {210, 453}, {506, 431},
    {511, 288}, {493, 362}, {489, 499}, {494, 562}, {501, 633}, {533, 651}, {528, 594}, {574, 603},
    {528, 533}, {561, 547}, {529, 468}, {578, 435}, {536, 400}, {553, 353}, {569, 320}, {543, 244},
    {488, 226}, {472, 300}};

// Says which leg a 1-based point number belongs to. The table is not sorted by leg: the left one
// has 1 to 28 and also 57 to 63, the rest belong to the right. Adding or reordering points means
// changing these ranges.
bool leftLegPoint(int k) {
    return k <= 28 || (k >= 57 && k <= 63);
}

// All leg drawings, skin, mask, henna and nails, derive their positions from this, which is what
// keeps the layers aligned.
struct LegGeom {
    double cx;          // centre of the shin
    double shinHalf;    // half width of the shin
    double footHalf;    // half width of the foot
    double bigToeSide;  // +1 big toe to the right
};
// Finds the x range of one leg's points and adds a margin, so that the outermost points are still
// on skin. The left leg's points span x 154 to 299, giving a centre of 226.5, a shin half width of
// 98.5 and a foot half width of 106.5. The big toe is on the inner side: to the right on the left
// leg, to the left on the other.
LegGeom legGeom(int side) {
    double minX = 1e9, maxX = -1e9;
    for (int k = 1; k <= 82; ++k) {
        if (leftLegPoint(k) != (side == 0)) continue;
        minX = std::min(minX, kLegPoints[k - 1][0]);
        maxX = std::max(maxX, kLegPoints[k - 1][0]);
    }
    return {(minX + maxX) / 2, (maxX - minX) / 2 + 26, (maxX - minX) / 2 + 34,
            side == 0 ? 1.0 : -1.0};
}

// Adds one closed outline from the shin at y 820 down round the foot and back, without painting
// it. legShapes then adds the toes and paints everything together. The foot is widest between
// about y 200 and y 260 and tapers towards the toes.
void legPath(cairo_t* cr, int side) {
    const LegGeom g = legGeom(side);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, g.cx - g.shinHalf, 820);
    cairo_curve_to(cr, g.cx - g.shinHalf * 1.05, 600, g.cx - g.shinHalf * 0.95, 420,
                   g.cx - g.shinHalf * 0.9, 320);
    cairo_curve_to(cr, g.cx - g.footHalf, 250, g.cx - g.footHalf, 200, g.cx - g.footHalf * 0.9,
                   160);
    cairo_curve_to(cr, g.cx - g.footHalf * 0.4, 120, g.cx + g.footHalf * 0.4, 120,
                   g.cx + g.footHalf * 0.95, 150);
    cairo_curve_to(cr, g.cx + g.footHalf, 210, g.cx + g.footHalf, 260, g.cx + g.shinHalf * 0.9,
                   320);
    cairo_curve_to(cr, g.cx + g.shinHalf * 0.95, 420, g.cx + g.shinHalf * 1.05, 600,
                   g.cx + g.shinHalf, 820);
    cairo_close_path(cr);
}

// Toe tips (five per foot), big toe on the inner side.
std::vector<Pt> toes(int side, double* radius) {
    // Toes are spread from 0.78 of the foot's half width on the outer side to 0.72 on the inner
    // side. On the left foot that is x 143 to x 303 with a radius of about 18. The order matters
    // to callers: index 4 is the big toe, which they draw 1.35 times as large.
    const LegGeom g = legGeom(side);
    std::vector<Pt> out;
    for (int k = 0; k < 5; ++k) {
        const double t = k / 4.0;  // 0 outer .. 1 inner
        const double x = g.cx + g.bigToeSide * (-g.footHalf * 0.78 + t * g.footHalf * 1.5);
        // The row of toes is bowed, 12 units lower in the middle than at the ends, and the big toe
        // is a further 6 lower than the curve gives: the heights are 150, 141.5, 138, 141.5 and
        // 144.
        const double y = 150 - 12 * std::sin(t * M_PI) + (k == 4 ? -6 : 0);
        out.push_back({x, y});
    }
    *radius = g.footHalf * 0.17;
    return out;
}

// Mode 2 paints a plain white stencil for drawWithMask; any other mode gives skin with an outline.
// Both use the same path, so henna is cut off exactly at the edge of the leg.
void legShapes(cairo_t* cr, int side, int mode) {
    for (int s = 0; s < 2; ++s) {
        if (side >= 0 && side != s) continue;
        legPath(cr, s);
        double r = 0;
        const std::vector<Pt> ts = toes(s, &r);
        for (size_t k = 0; k < ts.size(); ++k) {
            ellipsePath(cr, ts[k].x, ts[k].y, r * (k == 4 ? 1.35 : 1.0), r * 1.2);
        }
        if (mode == 2) {
            fillOnly(cr, pal::white);
        } else {
            fillOutline(cr, pal::skinBride, 3);
        }
    }
}

// ------------------------------------------------------------- henna designs

void hennaLine(cairo_t* cr, RGB c, double lw) {
    strokeOnly(cr, c, lw);
}

// r is the distance of the petal tips from the centre. The dots at 1.12 r and the ring at 1.25 r
// lie outside it, so a mandala of r = 62 takes up 77.5 on each side. An odd style fills the petals
// and an even one draws their outline only.
void mandalaAt(cairo_t* cr, double cx, double cy, double r, int petals, RGB c, int style) {
    ellipsePath(cr, cx, cy, r * 0.22, r * 0.22);
    fillOnly(cr, c);
    ellipsePath(cr, cx, cy, r * 0.4, r * 0.4);
    hennaLine(cr, c, 3);
    for (int k = 0; k < petals; ++k) {
        const double a = 2 * M_PI * k / petals;
        // A petal is described once along the x axis and turned into place. Cairo stores path
        // points already transformed, so the petal keeps its position when the transform is
        // restored before painting, and the turn does not carry over to the dot or to the next
        // petal.
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, a);
        cairo_move_to(cr, r * 0.4, 0);
        cairo_curve_to(cr, r * 0.6, r * 0.18, r * 0.85, r * 0.12, r, 0);
        cairo_curve_to(cr, r * 0.85, -r * 0.12, r * 0.6, -r * 0.18, r * 0.4, 0);
        cairo_restore(cr);
        if (style % 2) {
            fillOnly(cr, c);
        } else {
            hennaLine(cr, c, 2.5);
        }
        ellipsePath(cr, cx + r * 1.12 * std::cos(a), cy + r * 1.12 * std::sin(a), 3, 3);
        fillOnly(cr, c);
    }
    ellipsePath(cr, cx, cy, r * 1.25, r * 1.25);
    hennaLine(cr, c, 2);
}

// A drop with a bent tail that ends at (-1.2 r, 1.8 r) before it is turned by rot. As in
// mandalaAt, the transform is undone before painting. The dot is placed afterwards with plain
// coordinates, as a circle at the turning point looks the same at any angle.
void paisley(cairo_t* cr, double cx, double cy, double r, double rot, RGB c) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, rot);
    cairo_move_to(cr, 0, -r);
    cairo_curve_to(cr, r * 1.2, -r, r * 1.2, r * 0.8, 0, r * 0.8);
    cairo_curve_to(cr, -r * 0.6, r * 0.8, -r * 0.5, r * 1.6, -r * 1.2, r * 1.8);
    cairo_curve_to(cr, -r * 0.6, r * 0.6, -r * 1.1, -r, 0, -r);
    cairo_restore(cr);
    hennaLine(cr, c, 2.5);
    ellipsePath(cr, cx, cy, r * 0.35, r * 0.35);
    fillOnly(cr, c);
}

// Henna along finger or leg columns plus a centre piece; design n (1..10)
// chooses the motifs so each design reads differently.
void hennaDesign(cairo_t* cr, int n, RGB c, const std::vector<std::vector<Pt>>& columns,
                 const std::vector<Pt>& centres, double bandStart) {
    // The design number is read in several ways at once: n % 3 picks the centre piece, n % 4 the
    // pattern along the columns, 6 + n the number of petals and n >= 5 adds a lattice. Design 5
    // has a paisley with a small mandala of 11 petals, vines and the lattice. No two numbers from
    // 1 to 12 share both remainders, so the designs stay different. Nothing is clipped here;
    // drawWithMask does that.
    const int petals = 6 + n;
    for (const Pt& ctr : centres) {
        if (n % 3 == 1) {
            mandalaAt(cr, ctr.x, ctr.y, 62, petals, c, n);
        } else if (n % 3 == 2) {
            paisley(cr, ctr.x - 10, ctr.y, 34, 0.4 * n, c);
            mandalaAt(cr, ctr.x + 28, ctr.y - 50, 30, petals, c, n);
        } else {
            // Three small mandalas stacked 70 apart. Passing n + k as the style makes filled and
            // outlined petals alternate down the stack.
            for (int k = 0; k < 3; ++k)
                mandalaAt(cr, ctr.x, ctr.y + 70 - k * 70, 30, petals - 2, c, n + k);
        }
    }
    for (const auto& col : columns) {
        if (col.size() < 2) continue;
        // filled tip
        const Pt a = col[0], b = col[1];
        // (ux, uy) points from the tip down the finger, so subtracting 8 units moves the filled
        // cap out beyond the tip. The first two points of a column must differ, as their distance
        // is a divisor.
        const double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
        const double ux = dx / len, uy = dy / len;
        ellipsePath(cr, a.x - ux * 8, a.y - uy * 8, 18, 18);
        fillOnly(cr, c);
        // bands or vines down the column
        for (size_t k = 1; k < col.size(); ++k) {
            const Pt p = col[k];
            // Even designs leave out the points below bandStart, which keeps the palm or foot bare
            // around the centre piece; odd ones run down the whole column. With the limit of 600
            // used for legs, just the shin points at y 605, 655, 705 and 755 get bands.
            if (p.y < bandStart && n % 2 == 0) continue;
            // Even designs use bands, remainder 1 a vine and remainder 3 rings with a dot in them.
            switch (n % 4) {
                case 0:
                case 2:
                    if (k % 2 == 0) {
                        line(cr, p.x - uy * 20, p.y + ux * 20, p.x + uy * 20, p.y - ux * 20, c, 3);
                        line(cr, p.x - uy * 20 + ux * 8, p.y + ux * 20 + uy * 8,
                             p.x + uy * 20 + ux * 8, p.y - ux * 20 + uy * 8, c, 2);
                    } else {
                        for (int d = -1; d <= 1; ++d) {
                            ellipsePath(cr, p.x + d * uy * 12, p.y - d * ux * 12, 3, 3);
                            fillOnly(cr, c);
                        }
                    }
                    break;
                case 1: {
                    // k starts at 1, so there is a point before this one. The vine swings 14 units
                    // to the right of the earlier point and 14 to the left of this one, which
                    // makes an S between each pair; the small ellipse beside the point is a leaf.
                    const Pt q = col[k - 1];
                    cairo_move_to(cr, q.x, q.y);
                    cairo_curve_to(cr, q.x + 14, (q.y + p.y) / 2, p.x - 14, (q.y + p.y) / 2, p.x,
                                   p.y);
                    hennaLine(cr, c, 2.5);
                    ellipsePath(cr, p.x + 9, p.y, 6, 3);
                    fillOnly(cr, c);
                    break;
                }
                default:
                    ellipsePath(cr, p.x, p.y, 10, 10);
                    hennaLine(cr, c, 2.5);
                    ellipsePath(cr, p.x, p.y, 3, 3);
                    fillOnly(cr, c);
                    break;
            }
        }
    }
    if (n >= 5) {
        // a lattice fills the wide parts on the richer designs
        for (const Pt& ctr : centres) {
            // Nine lines in each direction, 22 units apart, all at 45 degrees as they cover 120
            // units both across and down. They lie from 160 to 40 below the centre and reach far
            // past the hand or foot on either side, relying on the caller's mask to cut them off.
            for (int k = -4; k <= 4; ++k) {
                line(cr, ctr.x - 110 + k * 22, ctr.y - 160, ctr.x + 10 + k * 22, ctr.y - 40, c,
                     1.5);
                line(cr, ctr.x + 110 + k * 22, ctr.y - 160, ctr.x - 10 + k * 22, ctr.y - 40, c,
                     1.5);
            }
        }
    }
}

void drawWithMask(cairo_t* cr, const std::function<void()>& mask,
                  const std::function<void()>& art) {
    // The design and the stencil are drawn into separate off-screen groups, and the first is then
    // painted through the opacity of the second. The art may therefore run past the skin freely.
    // Both groups need the same transform so that they line up, so neither function may leave it
    // changed.
    cairo_push_group(cr);
    art();
    cairo_pattern_t* artPattern = cairo_pop_group(cr);
    cairo_push_group(cr);
    mask();
    cairo_pattern_t* maskPattern = cairo_pop_group(cr);
    cairo_set_source(cr, artPattern);
    cairo_mask(cr, maskPattern);
    // cairo_pop_group hands over a reference that has to be released. The context holds its own
    // reference to the source pattern, so both can be let go here.
    cairo_pattern_destroy(artPattern);
    cairo_pattern_destroy(maskPattern);
}

// Each column starts with the extended finger tip and then lists its design points, so hennaDesign
// puts its filled cap on the real tip. A column of 8 points becomes one of 9. A negative side
// returns both hands, the left one first.
std::vector<std::vector<Pt>> handColumns(int side) {
    std::vector<std::vector<Pt>> out;
    for (int s = 0; s < 2; ++s) {
        if (side >= 0 && side != s) continue;
        const Column* cols = s == 0 ? kLeftFingers : kRightFingers;
        for (int c = 0; c < 5; ++c) {
            std::vector<Pt> col{fingerTip(cols[c])};
            for (int k = cols[c].first; k <= cols[c].last; ++k)
                col.push_back(hp(k));
            out.push_back(col);
        }
    }
    return out;
}

// Per leg this gives five short columns, one for each toe, and three long ones up the foot and
// shin. A toe column has a second point 40 above the tip, which is there to give hennaDesign the
// direction it needs.
std::vector<std::vector<Pt>> legColumns(int side) {
    std::vector<std::vector<Pt>> out;
    for (int s = 0; s < 2; ++s) {
        if (side >= 0 && side != s) continue;
        double r = 0;
        for (const Pt& t : toes(s, &r)) {
            out.push_back({t, {t.x, t.y + 40}});
        }
        const LegGeom g = legGeom(s);
        // up the foot and shin from just above the toes, so the filled cap of
        // each column sits on the toe knuckles rather than under the hem
        for (int k = -1; k <= 1; ++k) {
            std::vector<Pt> col;
            // Twelve points from y 205 to y 755, 50 apart. They stop short of 760, while the leg
            // itself goes on to 820.
            for (double y = 205; y < 760; y += 50)
                col.push_back({g.cx + k * g.shinHalf * 0.55, y});
            out.push_back(col);
        }
    }
    return out;
}

// -------------------------------------------------------- makeup-face layers

// The makeup face: eyes at (157,622) and (333,622), 176 apart (unit 3.14).
const Face kMv{245, 622, 88.0 / 28, pal::skinBride, true};
// The bride's spa face, eyes at (283,666) and (459,666).
const Face kSpa{371, 666, 88.0 / 28, pal::skinBride, true};
// The groom's spa face, eyes at (286,692) and (460,692).
const Face kMenSpa{373, 692, 87.0 / 28, pal::skinGroom, false};
// The groom's dress-up face, eyes at (301,895) and (361,895).
const Face kMd{331, 895, 30.0 / 28, pal::skinGroom, false};

// Eyes for the large faces, almond-shaped where eyesOpen uses ellipses. They reach 15 s to each
// side and about 8.4 s up, and closed-eye patches for these faces have to be at least that large.
void mvEyes(cairo_t* cr, const Face& f, RGB iris) {
    for (int side = -1; side <= 1; side += 2) {
        const double x = f.ex + side * 28 * f.s, y = f.ey;
        cairo_move_to(cr, x - 15 * f.s, y);
        cairo_curve_to(cr, x - 6 * f.s, y + 11 * f.s, x + 6 * f.s, y + 11 * f.s, x + 15 * f.s,
                       y + 1 * f.s);
        cairo_curve_to(cr, x + 6 * f.s, y - 8 * f.s, x - 6 * f.s, y - 8 * f.s, x - 15 * f.s, y);
        fillOutline(cr, pal::white, 2.5);
        // The iris has a radius of 7 s and would stick out below the lower lid, which is only
        // about 6 s down, so it is clipped to the eye shape. The clip has to be undone for each
        // eye: clips only ever shrink, and the second eye would vanish inside the first one's.
        cairo_save(cr);
        // The same almond as the one just filled, repeated because painting uses up the path. The
        // two copies must stay identical, or the iris will be cut off before or after the white
        // ends.
        cairo_move_to(cr, x - 15 * f.s, y);
        cairo_curve_to(cr, x - 6 * f.s, y + 11 * f.s, x + 6 * f.s, y + 11 * f.s, x + 15 * f.s,
                       y + 1 * f.s);
        cairo_curve_to(cr, x + 6 * f.s, y - 8 * f.s, x - 6 * f.s, y - 8 * f.s, x - 15 * f.s, y);
        cairo_clip(cr);
        ellipsePath(cr, x, y + 0.5 * f.s, 7 * f.s, 7 * f.s);
        fillOutline(cr, iris, 1.5, darker(iris, 0.5));
        ellipsePath(cr, x, y + 0.5 * f.s, 3.2 * f.s, 3.2 * f.s);
        fillOnly(cr, pal::ink);
        ellipsePath(cr, x + 2.4 * f.s, y + 3 * f.s, 1.6 * f.s, 1.6 * f.s);
        fillOnly(cr, pal::white);
        cairo_restore(cr);
    }
}

// Leaves a path for the caller to stroke. It follows the upper edge of the almond in mvEyes with
// half an s to spare at the ends and on top; lift moves all of it upwards, which the eyeliner uses
// to sit just above the lid.
void lidCurve(cairo_t* cr, const Face& f, int side, double lift) {
    const double x = f.ex + side * 28 * f.s, y = f.ey;
    cairo_move_to(cr, x - 15.5 * f.s, y + lift);
    cairo_curve_to(cr, x - 6 * f.s, y + 11.5 * f.s + lift, x + 6 * f.s, y + 11.5 * f.s + lift,
                   x + 15.5 * f.s, y + 1 * f.s + lift);
}

// The part of a large face that does not change: ears, oval, sockets, brows, nose and bare lips.
// With eyesToo false the sockets are left empty, so that eyes drawn into another picture can be
// exchanged or hidden without a second pair showing from below.
void mvFaceBase(cairo_t* cr, const Face& f, bool eyesToo) {
    earsAndOval(cr, f);
    // soft eye sockets: the eye layers sit on them
    for (int side = -1; side <= 1; side += 2) {
        ellipsePath(cr, f.ex + side * 28 * f.s, f.ey + 1 * f.s, 16 * f.s, 9 * f.s);
        fillOnly(cr, darker(f.skin, 0.08));
    }
    brows(cr, f, pal::hair);
    noseMouth(cr, f, RGB{0.82, 0.50, 0.45});
    if (eyesToo) mvEyes(cr, f, RGB{0.35, 0.20, 0.10});
}

}  // namespace

// ------------------------------------------------------------ family colours

RGB hairColour(int style) {
    // The double remainder folds any number into 0 to 10, negative ones too: -1 % 11 is -1 in C++,
    // plus 11 is 10. Style 12 gives entry 1.
    return kHair[((style % 11) + 11) % 11];
}
RGB dressColour(int design) {
    static const RGB k[11] = {{0.93, 0.50, 0.62}, pal::red,           pal::maroon,
                              {0.90, 0.45, 0.10}, {0.55, 0.25, 0.65}, {0.10, 0.50, 0.50},
                              {0.95, 0.35, 0.55}, {0.15, 0.30, 0.65}, {0.80, 0.65, 0.15},
                              {0.20, 0.55, 0.30}, {0.70, 0.12, 0.40}};
    // Folded the same way as hairColour, so an unknown design number wraps round and cannot read
    // outside the table.
    return k[((design % 11) + 11) % 11];
}
// Design 0 is the plain outfit: cream for part 1, silver for the others. From design 1 on, the hue
// moves by 0.097 per design and 0.08 per part, so the pieces of one design differ slightly from
// each other. Part 2 of design 3 has a hue of 0.16 + 0.291 = 0.451, and is paler because of its
// lower saturation.
RGB groomColour(int part, int design) {
    if (design == 0) return part == 1 ? pal::cream : pal::silver;
    return hsv(0.08 * part + design * 0.097, part == 2 ? 0.45 : 0.6, part == 2 ? 0.85 : 0.9);
}
// Item 0 is the natural nail, so callers can draw it the same way as a polished one.
RGB nailColour(int i) {
    if (i == 0) return RGB{0.96, 0.80, 0.74};
    return itemColour(i);
}
RGB eyeColour(int i) {
    // Entry 0 is the same brown that mvFaceBase and the spa face use for their eyes, so choosing
    // item 0 leaves the look unchanged.
    static const RGB k[11] = {{0.35, 0.20, 0.10}, {0.25, 0.14, 0.06}, {0.55, 0.38, 0.15},
                              {0.20, 0.55, 0.30}, {0.20, 0.45, 0.80}, {0.45, 0.50, 0.55},
                              {0.70, 0.50, 0.10}, {0.10, 0.08, 0.08}, {0.50, 0.30, 0.70},
                              {0.10, 0.60, 0.60}, {0.60, 0.30, 0.20}};
    return k[((i % 11) + 11) % 11];
}
RGB shadowColour(int i) {
    return itemColour(i);
}
RGB lipColour(int i) {
    static const RGB k[10] = {{0.80, 0.10, 0.20}, {0.90, 0.35, 0.50}, {0.60, 0.08, 0.18},
                              {0.85, 0.40, 0.30}, {0.95, 0.25, 0.35}, {0.55, 0.20, 0.35},
                              {0.75, 0.30, 0.25}, {0.98, 0.50, 0.60}, {0.45, 0.05, 0.12},
                              {0.88, 0.20, 0.45}};
    // Lip colours count from 1, unlike the eye colours: item 1 is the first entry and item 11 is
    // the first again. Item 0 wraps round to the last entry.
    return k[((i - 1) % 10 + 10) % 10];
}

// Fits the rig's rectangle into a box at one scale for both axes, centred, and turns the y axis
// over. A rig 100 wide and 200 high in a 50 by 50 box gets k = min(0.5, 0.25) = 0.25 and a margin
// of 12.5 on the left and right. x1 must be greater than x0 and y1 greater than y0, as the sizes
// are divisors.
void fitRig(cairo_t* cr, double x0, double y0, double x1, double y1, double bx, double by,
            double bw, double bh) {
    const double k = std::min(bw / (x1 - x0), bh / (y1 - y0));
    const double ox = bx + (bw - (x1 - x0) * k) / 2, oy = by + (bh - (y1 - y0) * k) / 2;
    // Cairo applies these to a point in reverse order: first the rig's lower left corner is moved
    // to the origin, then y is flipped and scaled, then the result is placed in the box. y0 ends
    // up at the bottom edge. The transform stays in force, so a caller that draws more than one
    // rig has to save and restore around it.
    cairo_translate(cr, ox, oy + (y1 - y0) * k);
    cairo_scale(cr, k, -k);
    cairo_translate(cr, -x0, -y0);
}

// part picks the picture. i is the item or design number, or a pose in the rigs that have poses; j
// is read by the groom's clothes alone; text names a variant such as "closed", "painted", "red" or
// "left". Pictures that are stacked in the game are separate cases which share a Face or leg
// geometry, so a change to one of those shared values moves the whole stack.
void drawRig(cairo_t* cr, int part, int i, int j, const std::string& text) {
    // Closed eyes can be asked for by name, or with i = 2 in the four rigs listed here. i must not
    // be given that meaning in general, since for most other parts it is an item number.
    const bool closed =
        text == "closed" || (i == 2 && (part == RgCallGroom || part == RgCallBride ||
                                        part == RgHaldiBride || part == RgCarGirls));
    // Read only by the two haldi figures; other parts ignore the word.
    const bool painted = text == "painted";
    switch (part) {
        case RgMenEyes:
        case RgGirlEyes: {
            const Face f{50, 18, 1, part == RgMenEyes ? pal::skinGroom : pal::skinBride,
                         part == RgGirlEyes};
            // A pair of lids on its own, with eyes at x 22 and 78 and s = 1, so the unscaled sizes
            // equal the ones head() uses. The face supplies just the skin colour and, for the
            // woman, the lashes.
            eyesClosed(cr, f, 28, 17, 9);
            break;
        }
        case RgMenuCouple: {
            // bride on the left, groom on the right; blink overlays sit on the eyes
            const Face bride{318, 816, 1, pal::skinBride, true};
            const Face groom{622, 840, 1, pal::skinGroom, false};
            PersonLook pb;
            pb.female = true, pb.skin = pal::skinBride, pb.outfit = pal::red, pb.head = 3,
            pb.headColour = pal::maroon, pb.jewels = true;
            PersonLook pg;
            pg.skin = pal::skinGroom, pg.outfit = pal::cream, pg.head = 2,
            pg.headColour = pal::saffron, pg.moustache = true;
            // the groom's face is fixed by its blink at x 622 and the picture
            // stands at x 56..776 on screen: slim shoulders keep him inside it
            body(cr, groom, pg, {750, 330, 0, 30, 64, 56, 0, false, false});
            // The groom is drawn completely before the bride, so where sleeves and skirt meet she
            // is in front. His hand at x 530 and hers at x 490 come close together between them.
            arms(cr, groom, pg, 750, 64, {530, 480}, {668, 480});
            head(cr, groom, pg);
            body(cr, bride, pb, {718, 560, 30, 0, 64, 48, 190, true, false});
            arms(cr, bride, pb, 718, 64, {250, 500}, {490, 480});
            head(cr, bride, pb);
            // a garland on each
            for (const Face* f : {&bride, &groom}) {
                // Fourteen flowers along the lower part of an ellipse, from 0.1 pi to 0.9 pi. The
                // sine is subtracted, so the string hangs down: its ends are about 154 below the
                // eyes and its middle 230. The groom's is 10 % wider.
                for (int k = 0; k < 14; ++k) {
                    const double a = M_PI * (0.1 + 0.8 * k / 13.0);
                    ellipsePath(cr, f->ex + 62 * std::cos(a) * (f == &bride ? 1 : 1.1),
                                f->ey - 120 - 110 * std::sin(a), 9, 9);
                    fillOutline(cr, k % 2 ? pal::saffron : pal::yellow, 1.5, pal::goldDark);
                }
            }
            // The menu's buttons stand on the lower half of this picture (up
            // to y ~460): the couple stands behind a stage whose front gives
            // the buttons a place of their own.
            flowerStage(cr, -4, 724, 470);
            break;
        }
        case RgGirlHandOpen:
        case RgBoyHandOpen: {
            // The receiving hand, fingers spread. The ring finger runs level
            // through the ring point, so the ring drawn there sits across it.
            const bool girl = part == RgGirlHandOpen;
            const RGB skin = girl ? pal::skinBride : pal::skinGroom;
            // Mirrors the drawing: horizontal offsets are multiplied by dir, so one set of numbers
            // serves both hands. The offsets that are not multiplied belong to the cuff and
            // bangles, which are written out for each hand.
            const double dir = girl ? 1 : -1;  // fingers point right (bride) or left (groom)
            const double W = girl ? 340 : 525;
            const Pt ringPt = girl ? Pt{273, 82} : Pt{128, 91};
            // The hand is built backwards from the ring point, which is fixed by where the ring is
            // drawn. To move the hand, move that point and not the palm.
            const double palmX = ringPt.x - dir * 82, palmY = ringPt.y + 22;
            const double armEnd = girl ? 0 : W;
            capsule(cr, armEnd, palmY + 4, palmX - dir * 30, palmY + 2, 42,
                    girl ? pal::red : pal::cream, 3);
            if (girl) {
                for (int k = 0; k < 4; ++k)
                    line(cr, palmX - 62 - k * 16, palmY - 40, palmX - 62 - k * 16, palmY + 46,
                         k % 2 ? pal::gold : pal::red, 7);
            } else {
                line(cr, palmX + 46, palmY - 42, palmX + 46, palmY + 46, pal::gold, 10);
            }
            // little, ring, middle and index finger from the bottom up
            const double fy[4] = {ringPt.y - 25, ringPt.y, ringPt.y + 25, ringPt.y + 49};
            const double tipX[4] = {ringPt.x + dir * 24, ringPt.x + dir * 44, ringPt.x + dir * 50,
                                    ringPt.x + dir * 38};
            for (int k = 0; k < 4; ++k) {
                // At the palm the fingers are spread 0.7 times as far from the palm's centre line
                // as at the tips, so they fan out. The palm is drawn after them and covers these
                // ends.
                const double baseY = palmY + (fy[k] - palmY) * 0.7;
                capsule(cr, palmX + dir * 24, baseY, tipX[k], fy[k], 11.5, skin, 2.5);
                // knuckle crease
                const double cx = palmX + dir * 24 + (tipX[k] - palmX - dir * 24) * 0.62;
                const double cy = baseY + (fy[k] - baseY) * 0.62;
                // The ring finger gets no crease. On the bride's hand it would be at x 278, only 5
                // units from the ring point at x 273, and would show beside the ring.
                if (k != 1) line(cr, cx, cy - 7, cx, cy + 7, darker(skin, 0.18), 1.5);
            }
            ellipsePath(cr, palmX, palmY, 48, 46);
            fillOutline(cr, skin, 2.5);
            // The thumb goes on after the palm, because it lies in front of it, while the other
            // fingers come out from behind.
            capsule(cr, palmX + dir * 4, palmY + 34, palmX + dir * 44, palmY + 72, 12, skin, 2.5);
            if (girl) {
                // a little henna on the back of her hand
                mandalaAt(cr, palmX, palmY, 24, 8, pal::hennaRed, 1);
            }
            break;
        }
        case RgGirlHandRing:
        case RgBoyHandRing: {
            // The giving hand pinches the ring's band from the side, its finger
            // tips just touching the band: the ring and the finger it goes on
            // stay in view under the hand.
            const bool toGirl =
                part == RgGirlHandRing;  // the groom's hand gives the bride her ring
            const RGB skin = toGirl ? pal::skinGroom : pal::skinBride;
            const Pt ringPt = toGirl ? Pt{17.5, 162} : Pt{593.5, 30.5};
            // Same mirroring as for the open hand, but here the groom's hand points left and the
            // bride's points right.
            const double dir = toGirl ? -1 : 1;  // direction the fingers point
            const double W = toGirl ? 723 : 640;
            // the band's centre lies a little below the ring picture's centre
            const Pt band{ringPt.x, ringPt.y - 5};
            // the groom's ring sits low in its picture: the bride's hand comes
            // down to it from above, so her sleeve stays inside the picture
            const double handX = ringPt.x - dir * 92, handY = ringPt.y + (toGirl ? -4 : 30);
            const double thumbDrop = toGirl ? 14 : 11;
            const double armStart = toGirl ? W : 0;
            capsule(cr, armStart, handY + (toGirl ? 0 : 6), handX - dir * 20, handY,
                    toGirl ? 44 : 36, toGirl ? pal::cream : pal::red, 3);
            if (toGirl) {
                line(cr, handX - dir * 46, handY - 46, handX - dir * 46, handY + 46, pal::gold, 10);
            } else {
                for (int k = 0; k < 3; ++k)
                    line(cr, handX - 44 - k * 14, handY - 38, handX - 44 - k * 14, handY + 38,
                         k % 2 ? pal::gold : pal::red, 7);
            }
            // curled fingers under the index
            for (int k = 0; k < 3; ++k) {
                // Three folded fingers at 8, -7 and -22 from the hand's height, each slightly
                // shorter than the one above. They are drawn before the palm, which hides where
                // they start.
                capsule(cr, handX + dir * 12, handY + 8 - k * 15, handX + dir * (46 - k * 4),
                        handY + 2 - k * 15, 10.5, skin, 2.5);
            }
            ellipsePath(cr, handX, handY, 46, 40);
            fillOutline(cr, skin, 2.5);
            // index and thumb, tips on the band's far side above and below
            capsule(cr, handX + dir * 22, handY + 26, band.x - dir * 25, band.y + 14, 9.5, skin,
                    2.5);
            // Thumb and index both stop 25 short of the band's centre in x, one below it and one
            // above, so the space between them stays open for the ring. The thumb drops 14 for the
            // groom's hand and 11 for the bride's.
            capsule(cr, handX + dir * 14, handY - 28, band.x - dir * 25, band.y - thumbDrop, 10.5,
                    skin, 2.5);
            if (!toGirl) mandalaAt(cr, handX, handY, 20, 8, pal::hennaRed, 1);
            break;
        }
        case RgCallGroom:
        case RgCallBride: {
            const bool bride = part == RgCallBride;
            // The two callers share nothing but the phone idea: she is a full figure with her own
            // arm positions and returns early from the case, he is a large half figure further
            // down.
            if (bride) {
                // Her picture ends on the floor of her room, above the bottom
                // of the screen: she stands there whole, from head to feet.
                const Face f{240, 498, 1.25, pal::skinBride, true};
                PersonLook p;
                p.female = true, p.closed = closed, p.skin = f.skin;
                p.outfit = mix(pal::pink, pal::maroon, 0.35);
                p.trim = pal::gold, p.jewels = true;
                ellipsePath(cr, f.ex, 14, 150, 12);
                fillOnly(cr, pal::ink, 0.18);
                // The shoes are drawn before the body, so the hem at y 28 falls over them and just
                // the toes look out.
                for (int side = -1; side <= 1; side += 2) {
                    ellipsePath(cr, f.ex + side * 34, 20, 24, 11);
                    fillOutline(cr, pal::gold, 2.5, pal::goldDark);
                }
                // With ey = 498 and s = 1.25 the shoulders come out at 360.5 and the waist at
                // 210.5. The arms below use plain offsets from this height and do not scale with
                // the face.
                const double sh = f.ey - 110 * f.s;
                body(cr, f, p, {sh, sh - 150, 28, 14, 68, 50, 170, true, false});
                // right arm down at her side
                capsule(cr, f.ex + 62, sh - 14, f.ex + 84, sh - 150, 17, p.outfit, 2.5);
                ellipsePath(cr, f.ex + 86, sh - 166, 14, 16);
                fillOutline(cr, f.skin, 2.5);
                ellipsePath(cr, f.ex + 85, sh - 148, 15, 5);
                strokeOnly(cr, pal::red, 3.5);
                // The head comes between the two arms: the hanging arm may go behind it, but the
                // phone, the hand and the raised sleeve have to lie over the edge of the face.
                head(cr, f, p);
                // left arm bent up, the phone at her ear
                const double px = f.ex - faceRx(f) - 14, py = f.ey - 24;
                const Pt elbow{f.ex - 118, sh - 110};
                capsule(cr, f.ex - 62, sh - 14, elbow.x, elbow.y, 17, p.outfit, 2.5);
                capsule(cr, elbow.x, elbow.y, px + 4, py - 44, 16, p.outfit, 2.5);
                roundRectPath(cr, px - 18, py - 50, 36, 92, 9);
                fillOutline(cr, pal::ink, 3, pal::ink);
                roundRectPath(cr, px - 13, py - 40, 26, 70, 4);
                fillOnly(cr, pal::sky);
                // The hand is drawn over the lower body of the phone, so it appears to hold it
                // from the front, and the bangle then hides the seam to the sleeve.
                ellipsePath(cr, px + 6, py - 34, 19, 21);
                fillOutline(cr, f.skin, 2.5);
                ellipsePath(cr, px + 2, py - 56, 17, 5);
                strokeOnly(cr, pal::red, 3.5);
                break;
            }
            const Face f{240, 470.0, 2.4, pal::skinGroom, false};
            PersonLook p;
            p.closed = closed, p.skin = f.skin, p.outfit = pal::blue;
            p.trim = pal::gold, p.moustache = true;
            const double sh = f.ey - 190 * f.s / 2.4;
            body(cr, f, p, {sh, -100, -200, -200, 170, 150, 0, false, false});
            head(cr, f, p);
            // phone at the ear, held by the hand; the arm comes up from below
            const double px = f.ex - faceRx(f) - 18, py = f.ey - 30;
            // The sleeve comes up from below y 0 and ends under the phone; phone, screen and hand
            // follow in that order so each lies over the one before.
            capsule(cr, px - 40, -20, px + 6, py - 40, 30, p.outfit, 3);
            roundRectPath(cr, px - 22, py - 60, 44, 110, 10);
            fillOutline(cr, pal::ink, 3, pal::ink);
            roundRectPath(cr, px - 16, py - 48, 32, 84, 5);
            fillOnly(cr, pal::sky);
            ellipsePath(cr, px + 6, py - 40, 24, 26);
            fillOutline(cr, f.skin, 3);
            break;
        }
        case RgHaldiBride: {
            const Face f{390, 785, 1.0,
                         painted ? mix(pal::skinBride, pal::haldi, 0.75) : pal::skinBride, true};
            PersonLook p;
            p.female = true, p.closed = closed, p.skin = f.skin;
            p.outfit = painted ? mix(pal::white, pal::haldi, 0.7) : pal::white;
            p.trim = pal::pink;
            p.hair = pal::hair, p.jewels = true;
            const RGB trousers = pal::leaf;
            // legs in a sharara down to the floor of the stage, feet bare
            for (int side = -1; side <= 1; side += 2) {
                const double x = side < 0 ? 362 : 433;
                // The legs are drawn here, so body() is told below to leave its own out. They have
                // to come first: their tops at y 474 are hidden by the tunic, which ends at y 466.
                polyPath(cr, {x - 34, 474, x + 34, 474, x + 52, 104, x - 52, 104});
                fillOutline(cr, painted ? mix(trousers, pal::haldi, 0.6) : trousers, 2.5);
                line(cr, x - 50, 112, x + 50, 112, pal::pink, 5);
                ellipsePath(cr, x + side * 8, 94, 24, 13);
                fillOutline(cr, f.skin, 2.5);
            }
            // arms hanging beside the kurti
            for (int side = -1; side <= 1; side += 2) {
                const double x = side < 0 ? 312 : 482;
                // Bare arms go behind the tunic, so the body drawn next covers the shoulders. The
                // short sleeves come after it and lie over both arm and tunic.
                capsule(cr, x + (side < 0 ? 8 : -8), 665, x, 395, 22, f.skin, 2.5);
                ellipsePath(cr, x, 378, 20, 24);
                fillOutline(cr, f.skin, 2.5);
                ellipsePath(cr, x, 420, 22, 6);
                strokeOnly(cr, pal::red, 4);
            }
            // skirt, sitting and legs are all false, which leaves neck, torso, neckline and
            // buttons.
            body(cr, f, p, {690, 466, 0, 0, 68, 66, 0, false, false, false});
            // short sleeves
            for (int side = -1; side <= 1; side += 2) {
                capsule(cr, f.ex + side * 60, 672, f.ex + side * 88, 620, 22,
                        painted ? mix(p.outfit, pal::haldi, 0.5) : p.outfit, 2.5);
            }
            head(cr, f, p);
            if (painted) {
                // paste smeared over skin and clothes alike
                cairo_save(cr);
                cairo_push_group(cr);
                // Sixty dabs over x 300 to 500 and y 280 to 840. The steps of 37 and 53, wrapped
                // at 200 and 560, scatter them without a random generator, so each build gives the
                // same picture: dab 1 is at (337, 333), dab 6 at (322, 598).
                for (int k = 0; k < 60; ++k) {
                    const double x = 300 + std::fmod(k * 37.0, 200),
                                 y = 280 + std::fmod(k * 53.0, 560);
                    ellipsePath(cr, x, y, 16 + (k % 4) * 4, 10 + (k % 3) * 4);
                }
                // The dabs are one path with one fill. Overlaps are therefore as transparent as
                // single dabs, which would not be so if each were painted by itself.
                setColour(cr, pal::haldi, 0.85);
                cairo_fill(cr);
                cairo_pop_group_to_source(cr);
                cairo_paint(cr);
                cairo_restore(cr);
                // Clears any path left over, so the eyes drawn next do not get joined to it.
                cairo_new_path(cr);
                // keep the eyes and mouth readable over the paste
                if (closed) {
                    // The face has s = 1, so these sizes need no scaling and match the eyes that
                    // head() drew under the paste.
                    eyesClosed(cr, f, 28, 17, 9);
                } else {
                    eyesOpen(cr, f, RGB{0.35, 0.20, 0.10});
                }
                noseMouth(cr, f, pal::red);
            }
            break;
        }
        case RgHaldiGroom: {
            const Face f{387, 771, 1.3, pal::skinGroom, false};
            // The tint is applied to arms and legs, while the neck and head below use the plain
            // skin colour. That is the same rule the paste follows.
            const RGB skin = painted ? mix(pal::skinGroom, pal::haldi, 0.75) : pal::skinGroom;
            const RGB vest = painted ? mix(pal::white, pal::haldi, 0.45) : pal::white;
            const RGB dhoti =
                painted ? mix(pal::yellow, pal::haldi, 0.4) : lighter(pal::yellow, 0.3);
            // low stool
            roundRectPath(cr, 230, 120, 330, 50, 10);
            fillOutline(cr, pal::wood, 3);
            // crossed legs: thighs out to the knees, shins crossing in front
            polyPath(cr, {300, 350, 480, 350, 610, 270, 600, 232, 170, 240, 165, 285});
            // This figure does not use body(): sitting cross-legged needs its own shapes. The
            // order is stool, cloth, shins, arms, vest, neck, head, with the vest covering the
            // tops of the arms at y 590.
            fillOutline(cr, dhoti, 3);
            capsule(cr, 175, 262, 400, 178, 26, skin, 3);
            capsule(cr, 600, 250, 420, 175, 26, skin, 3);
            ellipsePath(cr, 410, 172, 30, 18);
            fillOutline(cr, skin, 3);
            // arms resting on the knees
            capsule(cr, 262, 590, 256, 372, 29, skin, 3);
            capsule(cr, 254, 362, 192, 338, 27, skin, 3);
            capsule(cr, 512, 590, 530, 430, 29, skin, 3);
            capsule(cr, 530, 430, 562, 345, 27, skin, 3);
            ellipsePath(cr, 182, 342, 26, 22);
            fillOutline(cr, skin, 3);
            ellipsePath(cr, 572, 340, 26, 22);
            fillOutline(cr, skin, 3);
            // vest over the chest
            polyPath(cr, {272, 612, 502, 612, 478, 340, 296, 340});
            fillOutline(cr, vest, 3);
            PersonLook p;
            p.skin = pal::skinGroom, p.moustache = true;
            roundRectPath(cr, f.ex - 18, 600, 36, 70, 8);
            fillOutline(cr, pal::skinGroom, 3);
            head(cr, f, p);
            if (painted) {
                // paste on the arms, chest and legs; the face stays as it is
                cairo_push_group(cr);
                // The highest spots are at y 570 and reach 22 further, to 592, which keeps them
                // off the neck that starts at y 600. New spots should stay under that line.
                const double spots[][2] = {
                    {260, 560}, {255, 470}, {250, 400}, {215, 350}, {520, 560}, {530, 470},
                    {548, 390}, {400, 570}, {350, 570}, {440, 560}, {220, 250}, {300, 215},
                    {380, 185}, {560, 235}, {480, 200}, {430, 180}, {330, 480}, {440, 470}};
                for (const auto& sp : spots)
                    ellipsePath(cr, sp[0], sp[1], 30, 22);
                setColour(cr, pal::haldi, 0.85);
                cairo_fill(cr);
                cairo_pop_group_to_source(cr);
                cairo_paint(cr);
            }
            break;
        }
        case RgHands: {
            // Only the left hand can be asked for by itself; any other text draws both.
            const int side = text == "left" ? 0 : -1;
            // The outline pass is finished for both hands before any skin is drawn. Done hand by
            // hand, the second outline could run over the first hand's skin. The loop after this
            // one adds the skin, and the details go on top.
            for (int s = 0; s < 2; ++s)
                if (side < 0 || side == s) handShapes(cr, s, 0, pal::skinBride);
            for (int s = 0; s < 2; ++s)
                if (side < 0 || side == s) handShapes(cr, s, 1, pal::skinBride);
            handDetails(cr, side);
            break;
        }
        case RgHandDesign: {
            const bool red = text == "red";
            const int side = text == "left" ? 0 : -1;
            const RGB c = red ? pal::hennaRed : pal::hennaFresh;
            std::vector<Pt> centres;
            if (side != 1) centres.push_back({165, 250});
            if (side != 0 && side != 2) centres.push_back({600, 250});
            // The columns come from the same design points as the hand shape, so the pattern
            // follows the fingers. Bands on even designs stop at y 360, leaving the palm to the
            // centre piece at y 250.
            drawWithMask(
                cr, [&]() { handSilhouette(cr, side); },
                [&]() { hennaDesign(cr, i, c, handColumns(side), centres, 360); });
            if (!red) {
                // fresh paste stands proud: a faint light edge
                cairo_save(cr);
                // With y up this shifts the lighter copy to the upper left. Its stencil is drawn
                // inside the same transform and moves along with it.
                cairo_translate(cr, -1.5, 1.5);
                drawWithMask(
                    cr, [&]() { handSilhouette(cr, side); },
                    [&]() {
                        hennaDesign(cr, i, lighter(c, 0.35), handColumns(side), centres, 360);
                    });
                cairo_restore(cr);
                // The design is painted again over the shifted copy, so that just a narrow light
                // edge remains visible around it. Without this pass the pale copy would be on top.
                // Stained henna skips both steps and looks flat.
                drawWithMask(
                    cr, [&]() { handSilhouette(cr, side); },
                    [&]() { hennaDesign(cr, i, c, handColumns(side), centres, 360); });
            }
            break;
        }
        case RgHandNails: {
            for (int s = 0; s < 2; ++s) {
                const Column* cols = s == 0 ? kLeftFingers : kRightFingers;
                for (int c = 0; c < 5; ++c) {
                    double ux = 0, uy = 0;
                    const Pt tip = fingerTipDir(cols[c], &ux, &uy);
                    cairo_save(cr);
                    // The nail is centred 14 units back from the tip, which is 4 beyond the
                    // column's first design point. The turn puts its longer axis along the finger,
                    // and is undone before painting, as the path is already in place.
                    cairo_translate(cr, tip.x - ux * 14, tip.y - uy * 14);
                    cairo_rotate(cr, std::atan2(uy, ux));
                    ellipsePath(cr, 0, 0, 14, 11);
                    cairo_restore(cr);
                    // a pale rim and a gloss keep a red polish readable on
                    // fingertips the henna has stained dark
                    fillOutline(cr, nailColour(i), 3, RGB{0.99, 0.93, 0.86});
                    // The gloss is 16 units back from the tip and 4 to the left of the finger's
                    // direction, so it leans with the finger instead of sitting at a fixed side of
                    // the picture.
                    ellipsePath(cr, tip.x - ux * 16 - uy * 4, tip.y - uy * 16 + ux * 4, 4, 3);
                    fillOnly(cr, pal::white, 0.75);
                }
            }
            break;
        }
        case RgLegs: {
            const int side = text == "left" ? 0 : -1;
            legShapes(cr, side, 1);
            for (int s = 0; s < 2; ++s) {
                if (side >= 0 && side != s) continue;
                const LegGeom g = legGeom(s);
                // ankle bones and a toe ring
                cairo_arc(cr, g.cx, 330, g.shinHalf * 0.8, M_PI * 1.1, M_PI * 1.9);
                strokeOnly(cr, darker(pal::skinBride, 0.15), 2);
            }
            break;
        }
        case RgLegDesign: {
            const bool red = text == "red";
            const int side = text == "left" ? 0 : -1;
            const RGB c = red ? pal::hennaRed : pal::hennaFresh;
            std::vector<Pt> centres;
            // The centre piece is placed on the foot, in the middle of each leg as legGeom finds
            // it, and not at fixed positions as for the hands.
            for (int s = 0; s < 2; ++s)
                if (side < 0 || side == s) centres.push_back({legGeom(s).cx, 250});
            // Same steps as for the hands, without the raised edge for fresh paste. The stencil
            // includes the toes, so their filled caps are kept.
            drawWithMask(
                cr, [&]() { legShapes(cr, side, 2); },
                [&]() { hennaDesign(cr, i, c, legColumns(side), centres, 600); });
            break;
        }
        case RgToeNails: {
            for (int s = 0; s < 2; ++s) {
                double r = 0;
                const std::vector<Pt> ts = toes(s, &r);
                for (size_t k = 0; k < ts.size(); ++k) {
                    // The factor for the big toe must equal the one in legShapes. The nail is
                    // moved down by 0.3 of the radius because the toes point downwards in this
                    // picture.
                    const double rr = r * (k == 4 ? 1.35 : 1.0);
                    ellipsePath(cr, ts[k].x, ts[k].y - rr * 0.3, rr * 0.6, rr * 0.55);
                    // pale rim, as on the hands: readable on henna-dark toes
                    fillOutline(cr, nailColour(i), 2.5, RGB{0.99, 0.93, 0.86});
                }
            }
            break;
        }
        case RgLegHands: {
            // The bride holds her lifted skirt from inside: the fists and
            // sleeves stay above its hem, so only the skirt is seen beside the
            // legs (a hand beside a leg reads as a third limb).
            for (int side = 0; side < 2; ++side) {
                const double x = side ? 672 : 95, y = 650;
                // Points from each hand towards the middle of the picture, so the sleeves and
                // thumbs of the two sides mirror each other.
                const double in = side ? -1 : 1;
                polyPath(cr, {x - 22 + in * 10, 600, x + 22 + in * 10, 600, x + 30, y + 30, x - 30,
                              y + 30});
                fillOutline(cr, pal::red, 3);
                // The fist covers the middle of the sleeve, then the finger lines and the thumb go
                // over the fist.
                ellipsePath(cr, x, y, 33, 18);
                fillOutline(cr, pal::skinBride, 3);
                for (int k = 0; k < 3; ++k)
                    line(cr, x - 16 + k * 16, y - 4, x - 16 + k * 16, y - 17,
                         darker(pal::skinBride, 0.25), 2);
                capsule(cr, x + in * 30, y + 4, x + in * 16, y - 6, 8, pal::skinBride, 2.5);
            }
            break;
        }
        case RgLegSkirt: {
            // lifted lehenga: its embroidered hem runs along the bottom edge
            const double y0 = 753, y1 = 985;
            cairo_rectangle(cr, -10, y0 + 30, 790, y1 - y0);
            fillOnly(cr, pal::red);
            // Half circles of radius 24 every 48 units: each arc ends where the next one starts,
            // so they form one connected scalloped edge hanging below the rectangle. The step has
            // to stay at twice the radius.
            for (double x = -10; x < 790; x += 48) {
                cairo_arc(cr, x + 24, y0 + 30, 24, M_PI, 2 * M_PI);
            }
            fillOnly(cr, pal::red);
            cairo_move_to(cr, -10, y0 + 28);
            for (double x = -10; x < 790; x += 48)
                cairo_arc_negative(cr, x + 24, y0 + 28, 24, M_PI, 0);
            strokeOnly(cr, pal::gold, 8);
            for (double x = 14; x < 790; x += 48) {
                starPath(cr, x, y0 + 70, 10, 4, 6);
                fillOnly(cr, pal::gold);
            }
            for (double x = 40; x < 790; x += 96) {
                for (double y = y0 + 120; y < y1; y += 60) {
                    ellipsePath(cr, x + (static_cast<int>(y) % 2) * 48, y, 5, 5);
                    fillOnly(cr, pal::gold, 0.8);
                }
            }
            break;
        }
        case RgLegBack: {
            cairo_rectangle(cr, -10, 1100, 790, 90);
            fillOnly(cr, darker(pal::red, 0.1));
            for (double x = 0; x < 780; x += 40)
                line(cr, x, 1100, x, 1190, darker(pal::red, 0.3), 4);
            break;
        }
        case RgSpaBody: {
            const Face& f = kSpa;
            // Long hair is wanted only here. It goes first, so that neck, towel and face lie in
            // front of it and it shows at the sides.
            hairBack(cr, f, pal::hair, true);
            roundRectPath(cr, f.ex - 50, 300, 100, 140, 30);
            fillOutline(cr, f.skin, 3);
            // towel wrapped under the arms
            cairo_move_to(cr, 40, 24);
            cairo_curve_to(cr, 60, 300, 160, 360, 300, 330);
            cairo_line_to(cr, f.ex, 250);
            cairo_line_to(cr, 440, 330);
            cairo_curve_to(cr, 580, 360, 690, 300, 710, 24);
            cairo_close_path(cr);
            fillOutline(cr, pal::white, 4);
            for (double x = 80; x < 700; x += 60)
                line(cr, x, 40, x + 10, 250, pal::rose, 3);
            cairo_move_to(cr, 300, 330);
            cairo_line_to(cr, f.ex, 250);
            cairo_line_to(cr, 440, 330);
            strokeOnly(cr, pal::rose, 6);
            // The face lives here, not with the open eyes: the blink hides
            // those, and only the eyes may go.
            mvFaceBase(cr, f, false);
            break;
        }
        case RgSpaFace: {
            const Face& f = kSpa;
            mvEyes(cr, f, RGB{0.35, 0.20, 0.10});
            // lashes on the open eyes
            for (int side = -1; side <= 1; side += 2) {
                // No lift: the lash line lies directly on the upper edge of the eye, where the
                // makeup version with its liner sits half an s higher.
                lidCurve(cr, f, side, 0);
                strokeOnly(cr, pal::ink, 4);
            }
            break;
        }
        case RgSpaHair: {
            const Face& f = kSpa;
            // a towel band holding the hair back from the forehead
            cairo_move_to(cr, f.ex - 200, 800);
            cairo_curve_to(cr, f.ex - 220, 960, f.ex + 220, 960, f.ex + 200, 800);
            cairo_curve_to(cr, f.ex + 120, 830, f.ex - 120, 830, f.ex - 200, 800);
            fillOutline(cr, pal::rose, 4);
            for (int k = 0; k < 5; ++k) {
                cairo_move_to(cr, f.ex - 180 + k * 10, 830 + k * 22);
                cairo_curve_to(cr, f.ex - 60, 850 + k * 22, f.ex + 60, 850 + k * 22,
                               f.ex + 180 - k * 10, 830 + k * 22);
                strokeOnly(cr, lighter(pal::rose, 0.5), 4);
            }
            break;
        }
        case RgClosedEyes: {
            const Face& f = kSpa;
            // Drawing units: 88 is 28 s for this face. The patch of 52 by 27 has to cover the
            // almond eyes of RgSpaFace, which reach about 47 to the side and 26 up. The size must
            // grow if mvEyes does.
            eyesClosed(cr, f, 88, 52, 27);
            break;
        }
        case RgMenSpaEyes: {
            const Face& f = kMenSpa;
            // Here half the distance between the eyes is 87, as in the definition of this face.
            // These lids lie over eyes that are part of the body picture.
            eyesClosed(cr, f, 87, 50, 26);
            break;
        }
        case RgGroomEyes: {
            // For this face 28 s is exactly 30. The other two numbers are close to the 17 s and 9
            // s that head() uses.
            eyesClosed(cr, kMd, 30, 18.5, 9.5);
            break;
        }
        case RgSpaDust:
        case RgMenSpaDust: {
            const Face& f = part == RgSpaDust ? kSpa : kMenSpa;
            unsigned seed = part == RgSpaDust ? 7u : 11u;
            for (int k = 0; k < 90; ++k) {
                // A small generator with a fixed start value for each face, so the specks are the
                // same in each build. Overflow is well defined for unsigned numbers and is part of
                // how it works. The shift drops the low bits, which repeat quickly in this kind of
                // generator.
                seed = seed * 1103515245u + 12345u;
                const double a = (seed >> 8) % 6283 / 1000.0;
                seed = seed * 1103515245u + 12345u;
                // The square root spreads the specks evenly over the area; a plain random radius
                // would crowd them near the middle.
                const double r = std::sqrt(((seed >> 8) % 1000) / 1000.0);
                const double x = f.ex + std::cos(a) * r * 150,
                             y = faceCy(f) + std::sin(a) * r * 180;
                // Specks within 50 units of an eye are left out, so they do not lie on the eyes or
                // on the lids that cover them.
                if (std::hypot(x - (f.ex - 88), y - f.ey) < 50 ||
                    std::hypot(x - (f.ex + 88), y - f.ey) < 50)
                    continue;
                ellipsePath(cr, x, y, 3 + k % 4, 3 + k % 3);
                fillOnly(cr, RGB{0.45, 0.36, 0.28}, 0.7);
            }
            break;
        }
        case RgBlackDots: {
            unsigned seed = 5u;
            for (int k = 0; k < 40; ++k) {
                seed = seed * 1103515245u + 12345u;
                const double x = -110 + (seed >> 8) % 220;
                seed = seed * 1103515245u + 12345u;
                const double y = -60 + (seed >> 8) % 120;
                if (std::fabs(x) < 20 && y > -10) continue;
                ellipsePath(cr, 382 + x, 546 + y, 2.8, 2.8);
                fillOnly(cr, pal::ink, 0.85);
            }
            break;
        }
        case RgDarkPatch: {
            cairo_pattern_t* g = cairo_pattern_create_radial(60, 42, 0, 60, 42, 58);
            cairo_pattern_add_color_stop_rgba(g, 0, 0.40, 0.25, 0.30, 0.55);
            cairo_pattern_add_color_stop_rgba(g, 1, 0.40, 0.25, 0.30, 0);
            cairo_save(cr);
            // tilted down towards the nose: the left and right patches mirror each other
            cairo_translate(cr, 60, 35);
            cairo_rotate(cr, i == 1 ? -0.12 : 0.12);
            cairo_translate(cr, -60, -35);
            cairo_scale(cr, 1, 0.55);
            cairo_set_source(cr, g);
            ellipsePath(cr, 60, 76, 58, 58);
            cairo_fill(cr);
            cairo_restore(cr);
            cairo_pattern_destroy(g);
            break;
        }
        case RgPimple:
            ellipsePath(cr, 15, 15, 10, 10);
            fillOutline(cr, RGB{0.88, 0.40, 0.40}, 2, RGB{0.70, 0.25, 0.25});
            break;
        case RgEyebrowHair: {
            // from the anchor at the bottom-right corner up and out
            const double bend = 2 + i * 1.5, reach = 4 + (i % 4) * 3;
            cairo_move_to(cr, 38, 2);
            cairo_curve_to(cr, 30, 10 + i % 3, 22 - bend, 18, reach, 30 - (i % 2) * 4);
            strokeOnly(cr, pal::hair, 3 + (i % 2));
            break;
        }
        case RgFaceMask: {
            const bool groom = text == "groom";
            const Face& f = groom ? kMenSpa : kSpa;
            static const RGB kMasks[3] = {
                {0.55, 0.78, 0.45}, {0.96, 0.95, 0.90}, {0.55, 0.36, 0.22}};
            // Mask numbers start at 1 and repeat after three. i must be 1 or more: unlike the
            // colour functions, this index is not folded back from negative values.
            const RGB c = kMasks[(i - 1) % 3];
            // The holes for eyes and mouth are cut with the clear operator. Inside a group it
            // removes only the mask; drawn directly, it would also erase whatever the picture
            // already holds.
            cairo_push_group(cr);
            ellipsePath(cr, f.ex, faceCy(f) - 10, faceRx(f) * 0.92, faceRy(f) * 0.92);
            fillOutline(cr, c, 3, darker(c, 0.25));
            for (int k = 0; k < 40; ++k) {
                // Each fleck turns 2.4 radians further than the last, while its distance jumps
                // between 30 and 169, which scatters them over the mask in a repeatable way. They
                // have to be drawn before the holes are cut.
                const double a = k * 2.4, r = 30 + (k * 37) % 140;
                ellipsePath(cr, f.ex + r * std::cos(a), faceCy(f) + r * 1.1 * std::sin(a), 5, 4);
                fillOnly(cr, darker(c, 0.12));
            }
            cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
            for (int side = -1; side <= 1; side += 2) {
                ellipsePath(cr, f.ex + side * 88, f.ey, 54, 30);
                cairo_fill(cr);
            }
            // The mouth opening uses the same 42 s offset as noseMouth, so it stays on the lips if
            // the face is moved or scaled.
            ellipsePath(cr, f.ex, f.ey - 42 * f.s, 56, 28);
            cairo_fill(cr);
            cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
            cairo_pop_group_to_source(cr);
            cairo_paint(cr);
            break;
        }
        case RgMenSpaBody: {
            const Face& f = kMenSpa;
            roundRectPath(cr, f.ex - 60, 300, 120, 200, 30);
            fillOutline(cr, f.skin, 3);
            // robe
            cairo_move_to(cr, 0, -170);
            cairo_curve_to(cr, 20, 260, 150, 360, 300, 370);
            cairo_line_to(cr, f.ex, 250);
            cairo_line_to(cr, 450, 370);
            cairo_curve_to(cr, 600, 360, 740, 260, 768, -170);
            cairo_close_path(cr);
            fillOutline(cr, lighter(pal::blue, 0.7), 4);
            cairo_move_to(cr, 300, 370);
            cairo_line_to(cr, f.ex, 250);
            cairo_line_to(cr, 450, 370);
            strokeOnly(cr, pal::blue, 8);
            // Unlike the bride's spa picture, this one includes the open eyes; the separate lids
            // are simply laid over them for a blink. Moustache and hair follow because they lie
            // over the face.
            mvFaceBase(cr, f, true);
            moustache(cr, f, pal::hair);
            hairFront(cr, f, pal::hair);
            break;
        }
        case RgMvBody: {
            const Face& f = kMv;
            // The neck reaches up to y 450, past the chin at about y 358, so the face picture
            // placed over this one hides its upper end.
            roundRectPath(cr, f.ex - 50, 250, 100, 200, 30);
            fillOutline(cr, f.skin, 3);
            cairo_move_to(cr, 0, 58);
            cairo_curve_to(cr, 20, 230, 120, 270, f.ex - 40, 280);
            cairo_curve_to(cr, f.ex - 20, 230, f.ex + 20, 230, f.ex + 40, 280);
            cairo_curve_to(cr, 390, 270, 480, 230, 520, 58);
            cairo_close_path(cr);
            fillOutline(cr, f.skin, 3);
            // choli with a gold border
            cairo_move_to(cr, 10, 58);
            cairo_curve_to(cr, 30, 180, 100, 200, f.ex - 60, 190);
            cairo_curve_to(cr, f.ex - 20, 140, f.ex + 20, 140, f.ex + 60, 190);
            cairo_curve_to(cr, 400, 200, 470, 180, 510, 58);
            cairo_close_path(cr);
            fillOutline(cr, pal::red, 3);
            cairo_move_to(cr, 30, 140);
            cairo_curve_to(cr, 100, 196, f.ex - 60, 190, f.ex, 150);
            cairo_curve_to(cr, f.ex + 60, 190, 400, 196, 470, 140);
            strokeOnly(cr, pal::gold, 8);
            break;
        }
        case RgMvFace:
            // Without "eyes" the sockets stay empty for the exchangeable eye layer. Both use kMv,
            // as do the layers for shadow, liner, lashes, lips, blush, earrings and hair, so
            // changing that face moves all of them, but not the bindi, which has fixed
            // coordinates.
            mvFaceBase(cr, kMv, text == "eyes");
            break;
        case RgMvEyes:
            mvEyes(cr, kMv, eyeColour(i));
            break;
        case RgMvShadow: {
            const Face& f = kMv;
            for (int side = -1; side <= 1; side += 2) {
                const double x = f.ex + side * 28 * f.s, y = f.ey;
                cairo_move_to(cr, x - 17 * f.s, y + 1 * f.s);
                // The lower edge runs just above the upper lid and the upper edge bulges to about
                // 15 s above the eye, near the brow. The eye itself is left free, so this layer
                // can go over or under the eyes.
                cairo_curve_to(cr, x - 6 * f.s, y + 12 * f.s, x + 6 * f.s, y + 12 * f.s,
                               x + 17 * f.s, y + 2 * f.s);
                cairo_curve_to(cr, x + 8 * f.s, y + 20 * f.s, x - 8 * f.s, y + 21 * f.s,
                               x - 17 * f.s, y + 1 * f.s);
                fillOnly(cr, shadowColour(i), 0.8);
                // Even items have six sparkles on each lid, in a zigzag between 14 s and 16 s
                // above the eye.
                if (i % 2 == 0) {
                    for (int k = 0; k < 6; ++k) {
                        ellipsePath(cr, x - 10 * f.s + k * 4 * f.s,
                                    y + 14 * f.s + (k % 2) * 2 * f.s, 1.8, 1.8);
                        fillOnly(cr, pal::white, 0.9);
                    }
                }
            }
            break;
        }
        case RgMvLiner: {
            const Face& f = kMv;
            for (int side = -1; side <= 1; side += 2) {
                lidCurve(cr, f, side, 0.5 * f.s);
                strokeOnly(cr, pal::ink, 5);
                const double x = f.ex + side * 28 * f.s;
                // The wing starts at the outer corner and points up and away from the nose; side
                // mirrors it.
                line(cr, x + side * 15 * f.s, f.ey + 1.5 * f.s, x + side * 21 * f.s, f.ey + 6 * f.s,
                     pal::ink, 4);
            }
            break;
        }
        case RgMvLashes: {
            const Face& f = kMv;
            // Item 0 is the natural look with five short lashes. The others have 6 to 9 lashes
            // with a length of 5, 7 or 9 s, from two cycles that do not run in step. Item 5 has 6
            // + 1 = 7 lashes of 9 s, about 28 units.
            const int n = i == 0 ? 5 : 6 + i % 4;
            const double len = i == 0 ? 4 * f.s : (5 + (i % 3) * 2) * f.s;
            const RGB c = (i == 4 || i == 9) ? RGB{0.20, 0.20, 0.55}
                                             : (i == 7 ? RGB{0.35, 0.18, 0.10} : pal::ink);
            for (int side = -1; side <= 1; side += 2) {
                const double x = f.ex + side * 28 * f.s, y = f.ey;
                for (int k = 0; k < n; ++k) {
                    const double t = (k + 0.5) / n;
                    // The roots are spread evenly over 28 s and follow the arch of the lid through
                    // the sine, so the lashes in the middle start highest.
                    const double px = x - 14 * f.s + t * 28 * f.s;
                    const double py = y + 8 * f.s * std::sin(t * M_PI) + 1 * f.s;
                    // Runs from -1 at the left of the eye to 1 at the right, so the lashes fan
                    // out. The extra term with side in the curve below bends the tips towards the
                    // temple on both eyes.
                    const double outward = (t - 0.5) * 2;
                    cairo_move_to(cr, px, py);
                    cairo_curve_to(cr, px + outward * len * 0.3, py + len * 0.6,
                                   px + outward * len * 0.6 + side * (i % 2) * 3, py + len,
                                   px + outward * len * 0.8 + side * len * 0.3, py + len * 1.1);
                    strokeOnly(cr, c, i == 0 ? 2.5 : 3.2);
                }
                // Items from 6 on also get four short lashes on the lower lid, from 6 s to 9 s
                // below the eye.
                if (i >= 6) {
                    for (int k = 0; k < 4; ++k) {
                        const double px = x - 9 * f.s + k * 6 * f.s;
                        line(cr, px, y - 6 * f.s, px - side * 1.5, y - 9 * f.s, c, 2);
                    }
                }
            }
            break;
        }
        case RgMvLips: {
            const Face& f = kMv;
            const double my = f.ey - 42 * f.s;
            // Slightly larger than the bare lips of noseMouth, 14 s to each side against 13 s, so
            // the colour hides them completely. The upper edge dips in the middle to 4.5 s above
            // the mouth line.
            cairo_move_to(cr, f.ex - 14 * f.s, my + 2 * f.s);
            cairo_curve_to(cr, f.ex - 7 * f.s, my + 8 * f.s, f.ex - 2 * f.s, my + 6 * f.s, f.ex,
                           my + 4.5 * f.s);
            cairo_curve_to(cr, f.ex + 2 * f.s, my + 6 * f.s, f.ex + 7 * f.s, my + 8 * f.s,
                           f.ex + 14 * f.s, my + 2 * f.s);
            cairo_curve_to(cr, f.ex + 7 * f.s, my - 8 * f.s, f.ex - 7 * f.s, my - 8 * f.s,
                           f.ex - 14 * f.s, my + 2 * f.s);
            fillOutline(cr, lipColour(i), 2.5, darker(lipColour(i), 0.35));
            line(cr, f.ex - 12 * f.s, my + 2 * f.s, f.ex + 12 * f.s, my + 2 * f.s,
                 darker(lipColour(i), 0.35), 2);
            // Every third item is a gloss, with a light spot on the lower lip.
            if (i % 3 == 0) {
                ellipsePath(cr, f.ex + 4 * f.s, my - 3.5 * f.s, 4 * f.s, 1.5 * f.s);
                fillOnly(cr, pal::white, 0.7);
            }
            break;
        }
        case RgMvBlush: {
            const Face& f = kMv;
            const RGB c = mix(lipColour(i), pal::pink, 0.5);
            for (int side = -1; side <= 1; side += 2) {
                const double x = f.ex + side * 30 * f.s + 6, y = f.ey - 30 * f.s;
                // The colour fades to full transparency exactly at the radius of the ellipse that
                // is filled, so the blush has no visible edge. The two radii have to be kept
                // equal. The pattern is created for each cheek, since its centre is part of it.
                cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 0, x, y, 14 * f.s);
                cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, 0.95);
                cairo_pattern_add_color_stop_rgba(g, 0.5, c.r, c.g, c.b, 0.7);
                cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
                cairo_set_source(cr, g);
                ellipsePath(cr, x, y, 14 * f.s, 14 * f.s);
                cairo_fill(cr);
                cairo_pattern_destroy(g);
            }
            break;
        }
        case RgMvEarrings: {
            const Face& f = kMv;
            const RGB gem = itemColour(i);
            for (int side = -1; side <= 1; side += 2) {
                // A shop picture shows the left earring by itself.
                if (text == "thumb" && side > 0) continue;
                // The same 0.98 as in earsAndOval puts the stud on the ear. The rest of the
                // earring hangs from top, so a change here moves the whole piece.
                const double x = f.ex + side * faceRx(f) * 0.98, top = f.ey - 50;
                ellipsePath(cr, x, top, 8, 8);
                fillOutline(cr, gem, 2, pal::goldDark);
                switch (i % 5) {
                    case 1:  // jhumka bell
                        line(cr, x, top - 8, x, top - 30, pal::gold, 4);
                        // From 0 to pi is the upper half of the circle, and closing the path adds
                        // the flat lower edge: a dome with its opening at the bottom, where the
                        // small beads hang.
                        cairo_arc(cr, x, top - 62, 30, 0, M_PI);
                        cairo_close_path(cr);
                        fillOutline(cr, pal::gold, 3, pal::goldDark);
                        for (int k = -2; k <= 2; ++k) {
                            ellipsePath(cr, x + k * 11, top - 68, 4, 4);
                            fillOnly(cr, gem);
                        }
                        break;
                    case 2:  // chandbali crescent
                        cairo_arc(cr, x, top - 50, 38, M_PI * 1.05, M_PI * 1.95);
                        // The inner arc runs back the other way with a smaller radius and a centre
                        // 6 units higher. The outline is therefore thick at the bottom and thin at
                        // the horns. Both arcs use angles beyond pi, the lower half.
                        cairo_arc_negative(cr, x, top - 44, 24, M_PI * 1.9, M_PI * 1.1);
                        cairo_close_path(cr);
                        fillOutline(cr, pal::gold, 3, pal::goldDark);
                        ellipsePath(cr, x, top - 72, 8, 8);
                        fillOutline(cr, gem, 2);
                        break;
                    case 3:  // hoop
                        ellipsePath(cr, x, top - 40, 30, 34);
                        strokeOnly(cr, pal::gold, 6);
                        ellipsePath(cr, x, top - 74, 7, 7);
                        fillOutline(cr, gem, 2);
                        break;
                    case 4:  // drop
                        line(cr, x, top - 8, x, top - 40, pal::gold, 3);
                        ellipsePath(cr, x, top - 58, 14, 20);
                        fillOutline(cr, gem, 3, pal::goldDark);
                        break;
                    default:  // chain of three stones
                        for (int k = 0; k < 3; ++k) {
                            ellipsePath(cr, x, top - 22 - k * 24, 9 - k, 9 - k);
                            fillOutline(cr, k % 2 ? pal::gold : gem, 2, pal::goldDark);
                        }
                        break;
                }
            }
            break;
        }
        case RgMvBindi: {
            const double x = 240, y = 757;
            // The colour repeats after 4 items and the shape after 5, so items that share a shape
            // still differ in colour. Two of the four steps are fixed colours, the others come
            // from the item's own.
            const RGB c = i % 4 == 0 ? pal::maroon : (i % 4 == 3 ? pal::gold : itemColour(i));
            switch ((i - 1) % 5) {
                case 0:
                    ellipsePath(cr, x, y, 14, 14);
                    break;
                case 1:
                    cairo_move_to(cr, x, y + 26);
                    cairo_curve_to(cr, x + 14, y, x + 12, y - 18, x, y - 18);
                    cairo_curve_to(cr, x - 12, y - 18, x - 14, y, x, y + 26);
                    break;
                case 2:
                    starPath(cr, x, y, 20, 9, 6);
                    break;
                case 3:
                    polyPath(cr, {x, y + 22, x + 14, y, x, y - 22, x - 14, y});
                    break;
                default:
                    // A crescent with a dot: the outer arc is drawn forwards and the inner one
                    // backwards, both along the lower half, and the ellipse is painted with them
                    // in the same fill.
                    cairo_arc(cr, x, y + 6, 16, M_PI * 1.1, M_PI * 1.9);
                    cairo_arc_negative(cr, x, y + 12, 12, M_PI * 1.85, M_PI * 1.15);
                    cairo_close_path(cr);
                    ellipsePath(cr, x, y - 10, 8, 8);
                    break;
            }
            fillOutline(cr, c, 2, pal::goldDark);
            // Items 6 to 10 repeat the first five shapes, so three gold dots below set them apart.
            if (i > 5) {
                for (int k = 0; k < 3; ++k) {
                    ellipsePath(cr, x + (k - 1) * 12, y - 30, 3, 3);
                    fillOnly(cr, pal::gold);
                }
            }
            break;
        }
        case RgMvHair: {
            const Face& f = kMv;
            const RGB c = hairColour(i);
            const double top = faceCy(f) + faceRy(f);
            const double rx = faceRx(f);
            // crown framing the face, parted in the middle or to the side
            const double part = (i % 3 == 2) ? 50 : 0;
            // (the picture ends at y 885, about top + 62: the crown stays under it)
            cairo_move_to(cr, f.ex - rx * 1.12, f.ey + 10);
            // The outline goes over the head in two arches that meet at the parting and comes back
            // along the hairline. part moves both meeting points together, 50 to the right for
            // styles 2, 5, 8 and so on, which makes a side parting.
            cairo_curve_to(cr, f.ex - rx * 1.25, top + 80, f.ex - rx * 0.3, top + 72, f.ex + part,
                           top + 4);
            cairo_curve_to(cr, f.ex + rx * 0.3, top + 72, f.ex + rx * 1.25, top + 80,
                           f.ex + rx * 1.12, f.ey + 10);
            cairo_curve_to(cr, f.ex + rx * 0.95, top - 30, f.ex + rx * 0.4, top - 60, f.ex + part,
                           top - 36);
            cairo_curve_to(cr, f.ex - rx * 0.4, top - 60, f.ex - rx * 0.95, top - 30,
                           f.ex - rx * 1.12, f.ey + 10);
            // The outline is copied before painting uses it up, so it can serve as the clip for
            // the strands. cairo_append_path takes its own copy, and the memory has to be released
            // here, after the last use.
            cairo_path_t* crown = cairo_copy_path(cr);
            fillOutline(cr, c, 3);
            // strands, kept inside the crown
            cairo_save(cr);
            cairo_append_path(cr, crown);
            cairo_clip(cr);
            cairo_path_destroy(crown);
            for (int k = 1; k <= 3; ++k) {
                cairo_move_to(cr, f.ex + part, top - 30 + k * 20);
                cairo_curve_to(cr, f.ex - rx * 0.5, top + k * 16, f.ex - rx * 1.0, top - 10 + k * 8,
                               f.ex - rx * 1.1, f.ey + 40 + k * 10);
                strokeOnly(cr, lighter(c, 0.15), 3);
            }
            cairo_restore(cr);
            // The parting repeats after 3 styles and the arrangement after 4. Style 5 has a side
            // parting and a braid with flowers; style 3 has a middle parting and a bun.
            const int kind = i % 4;
            if (kind == 0 || kind == 1) {
                // side braid over the right shoulder
                const double bx = f.ex + rx * 1.15;
                // Ten overlapping ellipses, 70 apart and 80 high, swing 10 units left and right by
                // turns and get narrower from 36 to 27. The outlines of the overlaps look like the
                // strands of a braid.
                for (int k = 0; k < 10; ++k) {
                    const double y = f.ey - 20 - k * 70;
                    ellipsePath(cr, bx + 10 * ((k % 2) ? 1 : -1) + 10, y, 36 - k, 40);
                    fillOutline(cr, c, 3);
                }
                // Flowers belong to kind 1, and to style 0 as an exception, which would otherwise
                // have the plain braid of kind 0.
                if (kind == 1 || i == 0) {
                    for (int k = 0; k < 12; ++k) {
                        ellipsePath(cr, bx + 40, f.ey - 10 - k * 55, 9, 9);
                        fillOutline(cr, pal::white, 1.5, pal::silver);
                    }
                }
            } else if (kind == 2) {
                // open wavy hair falling behind the shoulders, clear of the earrings
                for (int side = -1; side <= 1; side += 2) {
                    const double x = f.ex + side * rx * 1.35;
                    cairo_move_to(cr, x - 40, f.ey + 40);
                    cairo_curve_to(cr, x - 60, f.ey - 200, x + 40, f.ey - 400, x - 20, f.ey - 700);
                    cairo_line_to(cr, x + 50, f.ey - 700);
                    cairo_curve_to(cr, x + 90, f.ey - 400, x + 20, f.ey - 200, x + 40, f.ey + 40);
                    cairo_close_path(cr);
                    fillOutline(cr, c, 3);
                }
            } else {
                // a bun on the crown with flowers, low enough to stay in the picture
                ellipsePath(cr, f.ex + 60, top + 14, 84, 40);
                fillOutline(cr, c, 3);
                for (int k = 0; k < 7; ++k) {
                    // The angles from 0.1 pi to 0.9 pi place the flowers along the upper edge of
                    // the bun, seven in all.
                    const double a = M_PI * (0.1 + 0.8 * k / 6.0);
                    ellipsePath(cr, f.ex + 60 + 88 * std::cos(a), top + 14 + 36 * std::sin(a), 10,
                                10);
                    fillOutline(cr, k % 2 ? pal::red : pal::white, 1.5);
                }
            }
            if (i > 0) {
                // a hair ornament tells the styles apart
                starPath(cr, f.ex - rx * 0.8, top - 10, 16, 7, 4 + i % 4);
                fillOutline(cr, itemColour(i), 2, pal::goldDark);
            }
            break;
        }
        case RgDress: {
            // the small bride's neck and chin sit at (377,826) in this space
            const double cx = 378;
            const RGB c = dressColour(i);
            // Design 0 is the plain starting dress: white trim, a lighter skirt, a blouse in the
            // same colour and no scarf. All others get gold trim, a darker blouse and the scarf.
            const RGB trim = i == 0 ? pal::white : pal::gold;
            // neck
            roundRectPath(cr, cx - 17, 780, 34, 70, 10);
            fillOutline(cr, pal::skinBride, 3);
            // skirt
            cairo_move_to(cr, cx - 90, 690);
            cairo_curve_to(cr, cx - 150, 450, cx - 220, 200, cx - 250, 80);
            cairo_curve_to(cr, cx - 100, 60, cx + 100, 60, cx + 250, 80);
            cairo_curve_to(cr, cx + 220, 200, cx + 150, 450, cx + 90, 690);
            cairo_close_path(cr);
            fillOutline(cr, i == 0 ? lighter(c, 0.2) : c, 3);
            // Three curves follow the hem, each 40 higher than the last and a little shorter to
            // stay within the narrowing skirt. The lowest is the wide border.
            for (int k = 0; k < 3; ++k) {
                cairo_move_to(cr, cx - 240 + k * 6, 100 + k * 40);
                cairo_curve_to(cr, cx - 100, 80 + k * 40, cx + 100, 80 + k * 40, cx + 240 - k * 6,
                               100 + k * 40);
                strokeOnly(cr, trim, k == 0 ? 12 : 4);
            }
            for (int k = 0; k < 18; ++k) {
                const double t = k / 17.0;
                const double y = 220 + (k % 3) * 130;
                const double half = 90 + (690 - y) / 610 * 0 + (690 - y) * 0.25;
                ellipsePath(cr, cx - half + 2 * half * t, y, 6, 6);
                fillOnly(cr, trim, 0.8);
            }
            // blouse and arms
            for (int side = -1; side <= 1; side += 2) {
                capsule(cr, cx + side * 70, 770, cx + side * 110, 600, 20, pal::skinBride, 3);
                ellipsePath(cr, cx + side * 112, 586, 18, 20);
                fillOutline(cr, pal::skinBride, 3);
                for (int k = 0; k < 3; ++k) {
                    ellipsePath(cr, cx + side * 110, 612 + k * 10, 20, 5);
                    strokeOnly(cr, k % 2 ? pal::gold : pal::red, 4);
                }
                capsule(cr, cx + side * 66, 776, cx + side * 84, 730, 22,
                        i == 0 ? c : darker(c, 0.2), 3);
            }
            cairo_move_to(cr, cx - 80, 790);
            cairo_curve_to(cr, cx - 90, 740, cx - 95, 700, cx - 90, 680);
            cairo_line_to(cr, cx + 90, 680);
            cairo_curve_to(cr, cx + 95, 700, cx + 90, 740, cx + 80, 790);
            cairo_curve_to(cr, cx + 40, 800, cx + 25, 790, cx, 760);
            cairo_curve_to(cr, cx - 25, 790, cx - 40, 800, cx - 80, 790);
            fillOutline(cr, i == 0 ? c : darker(c, 0.2), 3);
            line(cr, cx - 90, 682, cx + 90, 682, trim, 6);
            if (i > 0) {
                // dupatta across the shoulder
                cairo_move_to(cr, cx + 70, 790);
                cairo_curve_to(cr, cx + 20, 600, cx - 120, 500, cx - 200, 300);
                cairo_line_to(cr, cx - 150, 290);
                cairo_curve_to(cr, cx - 80, 480, cx + 40, 580, cx + 95, 760);
                cairo_close_path(cr);
                // The scarf is drawn last, over blouse, arm and skirt. Its colour is taken three
                // items further on than the dress number.
                fillOutline(cr, lighter(itemColour(i + 3), 0.3), 3);
            }
            break;
        }
        case RgGroomFace: {
            const Face& f = kMd;
            // The neck is drawn here, as there is no body() call: the clothes are separate
            // pictures that are worn below this one.
            roundRectPath(cr, f.ex - 20, 745, 40, 80, 10);
            fillOutline(cr, f.skin, 2.5);
            PersonLook p;
            p.skin = f.skin, p.moustache = true;
            head(cr, f, p);
            break;
        }
        case RgGroomPart: {
            const double cx = 333;
            const RGB c = groomColour(i, j);
            // Part 1 is kurta, trousers, shoes and hands, part 2 the long coat, and any other
            // number the turban. The hands are in part 1 alone, so the coat leaves them free by
            // ending its sleeves at y 580, above the hands at y 555.
            if (i == 1) {
                // kurta and trousers from the collar down, with the hands
                for (int side = -1; side <= 1; side += 2) {
                    capsule(cr, cx + side * 34, 470, cx + side * 38, 232, 26, darker(c, 0.12), 3);
                    ellipsePath(cr, cx + side * 46, 214, 34, 14);
                    fillOutline(cr, j == 0 ? pal::wood : pal::goldDark, 3);
                }
                polyPath(cr, {cx - 78, 800, cx + 78, 800, cx + 96, 470, cx - 96, 470});
                fillOutline(cr, c, 3);
                for (int side = -1; side <= 1; side += 2) {
                    capsule(cr, cx + side * 82, 785, cx + side * 108, 575, 22, c, 3);
                    ellipsePath(cr, cx + side * 110, 555, 20, 22);
                    fillOutline(cr, pal::skinGroom, 3);
                }
                line(cr, cx, 800, cx, 650, darker(c, 0.3), 3);
                for (int k = 0; k < 4; ++k) {
                    ellipsePath(cr, cx, 780 - k * 36, 4, 4);
                    fillOnly(cr, j == 0 ? pal::silver : pal::gold);
                }
            } else if (i == 2) {
                // sherwani: long coat over the kurta
                polyPath(cr, {cx - 84, 802, cx + 84, 802, cx + 108, 468, cx - 108, 468});
                fillOutline(cr, c, 3);
                for (int side = -1; side <= 1; side += 2) {
                    capsule(cr, cx + side * 86, 786, cx + side * 110, 580, 25, c, 3);
                    ellipsePath(cr, cx + side * 110, 582, 26, 8);
                    strokeOnly(cr, pal::gold, 5);
                }
                line(cr, cx, 802, cx, 470, darker(c, 0.3), 3);
                for (int k = 0; k < 7; ++k) {
                    ellipsePath(cr, cx, 780 - k * 44, 5, 5);
                    fillOutline(cr, pal::gold, 1.5, pal::goldDark);
                }
                cairo_rectangle(cr, cx - 30, 790, 60, 14);
                fillOutline(cr, pal::gold, 2, pal::goldDark);
                // A row of dots along the hem, set 0, 6 or 12 units higher depending on the
                // design.
                for (int k = 0; k < 12; ++k) {
                    const double y = 490 + (j % 3) * 6;
                    ellipsePath(cr, cx - 100 + k * 18, y, 5, 5);
                    fillOnly(cr, pal::gold);
                }
                if (j % 2 == 0) {
                    // a stole over one shoulder
                    polyPath(cr, {cx - 80, 800, cx - 40, 800, cx + 90, 500, cx + 50, 480});
                    fillOutline(cr, lighter(itemColour(j + 4), 0.2), 2.5);
                }
            } else {
                Face f = kMd;
                // Uses the groom's dress-up face, so it lands on the head of RgGroomFace. Odd
                // designs have a plume.
                turban(cr, f, c, j % 2 == 1);
            }
            break;
        }
        case RgNikahBride:
        case RgNikahGroom: {
            const bool bride = part == RgNikahBride;
            const Face f = bride ? Face{190, 300, 1.3, pal::skinBride, true}
                                 : Face{170, 290, 1.2, pal::skinGroom, false};
            PersonLook p;
            p.female = bride, p.closed = closed, p.skin = f.skin;
            p.outfit = bride ? pal::red : pal::cream;
            p.head = bride ? 3 : 2, p.headColour = bride ? pal::maroon : pal::saffron;
            p.jewels = bride, p.moustache = !bride;
            // sitting on a cushion
            roundRectPath(cr, 20, 10, (bride ? 380 : 340) - 40, 60, 24);
            fillOutline(cr, pal::gold, 3, pal::goldDark);
            // The two sit differently. His waist is worked out from the head and comes to y 2,
            // with folded legs from body(). Hers is fixed at y 96, and body() draws neither skirt
            // nor legs for her, because the lap is drawn by hand below.
            const double waist = bride ? 96 : f.ey - 240 * f.s;
            body(cr, f, p,
                 {f.ey - 110 * f.s, waist, 50, 50, 64 * f.s, 52 * f.s, 150 * f.s, false, !bride,
                  !bride});
            if (bride) {
                // she sits on the cushion, her lehenga spread over her folded
                // legs in front of her, all inside the picture
                ellipsePath(cr, f.ex, waist - 30, 158, 44);
                fillOutline(cr, p.outfit, 2.8);
                // The gold border is a smaller ellipse set 6 lower. Its outer edge comes to 75
                // below the waist, while the cloth ends at 74, so it is clipped to the cloth.
                // Restoring ends the clip before the arms are drawn.
                cairo_save(cr);
                ellipsePath(cr, f.ex, waist - 30, 158, 44);
                cairo_clip(cr);
                ellipsePath(cr, f.ex, waist - 36, 150, 36);
                strokeOnly(cr, pal::gold, 6);
                for (int k = 0; k < 7; ++k) {
                    ellipsePath(cr, f.ex - 105 + k * 35, waist - 48 + (k % 2) * 14, 4, 4);
                    fillOnly(cr, pal::gold);
                }
                cairo_restore(cr);
            }
            // Both hands lie close together in the lap, 22 s to each side of the middle. They come
            // after the spread skirt so that they rest on it.
            arms(cr, f, p, f.ey - 110 * f.s, 64 * f.s,
                 {f.ex - 22 * f.s, bride ? waist - 4 : f.ey - 205 * f.s},
                 {f.ex + 22 * f.s, bride ? waist - 4 : f.ey - 205 * f.s});
            head(cr, f, p);
            break;
        }
        case RgBaratGroup: {
            struct Man {
                double x, y, s;
                RGB kurta, turbanColour;
                bool groom;
            };
            // The order is back to front: the two small dancers and the others first, the groom
            // last and in front of them.
            const Man men[5] = {{356, 626, 0.4, pal::teal, pal::pink, false},
                                {70, 626, 0.45, pal::purple, pal::saffron, false},
                                {141, 632, 0.5, pal::blue, pal::red, false},
                                {436, 649, 0.5, pal::green, pal::yellow, false},
                                {280, 638, 0.7, pal::cream, pal::red, true}};
            for (const Man& m : men) {
                const Face f{m.x, m.y, m.s, pal::skinGroom, false};
                PersonLook p;
                p.outfit = m.kurta, p.head = m.groom ? 2 : 1, p.headColour = m.turbanColour,
                p.moustache = true;
                p.trim = pal::gold;
                // Shoulders, waist and widths scale with the man, but hem and feet are the same
                // for all, y 150 and y 10, so everybody stands on one line whatever his size.
                const double sh = m.y - 110 * m.s;
                // kurtas to below the knee, so the men stand in proportion
                body(cr, f, p,
                     {sh, sh - 170 * m.s, 150, 10, 66 * m.s, 56 * m.s, 78 * m.s, true, false});
                // the two small ones at the back dance with their hands up
                // above their turbans
                const bool dancing = !m.groom && m.s < 0.48;
                arms(
                    cr, f, p, sh, 60 * m.s,
                    {m.x - (dancing ? 100 : 62) * m.s, dancing ? m.y + 150 * m.s : sh - 150 * m.s},
                    {m.x + (dancing ? 100 : 62) * m.s, dancing ? m.y + 150 * m.s : sh - 150 * m.s});
                head(cr, f, p);
                if (m.groom) {
                    for (int k = 0; k < 16; ++k) {
                        // The groom's garland, hung like those of the menu couple but scaled with
                        // him: its lowest flower is 150 s below his shoulders.
                        const double a = M_PI * (0.1 + 0.8 * k / 15.0);
                        ellipsePath(cr, m.x + 60 * m.s * std::cos(a),
                                    sh - 20 * m.s - 130 * m.s * std::sin(a), 8 * m.s, 8 * m.s);
                        fillOutline(cr, k % 2 ? pal::saffron : pal::yellow, 1.2, pal::goldDark);
                    }
                }
            }
            // a dhol: a barrel drum slung across the front of the man in green,
            // his hands on its two heads; above the ribbon across the gate
            {
                // The drum is placed by fixed numbers that go with the man at x 436 in the list
                // above; moving him means moving this too. It is drawn after all the men, so it
                // lies over his clothes, and it brings its own pair of hands.
                const double dx = 436, dy = 470, half = 56, r = 30;
                line(cr, dx - 30, dy + 20, dx + 18, 590, pal::maroon, 5);  // strap
                cairo_move_to(cr, dx - half, dy - r);
                cairo_curve_to(cr, dx - half * 0.4, dy - r - 10, dx + half * 0.4, dy - r - 10,
                               dx + half, dy - r);
                cairo_line_to(cr, dx + half, dy + r);
                cairo_curve_to(cr, dx + half * 0.4, dy + r + 10, dx - half * 0.4, dy + r + 10,
                               dx - half, dy + r);
                cairo_close_path(cr);
                fillOutline(cr, pal::red, 3);
                for (int k = 0; k < 6; ++k) {
                    // Six slanted cords. They are 16.7 apart, and each leans half that distance to
                    // the right on its way down the screen's y axis, from 32 below the drum's
                    // middle to 32 above.
                    const double x0 = dx - half + 6 + k * (2 * half - 12) / 6.0;
                    line(cr, x0, dy - r - 2, x0 + (2 * half - 12) / 12.0, dy + r + 2, pal::gold, 2);
                }
                for (int side = -1; side <= 1; side += 2) {
                    ellipsePath(cr, dx + side * half, dy, 11, r);
                    fillOutline(cr, pal::cream, 2.5);
                    ellipsePath(cr, dx + side * (half + 6), dy + 4, 7, 8);
                    fillOutline(cr, pal::skinGroom, 2);
                }
            }
            break;
        }
        case RgBedCouple: {
            const Face groom{154, 616, 0.8, pal::skinGroom, false};
            const Face bride{393, 584, 0.75, pal::skinBride, true};
            PersonLook pg;
            pg.outfit = pal::cream, pg.moustache = true;
            PersonLook pb;
            pb.female = true, pb.skin = pal::skinBride, pb.outfit = pal::red, pb.head = 3,
            pb.headColour = pal::maroon;
            pb.jewels = true;
            // 616 is the groom's eye height written out again, and 584 plays the same part for the
            // bride. If a face is moved, the numbers in the body and arms calls have to be changed
            // with it.
            body(cr, groom, pg, {616 - 88, 616 - 300, 0, 0, 56, 48, 120, false, true});
            arms(cr, groom, pg, 616 - 88, 56, {100, 360}, {220, 360});
            head(cr, groom, pg);
            // she sits on the bed beside him, her lehenga spread on the
            // mattress: standing, its hem would hang over the bed's front and
            // the shelf below it
            body(cr, bride, pb, {584 - 84, 584 - 260, 270, 270, 48, 40, 130, true, true});
            // The bride comes after the groom, so her skirt and sleeve lie over him where they
            // meet.
            arms(cr, bride, pb, 584 - 84, 48, {360, 360}, {430, 360});
            head(cr, bride, pb);
            break;
        }
        case RgBidaaiFamily: {
            struct Member {
                double x, y, s;
                bool female;
                RGB outfit;
                int headKind;
                RGB headColour;
            };
            // Back to front, with the woman in red last and so in front. The head colour of the
            // first man is not used, as head kind 0 draws hair.
            const Member ms[4] = {{120, 470, 0.9, false, pal::teal, 0, pal::hair},
                                  {600, 480, 0.95, false, pal::white, 1, pal::saffron},
                                  {440, 455, 0.9, true, pal::purple, 3, lighter(pal::purple, 0.3)},
                                  {300, 460, 1.0, true, pal::red, 3, pal::maroon}};
            for (const Member& m : ms) {
                const Face f{m.x, m.y, m.s, m.female ? pal::skinBride : pal::skinElder, m.female};
                PersonLook p;
                p.female = m.female, p.skin = f.skin, p.outfit = m.outfit, p.head = m.headKind,
                p.headColour = m.headColour;
                p.jewels = m.female, p.moustache = !m.female;
                const double sh = m.y - 100 * m.s;
                // The women get a skirt down to y 10, the men legs with their feet at the same
                // height, so the whole family stands on one line.
                body(cr, f, p,
                     {sh, sh - 220 * m.s, 10, 10, 60 * m.s, 50 * m.s, 130 * m.s, m.female, false});
                arms(cr, f, p, sh, 60 * m.s, {m.x - 70 * m.s, sh - 160 * m.s},
                     {m.x + 70 * m.s, sh - 140 * m.s});
                head(cr, f, p);
            }
            break;
        }
        case RgCarGirls: {
            for (int k = 0; k < 2; ++k) {
                // close together: below the picture the car's roof hides their waists
                const Face f{k ? 365.0 : 195.0, 270, 0.95, pal::skinBride, true};
                PersonLook p;
                p.female = true, p.closed = closed && k == 0, p.skin = f.skin,
                p.outfit = k ? pal::teal : pal::saffron;
                p.jewels = true;
                const double sh = f.ey - 100 * f.s;
                body(cr, f, p, {sh, 0, -50, -50, 60 * f.s, 48 * f.s, 0, false, false});
                // Pose 2 is the waving frame, and it also sets closed. The left girl blinks and
                // raises one hand; the right one keeps her eyes open and raises both. Raised hands
                // are 40 above the eyes, lowered ones 120 below the shoulders.
                const bool wave = i == 2;
                arms(cr, f, p, sh, 60 * f.s, {f.ex - 70, wave ? f.ey + 40 : sh - 120},
                     {f.ex + 70, wave && k == 1 ? f.ey + 40 : sh - 120});
                head(cr, f, p);
            }
            break;
        }
        // A part without a case leaves the picture as it is and reports nothing, so a newly added
        // part stays empty until it gets a case here.
        default:
            break;
    }
}

}  // namespace assetgen
