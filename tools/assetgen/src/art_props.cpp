// Objects and tools: each drawn to fill its own canvas (y down).
#include <cmath>

#include "art_internal.h"

namespace assetgen {
namespace {

// Draws a finger ring in two layers: a band cut from two nested ellipses, then a stone over its
// top edge. With r = 100 the band is centred at cy + 25, its outer half-axes are 100 x 90 and its
// hole 72 x 62, so it is 28 thick all round. The stone sits at cy - 62 with radius 42, covering
// the band's top at cy - 65. The drawing therefore reaches from about cy - 104 to cy + 115, not
// evenly about cy.
void ring(cairo_t* cr, double cx, double cy, double r, RGB band, RGB gem, int shape) {
    ellipsePath(cr, cx, cy + r * 0.25, r, r * 0.9);
    ellipsePath(cr, cx, cy + r * 0.25, r * 0.72, r * 0.62);
    // Even-odd turns the inner ellipse into a hole. The rule stays set on the context until it is
    // changed, so it goes back to winding straight after the fill; shapes built from overlapping
    // pieces, such as the flower basket's petals, would otherwise come out with gaps where the
    // pieces cross.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    // The outline follows the ring's size but is held at 1.5 or more: r = 30 gives 1.8, and below
    // r = 25 the minimum takes over. The stone's outline uses the same measure, so the two match.
    fillOutline(cr, band, std::max(1.5, r * 0.06), darker(band, 0.45));
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    const double gy = cy - r * 0.62, gr = r * 0.42;
    // The cut repeats every four shapes: round, heart, diamond, star. The cases only lay down a
    // path, and the single fill after the switch paints it, so a new cut needs no painting of its
    // own.
    switch (shape % 4) {
        case 0:
            ellipsePath(cr, cx, gy, gr, gr);
            break;
        case 1:
            heartPath(cr, cx, gy, gr * 0.95);
            break;
        case 2:
            polyPath(cr, {cx, gy - gr, cx + gr, gy, cx, gy + gr, cx - gr, gy});
            break;
        default:
            starPath(cr, cx, gy, gr * 1.1, gr * 0.5, 5);
            break;
    }
    fillOutline(cr, gem, std::max(1.5, r * 0.06), darker(gem, 0.5));
    ellipsePath(cr, cx - gr * 0.3, gy - gr * 0.3, gr * 0.25, gr * 0.18);
    fillOnly(cr, pal::white, 0.8);
}

// Builds a drop with its point at cy - h / 2 and a half circle of radius w / 2 below; the caller
// paints it. The bottom lies at cy + 0.2 h + w / 2, so the drop fills its stated height only when
// w is 0.6 h. The lamp's flame in cardPart, 40 x 80 about cy - 30, runs from cy - 70 to cy + 6.
void dropShape(cairo_t* cr, double cx, double cy, double w, double h) {
    cairo_move_to(cr, cx, cy - h / 2);
    cairo_curve_to(cr, cx + w * 0.15, cy - h * 0.15, cx + w / 2, cy + h * 0.05, cx + w / 2,
                   cy + h * 0.2);
    // With y pointing down, the arc from 0 to pi passes through the bottom. It starts exactly
    // where the right-hand curve ended and stops where the left-hand one begins, so no straight
    // joining edge appears.
    cairo_arc(cr, cx, cy + h * 0.2, w / 2, 0, M_PI);
    cairo_curve_to(cr, cx - w / 2, cy + h * 0.05, cx - w * 0.15, cy - h * 0.15, cx, cy - h / 2);
    cairo_close_path(cr);
}

// Builds a pointed leaf between two tips and leaves the painting to the caller. The two tips must
// differ, because the offset is divided by the distance between them. Here width is a distance in
// pixels, not the finished breadth: both control points of a side share one spot, and such a curve
// reaches three quarters of the way to it. A width of 12 bulges 9 to each side, 18 across.
void leafShape(cairo_t* cr, double x0, double y0, double x1, double y1, double width) {
    const double mx = (x0 + x1) / 2, my = (y0 + y1) / 2;
    const double dx = x1 - x0, dy = y1 - y0, len = std::hypot(dx, dy);
    const double nx = -dy / len * width, ny = dx / len * width;
    cairo_move_to(cr, x0, y0);
    cairo_curve_to(cr, mx + nx, my + ny, mx + nx, my + ny, x1, y1);
    cairo_curve_to(cr, mx - nx, my - ny, mx - nx, my - ny, x0, y0);
    cairo_close_path(cr);
}

// A handle from (x0,y0) to (x1,y1) with a shaped head at (x0,y0).
void stick(cairo_t* cr, double x0, double y0, double x1, double y1, double r, RGB c) {
    // Only the shaft is drawn here. The callers add the head themselves, and those that fill one,
    // such as the wand's star or the spa brush's bristles, do so afterwards so that it covers the
    // shaft's end.
    capsule(cr, x0, y0, x1, y1, r, c, 2.5);
}

// Draws the simpler car, whose outline scales with w and h while the sill strip, lamp and flowers
// keep fixed pixel sizes. The wheels are centred at 0.62 h + 4 with radius 0.13 h, so the lowest
// point is 0.75 h + 4. PrBidaaiCar relies on that sum to stand the car on the foot of its picture;
// change the wheels and its offset must change too.
void car(cairo_t* cr, double w, double h, RGB body, bool decoratedBase) {
    const double y = h * 0.62;
    cairo_move_to(cr, w * 0.05, y);
    cairo_line_to(cr, w * 0.08, h * 0.42);
    cairo_line_to(cr, w * 0.28, h * 0.38);
    cairo_line_to(cr, w * 0.38, h * 0.16);
    cairo_line_to(cr, w * 0.70, h * 0.16);
    cairo_line_to(cr, w * 0.82, h * 0.38);
    cairo_line_to(cr, w * 0.95, h * 0.44);
    cairo_line_to(cr, w * 0.96, y);
    cairo_close_path(cr);
    fillOutline(cr, body, 4);
    polyPath(cr, {w * 0.31, h * 0.38, w * 0.40, h * 0.21, w * 0.53, h * 0.21, w * 0.53, h * 0.38});
    fillOutline(cr, pal::sky, 3);
    polyPath(cr, {w * 0.56, h * 0.38, w * 0.56, h * 0.21, w * 0.68, h * 0.21, w * 0.78, h * 0.38});
    fillOutline(cr, pal::sky, 3);
    // The dark strip runs from 8 above the body's lower edge to 2 below it and so covers that
    // edge. It comes before the wheels, which have to overlap it.
    cairo_rectangle(cr, w * 0.05, y - 8, w * 0.91, 10);
    fillOnly(cr, darker(body, 0.3));
    for (int k = 0; k < 2; ++k) {
        const double cx = k ? w * 0.78 : w * 0.22;
        // Both half-axes come from h, so the wheels stay round however wide the car is stretched.
        ellipsePath(cr, cx, y + 4, h * 0.13, h * 0.13);
        fillOutline(cr, pal::ink, 3);
        ellipsePath(cr, cx, y + 4, h * 0.06, h * 0.06);
        fillOnly(cr, pal::silver);
    }
    ellipsePath(cr, w * 0.93, h * 0.5, 8, 6);
    fillOnly(cr, pal::yellow);
    if (decoratedBase) {
        for (double x = w * 0.1; x < w * 0.92; x += 22) {
            ellipsePath(cr, x, h * 0.46, 7, 7);
            fillOutline(cr, pal::red, 1, pal::white);
        }
    }
}

// The decoration scene's car, 600 x 300. The girls' picture ends exactly on
// this picture's top edge, so the roof runs flat along the very top under both
// girls and the car hides where their picture stops.
namespace wedding_car {
constexpr double kRoofL = 182, kRoofR = 468;  // flat part of the roof, on row 2
constexpr double kBelt = 118, kSill = 236;    // top and bottom of the body
// The wheels are centred 4 below the sill, so about half of each covers the body. Their lowest
// point is 240 + 44 = 284, which leaves room for the outline inside the 300 high picture.
constexpr double kWheelY = 240, kWheelR = 44;
constexpr double kWheels[2] = {136, 466};
}  // namespace wedding_car

// Lays down the cabin's outline in the car's own 600 x 300 pixels. Its foot is at kBelt + 6 = 124,
// six below the top of the body, so the body painted later hides the seam. The roof line is on row
// 2 because an outline 4 wide reaches 2 to either side and so just touches the picture's top edge.
void cabinPath(cairo_t* cr) {
    using namespace wedding_car;
    cairo_move_to(cr, 108, kBelt + 6);
    cairo_line_to(cr, kRoofL - 26, 26);
    cairo_curve_to(cr, kRoofL - 20, 8, kRoofL - 12, 2, kRoofL, 2);
    cairo_line_to(cr, kRoofR, 2);
    cairo_curve_to(cr, kRoofR + 12, 2, kRoofR + 20, 8, kRoofR + 28, 26);
    cairo_line_to(cr, 552, kBelt + 6);
    cairo_close_path(cr);
}

// Paints the car from back to front: cabin, panes, body, trim, then wheels. The order matters,
// since the body covers the cabin's foot and the wheels cover the sill. Coordinates are fixed for
// 600 x 300, and a caller that wants another size scales the context first, as PrCar does.
void weddingCar(cairo_t* cr, RGB body) {
    using namespace wedding_car;
    cabinPath(cr);
    fillOutline(cr, body, 4);
    polyPath(cr, {132, kBelt - 4, kRoofL - 12, 22, 314, 22, 314, kBelt - 4});
    fillOutline(cr, pal::sky, 3);
    polyPath(cr, {334, kBelt - 4, 334, 22, kRoofR + 10, 22, 524, kBelt - 4});
    fillOutline(cr, pal::sky, 3);
    line(cr, 150, kBelt - 20, 186, 36, pal::white, 5);
    line(cr, 352, kBelt - 20, 382, 40, pal::white, 5);
    roundRectPath(cr, 8, kBelt, 584, kSill - kBelt, 30);
    fillOutline(cr, body, 4);
    line(cr, 20, 176, 580, 176, darker(body, 0.25), 6);
    // The door seam at x 324 is halfway across the 20 wide pillar between the panes, which end at
    // 314 and begin at 334. The decoration centres its door motif on the same x, so the two have
    // to move together.
    line(cr, 324, kBelt + 4, 324, kSill - 10, darker(body, 0.4), 3);
    for (double x : {270.0, 384.0}) {
        roundRectPath(cr, x, 138, 30, 9, 4);
        fillOutline(cr, pal::silver, 2);
    }
    for (double x : {0.0, 574.0}) {
        roundRectPath(cr, x + 2, 196, 22, 26, 8);
        fillOutline(cr, pal::silver, 3);
    }
    ellipsePath(cr, 578, 148, 12, 10);
    fillOutline(cr, pal::yellow, 2);
    ellipsePath(cr, 20, 148, 8, 10);
    fillOutline(cr, pal::red, 2);
    for (double x : kWheels) {
        // From pi to 2 pi is the upper half when y points down, and closing the path gives it a
        // flat foot. The arch is 9 larger than the tyre drawn over it, and that difference is what
        // remains visible as a dark rim.
        cairo_arc(cr, x, kWheelY, kWheelR + 9, M_PI, 2 * M_PI);
        cairo_close_path(cr);
        fillOnly(cr, darker(body, 0.45));
        ellipsePath(cr, x, kWheelY, kWheelR, kWheelR);
        fillOutline(cr, pal::ink, 3);
        ellipsePath(cr, x, kWheelY, kWheelR * 0.48, kWheelR * 0.48);
        fillOutline(cr, pal::silver, 3, darker(pal::silver, 0.4));
        // Five spokes 72 degrees apart. Their length, 0.42 of the wheel radius or about 18.5, ends
        // inside the silver hub of 0.48, about 21.
        for (int k = 0; k < 5; ++k) {
            const double a = 2 * M_PI * k / 5;
            line(cr, x, kWheelY, x + std::cos(a) * kWheelR * 0.42,
                 kWheelY + std::sin(a) * kWheelR * 0.42, darker(pal::silver, 0.4), 3);
        }
    }
}

// Flowers and ribbons along the wedding car's lines; drawn in the car's own
// pixels (the decoration picture sits 3 right and 25 up of the car).
void weddingCarDecoration(cairo_t* cr, int i) {
    using namespace wedding_car;
    const RGB c = itemColour(i);
    cairo_save(cr);
    // After this shift a point in car coordinates lands 3 further left and 25 lower in the
    // picture. The roof garland on the car's row 2 is therefore drawn on row 27, which gives its
    // flowers of radius 9 room above the roof line.
    cairo_translate(cr, -3, 25);
    auto flower = [&](double x, double y, double r, RGB fill) {
        ellipsePath(cr, x, y, r, r);
        fillOutline(cr, fill, 1.2);
        ellipsePath(cr, x, y, r * 0.35, r * 0.35);
        fillOnly(cr, pal::yellow);
    };
    // a garland along the roof, and down both pillars
    int n = 0;
    // The counter n, not x, decides the colour, so the alternation does not depend on the spacing.
    // From 174 in steps of 18 the garland takes 17 flowers and ends at 462, with white at both
    // ends.
    for (double x = kRoofL - 8; x <= kRoofR + 8; x += 18, ++n)
        flower(x, 2, 9, n % 2 ? c : pal::white);
    // Dividing by 6 while k runs from 1 to 5 leaves out both ends of the pillar, so no flower
    // lands on the garland's end or on the belt. At k = 3, halfway down, the left flower is at
    // (142, 62) and the right one at (514, 62).
    for (int k = 1; k <= 5; ++k) {
        const double t = k / 6.0;
        flower(kRoofL - 8 - t * (kRoofL - 8 - 110), 2 + t * (kBelt + 2), 8, k % 2 ? pal::white : c);
        flower(kRoofR + 8 + t * (552 - kRoofR - 8), 2 + t * (kBelt + 2), 8, k % 2 ? pal::white : c);
    }
    // a string of flowers along the waist of the car
    n = 0;
    // The string waves 8 up and down about y 126, so the flower centres stay between 118 and 134,
    // on the upper part of the body. Adding i to the angle shifts the wave, so neighbouring
    // designs differ here as well as in colour.
    for (double x = 30; x < 576; x += 20, ++n)
        flower(x, kBelt + 8 + 8 * std::sin(x * 0.05 + i), 7.5, n % 2 ? c : pal::white);
    // the design's motif on the doors
    const double mx = 324, my = 184;
    // The motifs repeat every five designs, and multiples of five take the eight-pointed star. As
    // in ring(), the cases only build the path and one fill below paints whichever was chosen.
    switch (i % 5) {
        case 1:
            heartPath(cr, mx, my, 26);
            break;
        case 2:
            starPath(cr, mx, my, 30, 13, 5);
            break;
        case 3:
            ellipsePath(cr, mx, my, 24, 24);
            break;
        case 4:
            polyPath(cr, {mx, my - 28, mx + 22, my, mx, my + 28, mx - 22, my});
            break;
        default:
            starPath(cr, mx, my, 28, 19, 8);
            break;
    }
    fillOutline(cr, c, 3, pal::white);
    // ribbons streaming from both ends
    for (int side = 0; side < 2; ++side) {
        const double x = side ? 580 : 20;
        cairo_move_to(cr, x, kBelt + 10);
        cairo_curve_to(cr, x + 12, kBelt + 40, x - 12, kBelt + 60, x + 4, kBelt + 86);
        strokeOnly(cr, c, 7);
    }
    cairo_restore(cr);
}

// Draws one layer of the wedding card: part picks the layer and d its design. Designs count from
// 1, and the date and heading tables hold ten entries read at d - 1, so for those parts d must lie
// in 1 to 10. Margins are in pixels and do not shrink with w and h, which is why PrCardTool draws
// at a nominal size and scales the result. A part outside 1 to 6 draws nothing.
void cardPart(cairo_t* cr, int part, int d, double w, double h) {
    const RGB c = itemColour(d);
    switch (part) {
        case 1:  // the card sheet; the border lies 5 to its left, so the sheet
                 // keeps in from its edges far enough to end under the frame
            roundRectPath(cr, 18, 18, w - 36, h - 36, 22);
            fillOutline(cr, lighter(c, 0.78), 5, darker(c, 0.2));
            break;
        case 2: {  // border
            // The two rounded rectangles, 10 and 34 in from the edge, leave a frame 24 wide under
            // the even-odd rule. The middle stays clear so that the layers beneath show through.
            roundRectPath(cr, 10, 10, w - 20, h - 20, 22);
            roundRectPath(cr, 34, 34, w - 68, h - 68, 14);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            fillOutline(cr, c, 3, darker(c, 0.4));
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
            // A higher design number puts more ornaments on each side. For d = 1 and h = 760 there
            // are 11, about 61.8 apart from y 40 to y 658. As t stays below 1 the last one stops
            // short of h - 40, where the lower corner star goes.
            const int n = 10 + d;
            for (int k = 0; k < n; ++k) {
                const double t = static_cast<double>(k) / n;
                // These are the middles of the frame's two upright bars: the bar from 10 to 34 has
                // its centre at 22.
                const double xs[2] = {22, w - 22};
                for (double x : xs) {
                    const double y = 40 + t * (h - 80);
                    if (d % 3 == 0) {
                        starPath(cr, x, y, 9, 4, 5);
                    } else if (d % 3 == 1) {
                        ellipsePath(cr, x, y, 7, 7);
                    } else {
                        heartPath(cr, x, y, 7);
                    }
                    fillOnly(cr, pal::gold);
                }
            }
            // The low bit of k chooses left or right and the high bit top or bottom, so four
            // passes reach the four corners. The stars come after the side ornaments and cover the
            // first one of each side, which shares their height. The number of points goes from 4
            // to 8; design 1 gets 5.
            for (int k = 0; k < 4; ++k) {
                const double x = (k % 2) ? w - 40 : 40, y = (k / 2) ? h - 40 : 40;
                starPath(cr, x, y, 26, 10, 4 + d % 5);
                fillOutline(cr, pal::gold, 2, pal::goldDark);
            }
            break;
        }
        case 3: {  // date plate
            // The plate is 280 wide at the left of its picture: the picture is
            // placed at x 481, and its clear right part brings the plate to
            // the card's middle (x ~390).
            const double pw = std::min(w, 280.0);
            roundRectPath(cr, 6, 6, pw - 12, h - 12, 20);
            fillOutline(cr, lighter(c, 0.5), 3, darker(c, 0.3));
            static const char* kDates[10] = {"12 . 02", "14 . 02", "05 . 03", "21 . 04", "09 . 05",
                                             "18 . 06", "27 . 10", "11 . 11", "02 . 12", "24 . 12"};
            text(cr, kDates[d - 1], pw / 2, h / 2, h * 0.38, darker(c, 0.5), true, pw * 0.8);
            break;
        }
        case 4: {  // centre motif
            const double cx = w / 2, cy = h / 2;
            // Designs 1 to 5 have a motif of their own. Every other value falls through to the
            // lamp, so a sixth motif needs its own case ahead of the default.
            switch (d) {
                case 1:
                    // Centres 52 apart with radius 50 make the two circles overlap, and stroking
                    // instead of filling leaves them as linked rings.
                    for (int k = 0; k < 2; ++k) {
                        ellipsePath(cr, cx + (k ? 26 : -26), cy, 50, 50);
                        strokeOnly(cr, pal::gold, 12);
                    }
                    break;
                case 2:
                    heartPath(cr, cx, cy, 70);
                    fillOutline(cr, pal::red, 4, pal::gold);
                    break;
                case 3:  // kalash
                    ellipsePath(cr, cx, cy + 20, 56, 52);
                    fillOutline(cr, pal::saffron, 4);
                    // Five leaves fan out from one root with their tips 30 apart. The ball drawn
                    // afterwards, centred 10 above that root with radius 22, hides the place where
                    // they meet.
                    for (int k = -2; k <= 2; ++k) {
                        leafShape(cr, cx, cy - 30, cx + k * 30, cy - 80, 12);
                        fillOutline(cr, pal::leaf, 2);
                    }
                    ellipsePath(cr, cx, cy - 40, 22, 22);
                    fillOutline(cr, pal::wood, 3);
                    break;
                case 4:
                    // Twelve petals stand 30 degrees apart. The count is even, so the two pinks
                    // still alternate where the last petal meets the first. The yellow disc then
                    // covers the shared root.
                    for (int k = 0; k < 12; ++k) {
                        const double a = 2 * M_PI * k / 12;
                        leafShape(cr, cx, cy, cx + 90 * std::cos(a), cy + 90 * std::sin(a), 14);
                        fillOutline(cr, k % 2 ? pal::pink : pal::rose, 2);
                    }
                    ellipsePath(cr, cx, cy, 20, 20);
                    fillOutline(cr, pal::yellow, 2);
                    break;
                case 5:  // two doves
                    for (int k = 0; k < 2; ++k) {
                        // The sign mirrors every x offset about the centre, so one set of numbers
                        // serves both birds and they face each other's backs or fronts alike. The
                        // bodies overlap by 12 in the middle, and the second lies on top.
                        const double s = k ? -1 : 1;
                        ellipsePath(cr, cx + s * 34, cy, 40, 26);
                        fillOutline(cr, pal::white, 3);
                        ellipsePath(cr, cx + s * 66, cy - 18, 16, 16);
                        fillOutline(cr, pal::white, 3);
                        leafShape(cr, cx + s * 30, cy - 6, cx + s * 10, cy - 60, 18);
                        fillOutline(cr, pal::white, 3);
                    }
                    heartPath(cr, cx, cy + 50, 18);
                    fillOutline(cr, pal::red, 2);
                    break;
                default:  // diya
                    cairo_move_to(cr, cx - 70, cy + 10);
                    cairo_curve_to(cr, cx - 50, cy + 70, cx + 50, cy + 70, cx + 70, cy + 10);
                    cairo_close_path(cr);
                    fillOutline(cr, pal::saffron, 4);
                    // The flame's lowest point is cy + 6, just above the bowl's rim at cy + 10, so
                    // it seems to stand on the bowl without sinking into it.
                    dropShape(cr, cx, cy - 30, 40, 80);
                    fillOutline(cr, pal::yellow, 3, pal::saffron);
                    break;
            }
            break;
        }
        case 5: {  // heading
            static const char* kHeads[10] = {
                "Shubh Vivah", "You're Invited", "Save the Date", "Wedding", "Shaadi Mubarak",
                "Together",    "Celebrate Love", "Two Hearts",    "Join Us", "Forever"};
            // The two notched ribbon tails go into one path and are filled together. They reach 40
            // in from the edges while the plate painted next begins at 24, so the plate hides
            // their straight inner ends.
            polyPath(cr, {0, h * 0.25, 40, h * 0.25, 40, h * 0.85, 0, h * 0.85, 16, h * 0.55});
            polyPath(cr, {w, h * 0.25, w - 40, h * 0.25, w - 40, h * 0.85, w, h * 0.85, w - 16,
                          h * 0.55});
            fillOutline(cr, darker(c, 0.3), 2);
            roundRectPath(cr, 24, 10, w - 48, h - 34, 18);
            fillOutline(cr, c, 3, pal::gold);
            // The words are centred on the plate rather than on the picture. With h = 130 the
            // plate runs from 10 to 106, its middle is 58, and the text is set at 57.
            text(cr, kHeads[d - 1], w / 2, (h - 24) / 2 + 4, h * 0.34, pal::white, true, w - 80,
                 darker(c, 0.5), 2, false, "DejaVu Serif");
            break;
        }
        case 6: {  // pattern laid over the sheet
            // Higher designs have a wider grid: 46 between marks for d = 1, 100 for d = 10. Since
            // the step is larger than the 30 where the rows begin, y / step cut to a whole number
            // is the row's index. Odd rows start half a step further right; for d = 1 row 0 begins
            // at x 30 and row 1 at x 53.
            const int step = 40 + d * 6;
            for (double y = 30; y < h - 20; y += step)
                for (double x = 30 + (static_cast<int>(y / step) % 2) * step / 2.0; x < w - 20;
                     x += step) {
                    switch (d % 3) {
                        case 0:
                            starPath(cr, x, y, 8, 3, 4);
                            break;
                        case 1:
                            ellipsePath(cr, x, y, 5, 5);
                            break;
                        default:
                            polyPath(cr, {x, y - 8, x + 8, y, x, y + 8, x - 8, y});
                            break;
                    }
                }
            // All the marks were gathered in one path, so a single fill paints the whole pattern.
            // The colour is taken three designs further on, so that it can stand out from a sheet
            // of the same design number.
            fillOnly(cr, itemColour(d + 3), 0.8);
            break;
        }
        default:
            break;
    }
}

}  // namespace

// Draws one prop on a w x h canvas. The kind selects the drawing, while i and j mean something
// different for each kind. Some cases call back into this function to show another prop small;
// those inner calls name kinds that are not thumbnails themselves, so the nesting ends. A case
// that changes the transform, the clip or the fill rule puts it back before it leaves, and a new
// case has to do the same or the next drawing is affected.
void drawProp(cairo_t* cr, int kind, int i, int j, double w, double h) {
    const double cx = w / 2, cy = h / 2, s = std::min(w, h);
    switch (kind) {
        case PrRing: {
            static const RGB kBands[8] = {pal::gold,          pal::silver, {0.90, 0.60, 0.55},
                                          pal::gold,          pal::silver, pal::gold,
                                          {0.90, 0.60, 0.55}, pal::silver};
            // Rings count from 1, hence i - 1 for both the band and the cut. Bands repeat after
            // eight and cuts after four. Ring 7 takes band entry 6, the rose tone, and shape 6 % 4
            // = 2, the diamond; ring 9 has the band and cut of ring 1 again.
            ring(cr, cx, cy + 4, s * 0.3, kBands[(i - 1) % 8], itemColour(i), i - 1);
            numberTag(cr, i, w - 16, h - 16, 12, itemColour(i));
            break;
        }
        case PrRingSmall:
        case PrRingWorn: {
            // Small on screen and passed between skin-coloured hands: a bright
            // band and stone with a light rim, filling the picture.
            const RGB stone = j == 1 ? pal::blue : pal::pink;
            // One unit is a 48th of the shorter side. The numbers below are written for a 48 pixel
            // picture and scale with it: at 96 pixels k is 2.
            const double k = s / 48;
            if (kind == PrRingSmall) {
                const double bx = cx, by = cy + 5 * k;
                ellipsePath(cr, bx, by, 17 * k, 14.5 * k);
                ellipsePath(cr, bx, by, 11 * k, 8.5 * k);
                // The rule has no effect on the stroke that follows; it is set for the fill after
                // it, where the inner ellipse must become the hole.
                cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
                strokeOnly(cr, pal::white, 5 * k, 0.9);
                // Stroking used up the path, so the same two ellipses are laid down again for the
                // gold. The white stroke is 5 units wide and the outline drawn over it 1.8, so 1.6
                // units of white remain as the light rim.
                ellipsePath(cr, bx, by, 17 * k, 14.5 * k);
                ellipsePath(cr, bx, by, 11 * k, 8.5 * k);
                fillOutline(cr, pal::yellow, 1.8 * k, pal::goldDark);
                cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
                // A light arc at the upper left and a darker one along the bottom suggest that
                // light falls from above. Angles grow clockwise here because y points down, so
                // 1.05 pi to 1.45 pi is the upper left quarter.
                cairo_arc(cr, bx, by, 14 * k, M_PI * 1.05, M_PI * 1.45);
                strokeOnly(cr, pal::white, 2 * k, 0.8);
                cairo_arc(cr, bx, by, 13.5 * k, M_PI * 0.15, M_PI * 0.7);
                strokeOnly(cr, pal::goldDark, 2 * k, 0.6);
            } else {
                // band across a level finger, its edges curving round it
                cairo_move_to(cr, cx - 6 * k, cy - 17 * k);
                // Both long edges bow to the left, which is what makes the band look wrapped round
                // a finger. At mid-height the left edge lies 8.25 units left of centre and the
                // right edge 3.75 units right, so the band keeps its width of 12 throughout the
                // bend.
                cairo_curve_to(cr, cx - 9 * k, cy - 6 * k, cx - 9 * k, cy + 6 * k, cx - 6 * k,
                               cy + 17 * k);
                cairo_line_to(cr, cx + 6 * k, cy + 17 * k);
                cairo_curve_to(cr, cx + 3 * k, cy + 6 * k, cx + 3 * k, cy - 6 * k, cx + 6 * k,
                               cy - 17 * k);
                cairo_close_path(cr);
                strokeOnly(cr, pal::white, 5 * k, 0.9);
                // The outline is repeated point for point, since the white stroke consumed the
                // first path. A change to one copy has to be made in the other, or the rim no
                // longer follows the band.
                cairo_move_to(cr, cx - 6 * k, cy - 17 * k);
                cairo_curve_to(cr, cx - 9 * k, cy - 6 * k, cx - 9 * k, cy + 6 * k, cx - 6 * k,
                               cy + 17 * k);
                cairo_line_to(cr, cx + 6 * k, cy + 17 * k);
                cairo_curve_to(cr, cx + 3 * k, cy + 6 * k, cx + 3 * k, cy - 6 * k, cx + 6 * k,
                               cy - 17 * k);
                cairo_close_path(cr);
                fillOutline(cr, pal::yellow, 1.8 * k, pal::goldDark);
                line(cr, cx - 4 * k, cy - 14 * k, cx - 5.5 * k, cy - 4 * k, pal::white, 1.6 * k);
            }
            // the stone: on top of the band held up, on top of the finger worn
            const double gx = cx, gy = kind == PrRingSmall ? cy - 11 * k : cy, gr = 8.5 * k;
            // A white disc 2 units larger than the stone separates it from the band or the skin
            // behind it. For the ring held up the centre is 11 units above the middle, so the
            // disc's top is 21.5 up, still inside the 24 available.
            ellipsePath(cr, gx, gy, gr + 2 * k, gr + 2 * k);
            fillOnly(cr, pal::white, 0.9);
            polyPath(cr, {gx - gr, gy - gr * 0.2, gx - gr * 0.55, gy - gr * 0.85, gx + gr * 0.55,
                          gy - gr * 0.85, gx + gr, gy - gr * 0.2, gx, gy + gr});
            fillOutline(cr, stone, 1.5 * k, darker(stone, 0.5));
            // A smaller, lighter trapezium inside the upper part of the stone stands for its flat
            // top facet. It goes on after the outline and keeps clear of it.
            polyPath(cr, {gx - gr * 0.55, gy - gr * 0.2, gx - gr * 0.3, gy - gr * 0.6,
                          gx + gr * 0.3, gy - gr * 0.6, gx + gr * 0.55, gy - gr * 0.2});
            fillOnly(cr, lighter(stone, 0.45));
            // a glint
            starPath(cr, w - 9 * k, 9 * k, 7 * k, 2 * k, 4);
            fillOnly(cr, pal::white);
            break;
        }
        case PrRingBox: {
            roundRectPath(cr, w * 0.12, h * 0.45, w * 0.76, h * 0.45, 20);
            fillOutline(cr, pal::red, 5);
            cairo_move_to(cr, w * 0.12, h * 0.45);
            cairo_line_to(cr, w * 0.2, h * 0.08);
            cairo_line_to(cr, w * 0.8, h * 0.08);
            cairo_line_to(cr, w * 0.88, h * 0.45);
            cairo_close_path(cr);
            fillOutline(cr, darker(pal::red, 0.2), 5);
            ellipsePath(cr, cx, h * 0.55, w * 0.28, h * 0.1);
            fillOnly(cr, darker(pal::red, 0.45));
            // The pair repeats the stone colours of the small rings, pink for the bride and blue
            // for the groom. Their size and spacing are in pixels, 30 and 34 either side of
            // centre, leaving 8 between the bands, while the box around them scales with the
            // canvas.
            ring(cr, cx - 34, h * 0.46, 30, pal::gold, pal::pink, 0);
            ring(cr, cx + 34, h * 0.46, 30, pal::gold, pal::blue, 2);
            break;
        }
        case PrMemoryBox: {
            // open velvet box seen from above: the same when mirrored, so a turned box looks closed
            roundRectPath(cr, 6, 6, w - 12, h - 12, 22);
            fillOutline(cr, pal::maroon, 5, pal::gold);
            // Each shape in this box is placed evenly about the centre line, and the four studs
            // come in left and right pairs. Adding something to one side only would break the
            // mirror symmetry that the turning box depends on.
            roundRectPath(cr, 18, 18, w - 36, h - 36, 16);
            fillOnly(cr, darker(pal::maroon, 0.3));
            ellipsePath(cr, cx, cy, w * 0.32, h * 0.3);
            fillOutline(cr, lighter(pal::maroon, 0.15), 3, pal::gold);
            for (int k = 0; k < 4; ++k) {
                const double x = (k % 2) ? w - 22 : 22, y = (k / 2) ? h - 22 : 22;
                ellipsePath(cr, x, y, 6, 6);
                fillOnly(cr, pal::gold);
            }
            break;
        }
        case PrBrush: {
            // white in the middle fading out: erases fully in the centre, softly at the rim
            cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, s / 2);
            // The stops are fractions of the radius s / 2. On a 100 pixel canvas the brush is
            // fully opaque out to 35, half as strong at 42.5 and clear at 50. Beyond the outer
            // circle the last stop carries on, so the corners stay transparent although the whole
            // surface is painted.
            cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 1);
            cairo_pattern_add_color_stop_rgba(g, 0.7, 1, 1, 1, 1);
            cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
            cairo_set_source(cr, g);
            cairo_paint(cr);
            // The context holds its own reference to the pattern once it is set as the source.
            // This call gives up the one received at creation, without which the pattern would
            // leak.
            cairo_pattern_destroy(g);
            break;
        }
        case PrDrop:
            dropShape(cr, cx, cy, w * 0.7, h * 0.9);
            fillOutline(cr, lighter(pal::blue, 0.45), 3, darker(pal::blue, 0.1), 0.9);
            ellipsePath(cr, cx - w * 0.1, cy + h * 0.1, w * 0.08, h * 0.12);
            fillOnly(cr, pal::white, 0.9);
            break;
        case PrHaldiBowl: {
            ellipsePath(cr, cx, h * 0.38, w * 0.46, h * 0.2);
            fillOutline(cr, pal::haldi, 4, pal::goldDark);
            // The paste is painted first and the bowl over it. The bowl's path comes back along a
            // curve that dips to about 0.51 h in the middle, while the paste reaches down to 0.58
            // h. The bowl therefore hides the paste's front edge and the paste seems to lie
            // inside.
            cairo_move_to(cr, w * 0.04, h * 0.38);
            cairo_curve_to(cr, w * 0.1, h * 0.98, w * 0.9, h * 0.98, w * 0.96, h * 0.38);
            cairo_curve_to(cr, w * 0.8, h * 0.55, w * 0.2, h * 0.55, w * 0.04, h * 0.38);
            fillOutline(cr, pal::gold, 4, pal::goldDark);
            for (int k = 0; k < 6; ++k) {
                ellipsePath(cr, w * (0.2 + 0.12 * k), h * 0.75, 6, 6);
                fillOnly(cr, pal::red);
            }
            break;
        }
        case PrBowlLeaf:
            leafShape(cr, w * 0.05, h * 0.8, w * 0.95, h * 0.2, h * 0.45);
            fillOutline(cr, pal::leaf, 3, darker(pal::leaf, 0.5));
            line(cr, w * 0.05, h * 0.8, w * 0.95, h * 0.2, darker(pal::leaf, 0.35), 2);
            ellipsePath(cr, w * 0.3, h * 0.62, w * 0.1, h * 0.12);
            fillOnly(cr, pal::haldi);
            break;
        case PrHandLeaf:
            // tip at the left, where the paste goes on
            leafShape(cr, w * 0.04, h * 0.62, w * 0.9, h * 0.3, h * 0.42);
            fillOutline(cr, pal::leaf, 3, darker(pal::leaf, 0.5));
            line(cr, w * 0.04, h * 0.62, w * 0.98, h * 0.26, darker(pal::leaf, 0.35), 3);
            ellipsePath(cr, w * 0.16, h * 0.6, w * 0.1, h * 0.16);
            fillOnly(cr, pal::haldi);
            break;
        case PrSpaBrush: {
            // a flat mask brush: bristles fanned at the upper left (where it paints), handle down
            // to the right
            const RGB c = itemColour(i + 1);
            // The handle goes down first, so the metal collar and the bristles cover its upper
            // end.
            stick(cr, w * 0.42, h * 0.4, w * 0.92, h * 0.94, s * 0.075, c);
            cairo_save(cr);
            cairo_translate(cr, w * 0.36, h * 0.33);
            // A quarter of pi anticlockwise turns the local upward direction towards the upper
            // left. The collar and bristles can then be written as an upright brush, with negative
            // y leading to the painting end.
            cairo_rotate(cr, -M_PI / 4);
            roundRectPath(cr, -s * 0.13, -s * 0.02, s * 0.26, s * 0.14, s * 0.03);
            fillOutline(cr, pal::silver, 2.5);
            cairo_move_to(cr, -s * 0.13, 0);
            cairo_curve_to(cr, -s * 0.2, -s * 0.2, -s * 0.14, -s * 0.3, 0, -s * 0.32);
            cairo_curve_to(cr, s * 0.14, -s * 0.3, s * 0.2, -s * 0.2, s * 0.13, 0);
            cairo_close_path(cr);
            fillOutline(cr, pal::cream, 2.5);
            for (int k = -2; k <= 2; ++k)
                line(cr, k * s * 0.04, -s * 0.02, k * s * 0.06, -s * 0.26, pal::silver, 1.5);
            cairo_restore(cr);
            break;
        }
        case PrSprayerIcon:
        case PrSprayer: {
            // Sizes are in units of a 160th of the shorter side, so the 160 x 200 sprayer
            // requested by the tool icon below is drawn at k = 1. The icon and the tool in use
            // share this one drawing.
            const double k = s / 160;
            roundRectPath(cr, cx - 40 * k, cy - 20 * k, 80 * k, 110 * k, 18 * k);
            fillOutline(cr, lighter(pal::blue, 0.35), 3);
            ellipsePath(cr, cx, cy + 40 * k, 26 * k, 30 * k);
            fillOnly(cr, pal::white, 0.5);
            roundRectPath(cr, cx - 18 * k, cy - 44 * k, 36 * k, 26 * k, 5 * k);
            fillOutline(cr, pal::ink, 2);
            polyPath(cr, {cx - 18 * k, cy - 40 * k, cx - 64 * k, cy - 52 * k, cx - 64 * k,
                          cy - 36 * k, cx - 18 * k, cy - 26 * k});
            fillOutline(cr, pal::teal, 2);
            line(cr, cx + 10 * k, cy - 30 * k, cx + 34 * k, cy - 4 * k, pal::ink, 6 * k);
            for (int d = 0; d < 3; ++d) {
                ellipsePath(cr, cx - 74 * k - d * 6 * k, cy - 44 * k + (d - 1) * 10 * k, 3 * k,
                            3 * k);
                fillOnly(cr, pal::blue);
            }
            break;
        }
        case PrTowelIcon:
        case PrTowel: {
            const RGB c = lighter(pal::pink, 0.3);
            if (kind == PrTowelIcon) {
                // The pile is painted from the bottom up. Each towel is 0.3 h high and the next
                // begins 0.22 h above it, so each overlaps the one below by 0.08 h and no gap
                // shows between them.
                for (int k = 0; k < 3; ++k) {
                    roundRectPath(cr, 10, h * 0.55 - k * h * 0.22, w - 20, h * 0.3, 10);
                    fillOutline(cr, k % 2 ? pal::white : c, 3);
                    line(cr, 20, h * 0.75 - k * h * 0.22, w - 20, h * 0.75 - k * h * 0.22,
                         pal::rose, 3);
                }
            } else {
                cairo_move_to(cr, 12, 20);
                cairo_curve_to(cr, w * 0.4, 6, w * 0.6, 30, w - 12, 16);
                cairo_line_to(cr, w - 20, h - 16);
                cairo_curve_to(cr, w * 0.6, h - 4, w * 0.4, h - 28, 18, h - 10);
                cairo_close_path(cr);
                fillOutline(cr, c, 3);
                for (int k = 1; k < 4; ++k)
                    line(cr, 20, k * h / 4.0, w - 20, k * h / 4.0 + 4, pal::white, 3);
            }
            break;
        }
        case PrSteamerIcon:
        case PrSteamer: {
            const double k = s / 150;
            roundRectPath(cr, cx - 46 * k, h * 0.45, 92 * k, h * 0.5, 16 * k);
            fillOutline(cr, pal::white, 3);
            cairo_rectangle(cr, cx - 46 * k, h * 0.6, 92 * k, 12 * k);
            fillOnly(cr, pal::teal);
            cairo_move_to(cr, cx - 30 * k, h * 0.45);
            cairo_line_to(cr, cx - 40 * k, h * 0.18);
            cairo_line_to(cr, cx + 40 * k, h * 0.18);
            cairo_line_to(cr, cx + 30 * k, h * 0.45);
            cairo_close_path(cr);
            fillOutline(cr, lighter(pal::teal, 0.5), 3);
            for (int p = -1; p <= 1; ++p) {
                cairo_move_to(cr, cx + p * 22 * k, h * 0.16);
                // The two control points lean 10 units to opposite sides, which bends the wisp
                // into an S that ends straight above its start.
                cairo_curve_to(cr, cx + p * 22 * k - 10 * k, h * 0.1, cx + p * 22 * k + 10 * k,
                               h * 0.06, cx + p * 22 * k, h * 0.01);
                strokeOnly(cr, pal::silver, 4 * k);
            }
            break;
        }
        case PrPimpleRemoverIcon:
        case PrPimpleRemover:
            stick(cr, cx, h * 0.2, cx, h * 0.9, s * 0.06, pal::silver);
            // The loop is stroked and not filled, so whatever lies behind the tool shows through
            // it.
            ellipsePath(cr, cx, h * 0.14, s * 0.12, s * 0.08);
            strokeOnly(cr, pal::ink, 3);
            break;
        case PrTweezerIcon:
        case PrTweezer: {
            // tips at the upper left; the pinched frame closes them
            const bool pinched = kind == PrTweezer && i == 2;
            // In use the tips are a fixed 12 pixels from the top left corner, so the working point
            // does not move with the picture's size. The icon sets them in by a share of its
            // canvas instead, and as pinched requires the tool kind, the icon keeps the open pose.
            const double ox = kind == PrTweezer ? 12 : w * 0.2,
                         oy = kind == PrTweezer ? 12 : h * 0.15;
            const double ex = w * 0.88, ey = h * 0.88;
            const double spread = pinched ? 2 : 12;
            for (int side = -1; side <= 1; side += 2) {
                cairo_move_to(cr, ox + side * 2, oy - side * 2);
                cairo_line_to(cr, ex + side * spread, ey - side * spread - 6);
                cairo_line_to(cr, ex + side * spread + 6 * side, ey - side * spread);
                cairo_close_path(cr);
                fillOutline(cr, pal::silver, 2.5);
            }
            ellipsePath(cr, ex, ey, 10, 10);
            fillOutline(cr, pal::pink, 2.5);
            break;
        }
        case PrCucumberPlate:
        case PrCucumberSlice: {
            // One drawing serves both pictures: the plate shows three slices at 0.25, 0.5 and 0.75
            // of the height, each lying over the one before, and the loose slice is a single
            // larger-set disc in the centre.
            const int n = kind == PrCucumberPlate ? 3 : 1;
            for (int k = 0; k < n; ++k) {
                const double r = kind == PrCucumberPlate ? w * 0.44 : s * 0.45;
                const double y = kind == PrCucumberPlate ? h * (0.25 + 0.25 * k) : cy;
                ellipsePath(cr, cx, y, r, r);
                fillOutline(cr, pal::green, 3, darker(pal::green, 0.4));
                ellipsePath(cr, cx, y, r * 0.82, r * 0.82);
                fillOnly(cr, lighter(pal::leaf, 0.55));
                for (int p = 0; p < 7; ++p) {
                    const double a = 2 * M_PI * p / 7;
                    ellipsePath(cr, cx + r * 0.42 * std::cos(a), y + r * 0.42 * std::sin(a),
                                r * 0.08, r * 0.12);
                    fillOnly(cr, pal::cream);
                }
            }
            break;
        }
        case PrPowderIcon:
        case PrPowder: {
            // Only the icon has the golden compact under the puff. With it the puff moves up to
            // 0.42 h; without it the puff sits in the middle, since then it is the whole tool.
            if (kind == PrPowderIcon) {
                ellipsePath(cr, cx, h * 0.68, w * 0.42, h * 0.2);
                fillOutline(cr, pal::gold, 3);
                ellipsePath(cr, cx, h * 0.64, w * 0.34, h * 0.12);
                fillOnly(cr, lighter(pal::pink, 0.6));
            }
            ellipsePath(cr, cx, kind == PrPowderIcon ? h * 0.42 : cy, w * 0.36, h * 0.3);
            fillOutline(cr, lighter(pal::pink, 0.5), 3);
            ellipsePath(cr, cx, kind == PrPowderIcon ? h * 0.36 : cy - h * 0.08, w * 0.12,
                        h * 0.08);
            fillOutline(cr, pal::pink, 2);
            break;
        }
        case PrShinerIcon:
        case PrShiner: {
            stick(cr, cx, h * 0.35, cx, h * 0.92, s * 0.07, pal::purple);
            cairo_move_to(cr, cx - s * 0.2, h * 0.36);
            cairo_curve_to(cr, cx - s * 0.26, h * 0.1, cx + s * 0.26, h * 0.1, cx + s * 0.2,
                           h * 0.36);
            cairo_close_path(cr);
            fillOutline(cr, pal::gold, 3);
            for (int k = 0; k < 3; ++k) {
                starPath(cr, cx + (k - 1) * s * 0.2, h * 0.12 + (k % 2) * 10, s * 0.08, s * 0.03,
                         4);
                fillOnly(cr, pal::yellow);
            }
            break;
        }
        case PrMaskBottle: {
            static const RGB kMasks[3] = {
                {0.55, 0.78, 0.45}, {0.96, 0.95, 0.90}, {0.55, 0.36, 0.22}};
            // Masks count from 1 and the three pastes repeat after that: 1 is green, 2 off-white,
            // 3 brown, and 4 is green again. The colour goes to the paste in the mouth of the
            // bowl, while the stripe on the outside comes from the general item colours.
            const RGB c = kMasks[(i - 1) % 3];
            cairo_move_to(cr, 8, h * 0.4);
            cairo_curve_to(cr, 14, h * 0.98, w - 14, h * 0.98, w - 8, h * 0.4);
            cairo_close_path(cr);
            fillOutline(cr, pal::white, 3);
            ellipsePath(cr, cx, h * 0.4, w / 2 - 8, h * 0.14);
            fillOutline(cr, c, 3);
            cairo_rectangle(cr, 14, h * 0.62, w - 28, 10);
            fillOnly(cr, itemColour(i + 5));
            break;
        }
        case PrPlate:
            ellipsePath(cr, cx, cy, w * 0.47, h * 0.4);
            fillOutline(cr, pal::white, 4, pal::silver);
            ellipsePath(cr, cx, cy, w * 0.36, h * 0.28);
            strokeOnly(cr, pal::teal, 3);
            break;
        case PrBottleIcon:
        case PrBottle: {
            // Bottle 1 is the pink one and any other number gives the gold one. The label tests
            // the same value, so colour and word stay together.
            const RGB c = i == 1 ? pal::pink : pal::gold;
            roundRectPath(cr, w * 0.2, h * 0.32, w * 0.6, h * 0.62, w * 0.16);
            fillOutline(cr, c, 3);
            roundRectPath(cr, w * 0.36, h * 0.12, w * 0.28, h * 0.22, 6);
            fillOutline(cr, pal::ink, 2);
            roundRectPath(cr, w * 0.28, h * 0.5, w * 0.44, h * 0.22, 6);
            fillOutline(cr, pal::white, 2);
            text(cr, i == 1 ? "Glow" : "Shine", cx, h * 0.61, h * 0.08, darker(c, 0.5), true,
                 w * 0.4);
            break;
        }
        case PrApplicatorIcon: {
            // the five mehandi tools in their frames
            cairo_save(cr);
            // Each case draws the real tool at the size it was designed for and lets the context
            // scale it, so the icon follows any change to the tool. The shift comes before the
            // scale and is therefore in icon pixels. For the dryer in a 130 x 130 icon the scale
            // is 0.5, and its 260 x 200 picture becomes 130 x 100, starting 13 down. Numbers other
            // than 1 to 4 show the nail bottle in colour 3.
            switch (i) {
                case 1:
                    cairo_scale(cr, w / 200.0, h / 200.0);
                    drawProp(cr, PrApplicator, 0, 0, 200, 200);
                    break;
                case 2:
                    cairo_translate(cr, 0, h * 0.1);
                    cairo_scale(cr, w / 260.0, h / 260.0);
                    drawProp(cr, PrDryer, 0, 0, 260, 200);
                    break;
                case 3:
                    cairo_translate(cr, w * 0.1, 0);
                    cairo_scale(cr, w / 180.0, h / 200.0);
                    drawProp(cr, PrSprayer, 0, 0, 160, 200);
                    break;
                case 4:
                    cairo_translate(cr, w * 0.22, 0);
                    cairo_scale(cr, w / 180.0, h / 160.0);
                    drawProp(cr, PrLight, 0, 0, 100, 160);
                    break;
                default:
                    cairo_translate(cr, w * 0.2, 0);
                    cairo_scale(cr, w / 150.0, h / 140.0);
                    drawProp(cr, PrNailBottle, 3, 0, 90, 140);
                    break;
            }
            cairo_restore(cr);
            break;
        }
        case PrApplicator: {
            // cone drawn along the diagonal, tip at the lower left (the paint point once rotated
            // -35)
            cairo_save(cr);
            cairo_translate(cr, w * 0.5, h * 0.5);
            cairo_rotate(
                cr, std::atan2(84.0, -89.0));  // points to (-89,-84) in y-up, i.e. (-89,+84) y-down
            // The tip is 120 from the centre along the turned axis. On a 200 x 200 canvas that
            // puts it near (13, 182). The cone is measured in pixels and does not scale with w and
            // h, so other sizes are reached by scaling the context, as the icon does.
            cairo_move_to(cr, 120, 0);
            cairo_line_to(cr, -30, -26);
            cairo_line_to(cr, -30, 26);
            cairo_close_path(cr);
            // A path keeps the position it had when it was laid down, and restoring the context
            // does not discard it. The cone therefore stays rotated although it is filled after
            // the transform has gone.
            cairo_restore(cr);
            fillOutline(cr, RGB{0.80, 0.55, 0.25}, 3);
            cairo_save(cr);
            cairo_translate(cr, w * 0.5, h * 0.5);
            // Half a turn more points the local axis away from the tip. The red cap, from 18 to 68
            // along it, then covers the cone's flat end, which lies 30 from the centre on that
            // side.
            cairo_rotate(cr, std::atan2(84.0, -89.0) + M_PI);
            roundRectPath(cr, 18, -24, 50, 48, 10);
            fillOutline(cr, pal::red, 3);
            cairo_restore(cr);
            break;
        }
        case PrDryer: {
            // nozzle to the left, at the height where the air comes out
            roundRectPath(cr, w * 0.08, h * 0.14, w * 0.3, h * 0.22, 10);
            fillOutline(cr, pal::silver, 3);
            // The round housing starts at 0.32 w and the nozzle ends at 0.38 w, so painting the
            // housing second hides the joint.
            ellipsePath(cr, w * 0.56, h * 0.26, w * 0.24, h * 0.22);
            fillOutline(cr, pal::pink, 4);
            ellipsePath(cr, w * 0.56, h * 0.26, w * 0.1, h * 0.09);
            fillOutline(cr, pal::white, 2);
            polyPath(cr, {w * 0.5, h * 0.42, w * 0.66, h * 0.42, w * 0.74, h * 0.94, w * 0.56,
                          h * 0.94});
            fillOutline(cr, pal::pink, 4);
            break;
        }
        case PrLightIcon:
        case PrLight: {
            // A hand lamp held by its grip, its lit bulb up: a glow around
            // the bulb and a bright rim make it read as a light in the hand,
            // not just the sparkles its effect adds around it.
            const double bulbY = h * 0.3, r = std::min(w * 0.36, h * 0.22);
            // Three faint discs, largest first, build up a glow that strengthens inwards. Their
            // radii are 1.66, 1.44 and 1.22 times the bulb's. At 0.16 each, the overlap adds up to
            // roughly 0.16, 0.29 and 0.41 opacity from the outer ring to the inner one.
            for (int k = 3; k >= 1; --k) {
                ellipsePath(cr, cx, bulbY, r * (1 + 0.22 * k), r * (1 + 0.22 * k));
                fillOnly(cr, pal::yellow, 0.16);
            }
            // The grip's height is worked out backwards from its foot, so it ends at 0.92 h
            // whatever the size of the bulb. It starts 0.7 r below the bulb's centre, inside the
            // bulb, which is painted afterwards and covers the join. For 100 x 160 the bulb has
            // radius 35.2 and the grip runs from about 73 to 147.
            roundRectPath(cr, cx - w * 0.13, bulbY + r * 0.7, w * 0.26, h * 0.92 - bulbY - r * 0.7,
                          w * 0.1);
            fillOutline(cr, pal::silver, 3, pal::ink);
            for (int k = 0; k < 3; ++k)
                line(cr, cx - w * 0.13, h * (0.66 + 0.08 * k), cx + w * 0.13, h * (0.66 + 0.08 * k),
                     darker(pal::silver, 0.35), 2);
            ellipsePath(cr, cx, bulbY, r, r);
            fillOutline(cr, pal::yellow, 4, pal::goldDark);
            ellipsePath(cr, cx - r * 0.3, bulbY - r * 0.3, r * 0.32, r * 0.26);
            fillOnly(cr, pal::white, 0.85);
            break;
        }
        case PrNailIcon:
        case PrNailBottle: {
            // Polish colours count from 1, and an i of 0, meaning none was given, falls back to
            // the first.
            const RGB c = nailColour(i ? i : 1);
            roundRectPath(cr, w * 0.14, h * 0.4, w * 0.72, h * 0.55, w * 0.18);
            fillOutline(cr, c, 3);
            roundRectPath(cr, w * 0.34, h * 0.06, w * 0.32, h * 0.36, 5);
            fillOutline(cr, pal::ink, 2);
            ellipsePath(cr, w * 0.32, h * 0.6, w * 0.07, h * 0.12);
            fillOnly(cr, pal::white, 0.6);
            break;
        }
        case PrScissorsIcon:
        case PrScissors:
        case PrScissorsClosed: {
            const bool closed = kind == PrScissorsClosed;
            const double k = s / 100;
            cairo_save(cr);
            // The scissors are laid out in a square of 100 units based on the shorter side. In a
            // wide picture this shift centres that square: 200 x 100 moves it 50 to the right. The
            // icon stays at the left edge.
            if (kind != PrScissorsIcon) cairo_translate(cr, (w - h) / 2, 0);
            const double open = closed ? 0.05 : 0.35;
            for (int side = -1; side <= 1; side += 2) {
                cairo_save(cr);
                cairo_translate(cr, 50 * k, 50 * k);
                // The two halves turn in opposite directions about the same pivot, by 0.35 radians
                // each when open, about 40 degrees between them, and 0.05 when closed. The common
                // -0.8 tilts the whole pair so that the blades point to the lower left and the
                // handles to the upper right.
                cairo_rotate(cr, side * open - 0.8);
                polyPath(cr, {0, -4 * k, -46 * k, 0, 0, 4 * k});
                fillOutline(cr, pal::silver, 2);
                ellipsePath(cr, 26 * k, side * 6 * k, 14 * k, 10 * k);
                ellipsePath(cr, 26 * k, side * 6 * k, 8 * k, 5 * k);
                // The inner ellipse must be a hole for the fingers, so the loop is filled
                // even-odd. The rule is put back before the second half is drawn, because its
                // blade is filled first.
                cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
                fillOutline(cr, pal::red, 2);
                cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
                cairo_restore(cr);
            }
            ellipsePath(cr, 50 * k, 50 * k, 4 * k, 4 * k);
            fillOnly(cr, pal::ink);
            cairo_restore(cr);
            break;
        }
        case PrFlowerBasket: {
            for (int k = 0; k < 7; ++k) {
                const double x = w * (0.2 + 0.1 * k), y = h * (0.32 + 0.06 * (k % 2));
                // The five petals overlap, their centres being about 7 apart with radius 6, and
                // are filled as one path so that they merge into a single flower. This needs the
                // winding rule. The flowers come before the basket, whose rim then hides their
                // lower parts.
                for (int p = 0; p < 5; ++p) {
                    const double a = 2 * M_PI * p / 5;
                    ellipsePath(cr, x + 6 * std::cos(a), y + 6 * std::sin(a), 6, 6);
                }
                fillOutline(cr, k % 2 ? pal::red : pal::pink, 1.5);
                ellipsePath(cr, x, y, 3, 3);
                fillOnly(cr, pal::yellow);
            }
            cairo_move_to(cr, w * 0.1, h * 0.42);
            cairo_line_to(cr, w * 0.9, h * 0.42);
            cairo_line_to(cr, w * 0.78, h * 0.92);
            cairo_line_to(cr, w * 0.22, h * 0.92);
            cairo_close_path(cr);
            fillOutline(cr, pal::wood, 3);
            for (int k = 1; k < 4; ++k)
                line(cr, w * 0.15, h * (0.42 + 0.12 * k), w * 0.85, h * (0.42 + 0.12 * k),
                     lighter(pal::wood, 0.3), 3);
            cairo_arc(cr, cx, h * 0.42, w * 0.36, M_PI, 2 * M_PI);
            strokeOnly(cr, pal::wood, 5);
            break;
        }
        case PrWandIcon:
        case PrWand: {
            // Only i = 3 gives the yellow wand; any other value gives the pink one.
            const RGB c = i == 3 ? pal::yellow : pal::pink;
            stick(cr, cx, h * 0.4, cx, h * 0.95, w * 0.08, pal::goldDark);
            starPath(cr, cx, h * 0.24, w * 0.42, w * 0.18, 5);
            fillOutline(cr, c, 3, darker(c, 0.4));
            ellipsePath(cr, cx, h * 0.24, w * 0.1, w * 0.1);
            fillOnly(cr, pal::white, 0.9);
            break;
        }
        case PrRibbon: {
            // whole ribbon, or only its left (2) or right (3) half on the same canvas
            const double mid = w * 0.47;
            cairo_save(cr);
            // A half is the whole ribbon seen through a clip at 0.47 w. Both halves keep the full
            // canvas and the same curves, so they meet without a step when laid at the same spot.
            // The surrounding save and restore are what remove the clip again.
            if (i == 2) {
                cairo_rectangle(cr, 0, 0, mid, h);
                cairo_clip(cr);
            } else if (i == 3) {
                cairo_rectangle(cr, mid, 0, w - mid, h);
                cairo_clip(cr);
            }
            cairo_move_to(cr, 0, h * 0.3);
            cairo_curve_to(cr, w * 0.3, h * 0.45, w * 0.7, h * 0.45, w, h * 0.3);
            cairo_line_to(cr, w, h * 0.62);
            cairo_curve_to(cr, w * 0.7, h * 0.77, w * 0.3, h * 0.77, 0, h * 0.62);
            cairo_close_path(cr);
            fillOutline(cr, pal::red, 3, darker(pal::red, 0.4));
            line(cr, 0, h * 0.38, w, h * 0.38, pal::gold, 3);
            // The bow belongs to the uncut ribbon, i = 1. A half shows loose threads at the cut
            // instead.
            if (i == 1) {
                for (int side = -1; side <= 1; side += 2) {
                    polyPath(cr, {w / 2, h * 0.52, w / 2 + side * 46, h * 0.12, w / 2 + side * 46,
                                  h * 0.88});
                    fillOutline(cr, darker(pal::red, 0.15), 3);
                }
                ellipsePath(cr, w / 2, h * 0.52, 14, 14);
                fillOutline(cr, pal::gold, 3);
            } else {
                // frayed cut end
                for (int k = 0; k < 4; ++k) {
                    const double y = h * (0.36 + 0.08 * k);
                    // The threads start 2 inside the cut and run 10 away from it, to the left for
                    // the left half and to the right for the right half, so they stay within the
                    // clip.
                    const double x = i == 2 ? mid - 2 : mid + 2;
                    line(cr, x, y, x + (i == 2 ? -10 : 10), y + 4, darker(pal::red, 0.3), 2);
                }
            }
            cairo_restore(cr);
            break;
        }
        case PrPointer: {
            // a ring that widens over three frames around the spot, and an arrow dipping onto it
            const double r = s * (0.18 + 0.08 * (i - 1));
            // Frames count from 1. On a 100 pixel canvas the ring's radius goes 18, 26, 34 while
            // its opacity falls 1, 0.75, 0.5, so it seems to spread and fade.
            ellipsePath(cr, cx, cy, r, r * 0.8);
            strokeOnly(cr, pal::yellow, 5, 1.0 - 0.25 * (i - 1));
            ellipsePath(cr, cx, cy, s * 0.08, s * 0.065);
            fillOutline(cr, pal::red, 2, pal::white);
            // The arrow's point is nearest the spot in frame 1, 6 above the centre on a 100 pixel
            // canvas, and rises to 11 and then 16. The rest of the arrow is measured from this
            // point, so it moves as one piece.
            const double tip = cy - s * 0.06 - (i - 1) * s * 0.05;
            polyPath(cr, {cx, tip, cx + s * 0.16, tip - s * 0.16, cx + s * 0.06, tip - s * 0.16,
                          cx + s * 0.06, tip - s * 0.36, cx - s * 0.06, tip - s * 0.36,
                          cx - s * 0.06, tip - s * 0.16, cx - s * 0.16, tip - s * 0.16});
            fillOutline(cr, pal::white, 2.5, pal::red);
            break;
        }
        case PrGlass:
            cairo_move_to(cr, 6, 6);
            cairo_line_to(cr, w - 6, 6);
            cairo_line_to(cr, w - 14, h - 6);
            cairo_line_to(cr, 14, h - 6);
            cairo_close_path(cr);
            fillOutline(cr, lighter(pal::sky, 0.6), 3, pal::silver, 0.85);
            line(cr, 16, 16, 20, h - 20, pal::white, 4);
            break;
        case PrMilk:
            cairo_move_to(cr, 2, 8);
            cairo_line_to(cr, w - 2, 8);
            cairo_line_to(cr, w - 6, h - 2);
            cairo_line_to(cr, 6, h - 2);
            cairo_close_path(cr);
            fillOnly(cr, pal::cream);
            ellipsePath(cr, cx, 8, w / 2 - 2, 5);
            fillOnly(cr, pal::white);
            break;
        case PrChocolate:
        case PrChocolateBite: {
            roundRectPath(cr, 6, 8, w - 12, h - 16, 8);
            fillOutline(cr, RGB{0.40, 0.22, 0.12}, 3);
            // The bitten bar has three columns where the whole one has four. The columns share the
            // width less 24, and each square gives up 6 for the groove: at w = 124 four columns
            // are 25 apart and 19 wide.
            const int cols = kind == PrChocolate ? 4 : 3;
            for (int r = 0; r < 2; ++r)
                for (int c = 0; c < cols; ++c) {
                    roundRectPath(cr, 12 + c * (w - 24) / cols, 14 + r * (h - 28) / 2,
                                  (w - 24) / cols - 6, (h - 28) / 2 - 6, 4);
                    fillOnly(cr, RGB{0.52, 0.30, 0.17});
                }
            // The wrapper goes on after the squares and starts at 0.55 h, so it covers most of the
            // second row, which begins at half height. The bitten bar is drawn without it.
            if (kind == PrChocolate) {
                cairo_rectangle(cr, 6, h * 0.55, w - 12, h * 0.45 - 8);
                fillOutline(cr, pal::red, 3);
                text(cr, "choco", cx, h * 0.76, h * 0.22, pal::white, true, w * 0.7);
            }
            break;
        }
        case PrGift: {
            roundRectPath(cr, w * 0.12, h * 0.38, w * 0.76, h * 0.56, 8);
            fillOutline(cr, pal::purple, 4);
            cairo_rectangle(cr, w * 0.08, h * 0.3, w * 0.84, h * 0.14);
            fillOutline(cr, lighter(pal::purple, 0.2), 4);
            // The upright band is painted over both box and lid and runs exactly from the lid's
            // top at 0.3 h to the box's foot at 0.94 h. The bow follows, so its loops cover the
            // band's upper end.
            cairo_rectangle(cr, cx - w * 0.07, h * 0.3, w * 0.14, h * 0.64);
            fillOnly(cr, pal::gold);
            for (int side = -1; side <= 1; side += 2) {
                ellipsePath(cr, cx + side * w * 0.16, h * 0.2, w * 0.16, h * 0.1);
                fillOutline(cr, pal::gold, 3, pal::goldDark);
            }
            break;
        }
        case PrSwitch:
            roundRectPath(cr, 4, 4, w - 8, h - 8, 10);
            fillOutline(cr, pal::cream, 3);
            roundRectPath(cr, w * 0.3, h * 0.22, w * 0.4, h * 0.56, 6);
            fillOutline(cr, pal::white, 2);
            roundRectPath(cr, w * 0.34, h * 0.26, w * 0.32, h * 0.24, 5);
            fillOnly(cr, pal::red);
            break;
        case PrPen: {
            // nib at the bottom
            roundRectPath(cr, w * 0.25, 6, w * 0.5, h * 0.66, 10);
            fillOutline(cr, pal::maroon, 3);
            line(cr, w * 0.5, 14, w * 0.5, h * 0.55, pal::gold, 3);
            polyPath(cr, {w * 0.25, h * 0.7, w * 0.75, h * 0.7, w * 0.5, h - 4});
            fillOutline(cr, pal::gold, 2.5, pal::goldDark);
            break;
        }
        case PrSignature: {
            // Handwriting that reads left to right; the bride's (1) is round
            // and looped, the groom's (2) tall and slanted, so the two names on
            // the certificate do not look like one hand.
            const RGB ink{0.10, 0.15, 0.45};
            const double base = h * 0.62;
            if (i == 1) {
                cairo_move_to(cr, 8, base);
                cairo_curve_to(cr, 14, base - 44, 34, base - 44, 30, base);  // a tall first loop
                cairo_curve_to(cr, 28, base + 14, 44, base + 10, 48, base);
                // Each pass adds a hump and a small dip below the line and ends where the next
                // begins, so the name is one unbroken stroke. Five passes of 26 lead from x 48 to
                // x 178, with taller and lower humps in turn. The x values are pixels, so the
                // picture must be wider than 178.
                for (int k = 0; k < 5; ++k) {
                    const double x = 48 + k * 26, r = k % 2 ? 9 : 12;
                    cairo_curve_to(cr, x + 4, base - 2 * r, x + 18, base - 2 * r, x + 14, base);
                    cairo_curve_to(cr, x + 12, base + r * 0.6, x + 22, base + r * 0.6, x + 26,
                                   base);
                }
                strokeOnly(cr, ink, 4);
                // a dot and a light swash underneath
                ellipsePath(cr, 118, base - 32, 3, 3);
                fillOnly(cr, ink);
                cairo_move_to(cr, 12, h * 0.88);
                cairo_curve_to(cr, 60, h * 0.78, 120, h * 0.96, 176, h * 0.84);
                strokeOnly(cr, ink, 2.5);
            } else {
                cairo_move_to(cr, 10, base + 8);
                cairo_line_to(cr, 26, base - 40);  // a tall slanted capital
                cairo_line_to(cr, 34, base + 6);
                cairo_line_to(cr, 44, base - 18);
                // Each pass is a down, up, down zigzag 21 wide, and six of them end at x 170. The
                // second and fifth strokes rise 34 instead of 16, like tall letters. The flourish
                // starts from the same final point, so changing the count or the width means
                // moving its start as well.
                for (int k = 0; k < 6; ++k) {
                    const double x = 44 + k * 21;
                    const double up = k % 3 == 1 ? 34 : 16;
                    cairo_line_to(cr, x + 7, base + 4);
                    cairo_line_to(cr, x + 14, base - up);
                    cairo_line_to(cr, x + 21, base - 4);
                }
                strokeOnly(cr, ink, 3.5);
                // a long flourish back under the name
                cairo_move_to(cr, 170, base - 4);
                cairo_curve_to(cr, 190, base + 30, 80, h * 0.92, 14, h * 0.86);
                strokeOnly(cr, ink, 2.5);
            }
            break;
        }
        case PrCar: {
            static const RGB kCars[6] = {pal::silver, pal::red,           pal::white,
                                         pal::blue,   {0.15, 0.15, 0.18}, pal::gold};
            cairo_save(cr);
            // The car is written in 600 x 300 pixels, and this maps them onto whatever canvas was
            // asked for. Its decoration uses the same mapping, so both shrink alike.
            cairo_scale(cr, w / 600, h / 300);
            weddingCar(cr, kCars[i % 6]);
            cairo_restore(cr);
            break;
        }
        case PrCarDecoration:
            // flowers and ribbons on the car's lines, clear elsewhere so the car shows through
            cairo_save(cr);
            cairo_scale(cr, w / 600, h / 300);
            weddingCarDecoration(cr, i);
            cairo_restore(cr);
            break;
        case PrCarThumb: {
            roundRectPath(cr, 4, 4, w - 8, h - 8, 20);
            fillOutline(cr, pal::cream, 4, i == 2 ? pal::pink : pal::blue);
            cairo_save(cr);
            cairo_translate(cr, 14, h * 0.2);
            // One factor, taken from the width alone, serves both directions and keeps the car at
            // two to one. In a 328 pixel wide thumbnail it is 0.5, giving a 300 x 150 car, with
            // the caption below at 0.8 h.
            cairo_scale(cr, (w - 28) / 600.0, (w - 28) / 600.0);
            // The car thumbnail shows design 1, the red one. The decoration thumbnail uses the
            // white car, design 2, beneath its flowers and ribbons.
            drawProp(cr, PrCar, i == 2 ? 2 : 1, 0, 600, 300);
            if (i == 2) drawProp(cr, PrCarDecoration, 2, 0, 600, 300);
            cairo_restore(cr);
            text(cr, i == 2 ? "Decor" : "Car", w / 2, h * 0.8, h * 0.18,
                 i == 2 ? pal::pink : pal::blue, true, w * 0.8);
            break;
        }
        case PrCardPart:
            cardPart(cr, i, j, w, h);
            break;
        case PrCardTool: {
            roundRectPath(cr, 4, 4, w - 8, h - 8, 16);
            fillOutline(cr, pal::cream, 3, pal::gold);
            cairo_save(cr);
            // Nominal sizes for the six parts, read at i - 1, so i must lie in 1 to 6. Drawing at
            // these sizes and scaling afterwards keeps the fixed margins of cardPart in
            // proportion; drawn directly at thumbnail size they would swallow the picture.
            static const double kSizes[6][2] = {{520, 760}, {520, 760}, {280, 110},
                                                {200, 200}, {420, 130}, {480, 720}};
            const double pw = kSizes[i - 1][0], ph = kSizes[i - 1][1];
            // the pattern's fine dots vanish at the whole sheet's size: show a
            // close-up of its middle instead
            const double zoom = i == 6 ? 3.0 : 1.0;
            // The smaller ratio makes the part fit with 12 to spare at each edge. In a 124 x 124
            // thumbnail the 520 x 760 sheet gets 100 / 760 and becomes about 68 x 100. The
            // pattern's factor is three times as large, so its 480 x 720 becomes 200 x 300, far
            // more than the thumbnail holds.
            const double k = zoom * std::min((w - 24) / pw, (h - 24) / ph);
            roundRectPath(cr, 10, 10, w - 20, h - 20, 12);
            // The clip is set before the transform, so its bounds are in thumbnail pixels. It
            // keeps the enlarged pattern from spilling over the gold frame.
            cairo_clip(cr);
            // This centres the part at either zoom. For the enlarged pattern the offset is
            // negative, (124 - 200) / 2 = -38 in a 124 wide thumbnail, which leaves its middle in
            // view.
            cairo_translate(cr, (w - pw * k) / 2, (h - ph * k) / 2);
            cairo_scale(cr, k, k);
            // The pattern is only marks with nothing behind them, so here it is given a white
            // sheet to lie on.
            if (i == 6) {
                roundRectPath(cr, 0, 0, pw, ph, 20);
                fillOnly(cr, pal::white);
            }
            // a tool shows the design its first tap puts on the card
            cardPart(cr, i, 1, pw, ph);
            cairo_restore(cr);
            // The tag waits until the clip and the scale are gone, so it is whole and of the same
            // size on each tool.
            numberTag(cr, i, w - 18, 18, 12, pal::maroon);
            break;
        }
        case PrBed: {
            roundRectPath(cr, 10, 10, w - 20, h * 0.55, 40);
            fillOutline(cr, pal::maroon, 5, pal::gold);
            roundRectPath(cr, 20, h * 0.4, w - 40, h * 0.34, 20);
            fillOutline(cr, pal::rose, 4);
            // The pillows are painted last of the bedding, since they lie across the line at 0.4 h
            // where the cover overlaps the headboard.
            for (int k = 0; k < 2; ++k) {
                roundRectPath(cr, k ? w * 0.55 : w * 0.12, h * 0.28, w * 0.33, h * 0.16, 24);
                fillOutline(cr, pal::white, 3);
            }
            for (double x = 40; x < w - 30; x += 34) {
                heartPath(cr, x, h * 0.62, 9);
                fillOnly(cr, pal::red);
            }
            cairo_rectangle(cr, 20, h * 0.74, w - 40, h * 0.16);
            fillOutline(cr, darker(pal::wood, 0.2), 4);
            break;
        }
        case PrCurtain: {
            const int folds = 5;
            for (int f = 0; f < folds; ++f) {
                const double x = (i == 1 ? f : folds - 1 - f) * (w / folds);
                // Each fold is one pixel wider than its share, so no hairline opens between
                // neighbours when the width does not divide evenly by five. Going in either
                // direction, a later fold overlaps or is overlapped by that single pixel.
                cairo_rectangle(cr, x, 0, w / folds + 1, h);
                fillOnly(cr, f % 2 ? pal::maroon : lighter(pal::maroon, 0.15));
            }
            cairo_rectangle(cr, 0, 0, w, 30);
            fillOutline(cr, pal::gold, 3, pal::goldDark);
            for (double x = 10; x < w; x += 24) {
                dropShape(cr, x, 44, 10, 20);
                fillOnly(cr, pal::gold);
            }
            cairo_rectangle(cr, 0, 0, w, h);
            strokeOnly(cr, pal::ink, 3);
            break;
        }
        case PrCertificate: {
            roundRectPath(cr, 8, 8, w - 16, h - 16, 24);
            fillOutline(cr, pal::cream, 8, pal::goldDark);
            roundRectPath(cr, 30, 30, w - 60, h - 60, 14);
            strokeOnly(cr, pal::gold, 5);
            text(cr, "Nikah Nama", w / 2, h * 0.14, 56, pal::maroon, true, w * 0.7, pal::gold, 1,
                 false, "DejaVu Serif");
            text(cr, "Marriage Certificate", w / 2, h * 0.22, 30, pal::ink, false, w * 0.7);
            // the deed itself, written out on its ruled lines
            static const char* kDeed[5] = {
                "This is to certify that the bride and the groom",
                "were joined in marriage by Nikah",
                "with the free consent of both,",
                "before their families and two witnesses,",
                "and that the mehr was agreed between them.",
            };
            // Five lines at 0.32 to 0.60 of the height, 0.07 apart. Each sentence is centred 16
            // above its rule, so it appears written on the line.
            for (int k = 0; k < 5; ++k) {
                const double y = h * (0.32 + 0.07 * k);
                line(cr, 90, y, w - 90, y, pal::silver, 2);
                text(cr, kDeed[k], w / 2, y - 16, 24, pal::ink, false, w - 200, pal::ink, 0, false,
                     "DejaVu Serif");
            }
            for (int k = 0; k < 2; ++k) {
                starPath(cr, k ? w - 70 : 70, 70, 26, 10, 8);
                fillOutline(cr, pal::gold, 2, pal::goldDark);
            }
            // signature lines, at layer y 338 from x 124 and 518 (the certificate sits at the
            // centre)
            for (int k = 0; k < 2; ++k) {
                // Turns screen layer coordinates into the certificate's own. The layer's centre is
                // x 384, y 512 with y up; the certificate's centre is w / 2, h / 2 with y down,
                // hence the reversed sign for y. With w = 700 the bride's line starts at 124 - 34
                // = 90 and the groom's at 484, and y is h / 2 + 174. The signatures are placed
                // separately, so these numbers have to agree with their positions.
                const double x0 = (k ? 518 : 124) - (384 - w / 2), y = h / 2 - (338 - 512);
                line(cr, x0, y + 30, x0 + 185, y + 30, pal::ink, 3);
                text(cr, k ? "Groom" : "Bride", x0 + 92, y + 56, 24, pal::maroon, true);
            }
            break;
        }
        case PrBidaaiCar: {
            // The car stands in front of the family, nearer the player than
            // they are, so it is drawn at a car's size beside them and low in
            // its picture (centred at y 300): its wheels reach the picture's
            // foot, on the lane in front of the lawn.
            const double H = 420, top = h - 8 - (0.75 * H + 4);
            // The shift undoes what car() needs for its height: at 420 its wheels reach 0.75 x 420
            // + 4 = 319, so moving down by h - 327 leaves the tyres 8 above the picture's edge.
            cairo_save(cr);
            cairo_translate(cr, 0, top);
            car(cr, w, H, pal::white, true);
            // The flowers sit at 0.14 H, just above the roof line that car() draws at 0.16 of its
            // height, and they reach slightly past the roof at both ends.
            for (double x = w * 0.35; x < w * 0.72; x += 18) {
                ellipsePath(cr, x, H * 0.14, 8, 8);
                fillOutline(cr, pal::red, 1.5, pal::white);
            }
            cairo_restore(cr);
            break;
        }
        case PrPetal:
            leafShape(cr, w * 0.15, h * 0.85, w * 0.85, h * 0.15, w * 0.32);
            fillOnly(cr, pal::white);
            break;
        case PrStar:
            starPath(cr, cx, cy, s * 0.48, s * 0.16, 4);
            fillOnly(cr, pal::white);
            break;
        case PrSoft: {
            // Unlike PrBrush, this spot has no solid core. It fades evenly from the centre and is
            // at half strength a quarter of the shorter side out.
            cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, s / 2);
            cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 1);
            cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
            cairo_set_source(cr, g);
            cairo_paint(cr);
            cairo_pattern_destroy(g);
            break;
        }
        case PrWater:
            dropShape(cr, cx, cy, w * 0.8, h * 0.9);
            fillOnly(cr, pal::white);
            break;
        // A kind without a case leaves the canvas untouched and reports nothing, so a new PropKind
        // value stays blank until it is given a case here.
        default:
            break;
    }
}

}  // namespace assetgen
