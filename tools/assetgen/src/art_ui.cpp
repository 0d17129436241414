// Backgrounds, buttons, lettering, level cards, panels and thumbnails.
#include <cmath>
#include <vector>

#include "art_internal.h"

namespace assetgen {
namespace {

// ---------------------------------------------------------------- backgrounds

enum Wall { WPlain, WDots, WDiamond, WStripes, WTiles, WDamask };
// Names what drawBackground puts between the wall pattern and the floor. MNone has no case in that
// switch and falls to its default, so the wall is left bare.
enum Motif { MNone, MArch, MWindow, MStreet, MMandala, MCurtains, MMirror, MRack, MBokeh };
// FNone makes floorPart return at once. The looks that use it set floorAt to 1, so floorY comes
// out as the full height and a motif that reaches down to the floor runs to the picture's foot.
enum Floor { FNone, FBoards, FTiles, FCarpet, FGrass, FRoad };

// The recipe for one background: drawBackground reads it once and hands it to the wall, motif and
// floor painters. lookOf fills it by position, so a change in the order of the fields must be
// repeated in each of its cases. Two neighbours of the same type, such as top and bottom, would
// swap without a compile error.
struct Look {
    RGB top, bottom;  // wall gradient
    Wall wall;
    // Laid thinly over the gradient (alpha 0.35 to 0.6) by the dot, diamond, stripe and damask
    // walls, while tiles use it for their joints. WPlain never reads it, but the positional braces
    // still need a value there.
    RGB wallMark;
    Motif motif;
    // Read by the arch, window and mandala motifs. The street, bokeh, mirror, curtains and rack
    // carry their own colours, so a change here does not show in those themes.
    RGB accent;
    Floor floor;
    RGB floorColour;
    // Measured from the top: 0.80 in a picture 1000 high puts the floor's back edge on row 800 and
    // leaves 200 rows of floor.
    double floorAt;  // fraction of the height where the floor starts
    bool garland;
};

// Turns a theme number into its recipe. A number with no case gets a plain white wall without
// motif, floor or garland, so drawBackground can use the result without checking the theme first.
Look lookOf(int theme) {
    using namespace pal;
    switch (theme) {
        case ThSplash:
            return {maroon, darker(maroon, 0.4), WDamask, gold, MMandala, gold, FNone, {}, 1, true};
        case ThMenu:
            return {rose, pink, WDamask, lighter(pink, 0.5), MArch, gold, FCarpet, red, 0.78, true};
        // No floor is asked for here because rangoliFloor paints its own dais over the bottom
        // fifth of this theme.
        case ThLevelMap:
            return {purple, darker(purple, 0.45),
                    WDots,  lighter(purple, 0.3),
                    MBokeh, gold,
                    FNone,  {},
                    1,      true};
        case ThLoading:
            return {maroon,   darker(maroon, 0.5),
                    WDiamond, lighter(maroon, 0.15),
                    MMandala, gold,
                    FNone,    {},
                    1,        false};
        case ThMemory:
            return {teal,     darker(teal, 0.35),
                    WDiamond, lighter(teal, 0.15),
                    MArch,    gold,
                    FTiles,   cream,
                    0.85,     true};
        case ThRingHall:
            return {rose, lighter(pink, 0.2), WDots, white, MBokeh, gold, FNone, {}, 1, true};
        case ThRingFinal:
            return {red, maroon, WDamask, lighter(red, 0.2), MMandala, gold, FNone, {}, 1, true};
        case ThCallGroom:
            return {lighter(blue, 0.55),
                    lighter(blue, 0.25),
                    WStripes,
                    lighter(blue, 0.65),
                    MWindow,
                    blue,
                    FBoards,
                    wood,
                    0.82,
                    false};
        case ThCallBride:
            return {lighter(pink, 0.6),
                    lighter(pink, 0.3),
                    WDots,
                    white,
                    MWindow,
                    pink,
                    FBoards,
                    lighter(wood, 0.2),
                    0.82,
                    false};
        case ThCard:
            return {lighter(wood, 0.25),
                    wood,
                    WStripes,
                    darker(wood, 0.1),
                    MNone,
                    gold,
                    FNone,
                    {},
                    1,
                    false};
        case ThCarStreet:
            return {RGB{0.98, 0.62, 0.42},
                    RGB{0.55, 0.35, 0.65},
                    WPlain,
                    white,
                    MStreet,
                    gold,
                    FRoad,
                    RGB{0.35, 0.35, 0.40},
                    0.80,
                    true};
        case ThBaratGate:
            return {RGB{0.30, 0.20, 0.45},
                    RGB{0.60, 0.30, 0.50},
                    WPlain,
                    white,
                    MArch,
                    gold,
                    FCarpet,
                    red,
                    0.80,
                    true};
        case ThNikahBride:
            return {lighter(green, 0.55),
                    lighter(green, 0.3),
                    WDamask,
                    lighter(green, 0.7),
                    MArch,
                    gold,
                    FCarpet,
                    maroon,
                    0.80,
                    false};
        // drawBackground cuts this theme off at 0.555 of the height, so a floor at 0.80 like that
        // of the other ceremony themes would fall wholly in the part that is never painted.
        case ThNikahGroom:
            return {lighter(teal, 0.45),
                    lighter(teal, 0.25),
                    WDamask,
                    lighter(teal, 0.6),
                    MWindow,
                    gold,
                    FNone,
                    {},
                    1,
                    true};
        case ThCerti:
            return {RGB{0.40, 0.22, 0.14},
                    RGB{0.30, 0.16, 0.10},
                    WStripes,
                    RGB{0.45, 0.26, 0.16},
                    MNone,
                    gold,
                    FNone,
                    {},
                    1,
                    false};
        case ThBidaai:
            // the lawn starts high enough for the family's feet and the car's
            // wheels (layer y ~225 and ~190) to stand on it
            return {RGB{0.99, 0.70, 0.45},
                    RGB{0.85, 0.45, 0.50},
                    WPlain,
                    white,
                    MStreet,
                    gold,
                    FGrass,
                    leaf,
                    0.68,
                    true};
        case ThBedroom:
            return {RGB{0.45, 0.20, 0.35},
                    RGB{0.30, 0.12, 0.25},
                    WDamask,
                    RGB{0.55, 0.28, 0.45},
                    MWindow,
                    rose,
                    FBoards,
                    darker(wood, 0.2),
                    0.80,
                    true};
        case ThHaldi:
            // the floor's back edge (layer y ~122) runs behind the bride's feet
            return {
                lighter(yellow, 0.4),  yellow, WDots, lighter(yellow, 0.7), MArch, saffron, FTiles,
                lighter(saffron, 0.5), 0.80,   true};
        case ThMenHaldi:
            return {lighter(saffron, 0.45),
                    saffron,
                    WDiamond,
                    lighter(saffron, 0.6),
                    MArch,
                    yellow,
                    FTiles,
                    lighter(yellow, 0.5),
                    0.80,  // back edge at layer y ~150, behind the groom's stool
                    true};
        // The middle of the wall stays free of a motif; drawBackground hangs the board for the two
        // buttons there after the garland is drawn.
        case ThMehandi:
            return {lighter(green, 0.35),
                    green,
                    WDamask,
                    lighter(green, 0.5),
                    MNone,
                    gold,
                    FNone,
                    {},
                    1,
                    true};
        case ThLegMehandi:
            return {lighter(leaf, 0.4),
                    darker(leaf, 0.1),
                    WDamask,
                    lighter(leaf, 0.6),
                    MNone,
                    gold,
                    FCarpet,
                    maroon,
                    0.88,
                    false};
        case ThSpa:
            return {lighter(sky, 0.5), sky, WTiles, white, MNone, teal, FNone, {}, 1, false};
        case ThMenSpa:
            return {lighter(blue, 0.6),
                    lighter(blue, 0.35),
                    WTiles,
                    white,
                    MNone,
                    teal,
                    FNone,
                    {},
                    1,
                    false};
        case ThMakeup:
            return {lighter(pink, 0.65),
                    lighter(pink, 0.35),
                    WStripes,
                    lighter(pink, 0.8),
                    MMirror,
                    gold,
                    FBoards,
                    lighter(wood, 0.3),
                    0.84,
                    false};
        case ThDressup:
            return {lighter(purple, 0.6),
                    lighter(purple, 0.35),
                    WDamask,
                    lighter(purple, 0.75),
                    MCurtains,
                    gold,
                    FCarpet,
                    lighter(purple, 0.1),
                    0.84,
                    false};
        case ThMenDressup:
            return {lighter(teal, 0.55),
                    lighter(teal, 0.25),
                    WStripes,
                    lighter(teal, 0.7),
                    MRack,
                    gold,
                    FBoards,
                    wood,
                    0.86,
                    false};
        default:
            return {white, white, WPlain, white, MNone, gold, FNone, {}, 1, false};
    }
}

// Lays round flower heads from one end to the other. The term 4t(1-t) is 0 at both ends and 1 in
// the middle, so sag is exactly how far the middle drops below the straight line; 0 gives a
// straight string.
void marigoldString(cairo_t* cr, double x0, double y0, double x1, double y1, double sag, double r,
                    bool alt) {
    // n counts the gaps, so n + 1 flowers are drawn. The added 1 keeps n at least 1, and k / n
    // stays valid even when both ends coincide; r must be above zero. A span of 192 with r 11
    // gives 192 / 16.5 = 11, plus 1, so 12 gaps and 13 flowers. The length is that of the straight
    // line, so a deep sag spreads the flowers apart near its steep ends.
    const int n = static_cast<int>(std::hypot(x1 - x0, y1 - y0) / (r * 1.5)) + 1;
    for (int k = 0; k <= n; ++k) {
        const double t = static_cast<double>(k) / n;
        const double x = x0 + (x1 - x0) * t;
        const double y = y0 + (y1 - y0) * t + sag * 4 * t * (1 - t);
        // With alt set the colours repeat every six flowers: yellow, red, yellow, saffron, red,
        // saffron. Without it yellow and saffron simply take turns.
        const RGB c = (alt && k % 3 == 1) ? pal::red : ((k % 2) ? pal::saffron : pal::yellow);
        ellipsePath(cr, x, y, r, r);
        fillOutline(cr, c, 1.2, darker(c, 0.35));
        ellipsePath(cr, x, y, r * 0.35, r * 0.35);
        fillOnly(cr, darker(c, 0.25));
    }
}

// Four swags along the top, then five hanging strings. The strings come second so that they cover
// the joins where two swags meet. The first and last hang exactly on the picture's side edges, so
// half of each is cut away.
void garlands(cairo_t* cr, double w) {
    const int spans = 4;
    for (int k = 0; k < spans; ++k) {
        const double x0 = w * k / spans, x1 = w * (k + 1) / spans;
        marigoldString(cr, x0, 18, x1, 18, 70, 11, true);
    }
    for (int k = 0; k <= spans; ++k) {
        const double x = w * k / spans;
        // A vertical string with no sag: 160 / 15 gives 10, plus 1, so 11 gaps. Its last flower
        // ends at 180 and the star below, centred at 186 with radius 14, overlaps it, so no gap
        // shows between them.
        marigoldString(cr, x, 10, x, 170, 0, 10, false);
        starPath(cr, x, 186, 14, 6, 6);
        fillOutline(cr, pal::red, 1.5);
    }
}

// Repeats one mark over the whole wall, floor area included; floorPart later covers the part below
// the floor's edge, so this function need not know where the floor starts.
void wallPattern(cairo_t* cr, const Look& L, double w, double h) {
    switch (L.wall) {
        case WDots:
            // Odd rows are shifted by half the spacing. Row y 30 gives 30 / 60 = 0 and starts at x
            // 15; row y 90 gives 1 and starts at x 45.
            for (double y = 30; y < h; y += 60)
                for (double x = (static_cast<int>(y / 60) % 2) * 30 + 15; x < w; x += 60) {
                    ellipsePath(cr, x, y, 5, 5);
                    fillOnly(cr, L.wallMark, 0.45);
                }
            break;
        case WDiamond:
            // The diamonds start on the top and left edges themselves and the loops run 60 past
            // the far edges, so marks cut in half by the border appear on both sides and the
            // pattern does not stop short.
            for (double y = 0; y < h + 60; y += 80)
                for (double x = 0; x < w + 60; x += 80) {
                    polyPath(cr, {x, y - 18, x + 12, y, x, y + 18, x - 12, y});
                    fillOnly(cr, L.wallMark, 0.5);
                }
            break;
        case WStripes:
            for (double x = 0; x < w; x += 64) {
                cairo_rectangle(cr, x, 0, 28, h);
                fillOnly(cr, L.wallMark, 0.35);
            }
            break;
        case WTiles:
            cairo_set_line_width(cr, 3);
            for (double x = 0; x <= w; x += 96)
                line(cr, x, 0, x, h, L.wallMark, 3);
            for (double y = 0; y <= h; y += 96)
                line(cr, 0, y, w, y, L.wallMark, 3);
            break;
        case WDamask:
            // Staggered like the dots, here by 60: row y 50 starts at x 30 and row y 170 at x 90.
            // Running 60 past the width lets a flower be cut by the right edge instead of leaving
            // a gap there.
            for (double y = 50; y < h; y += 120)
                for (double x = (static_cast<int>(y / 120) % 2) * 60 + 30; x < w + 60; x += 120) {
                    // The four petals gather in one path and are filled together. Their centres
                    // lie 12 from the middle with a radius of 7, which leaves a hole of radius 5
                    // where the separate dot of radius 4 fits without touching them.
                    for (int p = 0; p < 4; ++p) {
                        const double a = p * M_PI / 2;
                        ellipsePath(cr, x + 12 * std::cos(a), y + 12 * std::sin(a), 7, 7);
                    }
                    fillOnly(cr, L.wallMark, 0.4);
                    ellipsePath(cr, x, y, 4, 4);
                    fillOnly(cr, L.wallMark, 0.6);
                }
            break;
        default:
            break;
    }
}

// Builds four rings from the outside inwards, with radii r, 0.78r, 0.56r and 0.34r and with 8, 12,
// 16 and 20 petals. Each ring is also turned 0.2 radians further so that the petals of
// neighbouring rings do not line up.
void mandala(cairo_t* cr, double cx, double cy, double r, RGB c, double alpha) {
    for (int ring = 0; ring < 4; ++ring) {
        const double rr = r * (1 - ring * 0.22);
        const int petals = 8 + ring * 4;
        for (int p = 0; p < petals; ++p) {
            const double a = 2 * M_PI * p / petals + ring * 0.2;
            // The translation and rotation serve only to place this petal. Cairo keeps path points
            // as already transformed and does not save the path with the state, so the petal
            // survives the restore and joins the others of its ring.
            cairo_save(cr);
            cairo_translate(cr, cx + rr * 0.8 * std::cos(a), cy + rr * 0.8 * std::sin(a));
            cairo_rotate(cr, a);
            ellipsePath(cr, 0, 0, rr * 0.22, rr * 0.08);
            cairo_restore(cr);
        }
        // One fill for the whole ring: petals that overlap do not add up to darker patches, as
        // they would if each were filled with this alpha. The ring's strength falls inwards to 1,
        // 0.85, 0.7 and 0.55 of alpha.
        setColour(cr, c, alpha * (1 - ring * 0.15));
        cairo_fill(cr);
        // The petals reach from 0.58 to 1.02 of the ring's radius, so a circle at 0.6 runs through
        // their inner tips and ties them together.
        ellipsePath(cr, cx, cy, rr * 0.6, rr * 0.6);
        strokeOnly(cr, c, 3, alpha * 0.7);
    }
    ellipsePath(cr, cx, cy, r * 0.12, r * 0.12);
    fillOnly(cr, c, alpha);
}

// A round arch on two pillars that stand on floorY. The half circle starts at top + R, so floorY
// must lie below that or the pillars get a negative height. At 768 x 1024, R is about 276 and the
// curve begins near row 481, well above a floor at 0.8.
void arch(cairo_t* cr, double w, double h, double floorY, RGB accent) {
    const double x0 = w * 0.14, x1 = w * 0.86, top = h * 0.20;
    const double pillarW = 46;
    // inner glow
    cairo_move_to(cr, x0, floorY);
    cairo_line_to(cr, x0, top + (x1 - x0) / 2);
    // Rows grow downwards, so going from pi to 2 pi passes over the top, from the left pillar to
    // the right one. The path arrives at the left end of that arc, which keeps the outline in one
    // piece.
    cairo_arc(cr, w / 2, top + (x1 - x0) / 2, (x1 - x0) / 2, M_PI, 2 * M_PI);
    cairo_line_to(cr, x1, floorY);
    cairo_close_path(cr);
    fillOnly(cr, pal::white, 0.18);
    // scalloped frame
    const double R = (x1 - x0) / 2;
    // Sixteen equal steps with both ends included give 17 bosses. The end ones sit on the pillars'
    // tops, and the pillars are painted afterwards, hiding their lower halves.
    for (int k = 0; k <= 16; ++k) {
        const double a = M_PI + M_PI * k / 16;
        const double x = w / 2 + R * std::cos(a), y = top + R + R * std::sin(a);
        ellipsePath(cr, x, y, 16, 16);
        fillOutline(cr, accent, 2, darker(accent, 0.4));
    }
    for (int side = 0; side < 2; ++side) {
        const double px = side ? x1 - pillarW / 2 : x0 - pillarW / 2;
        roundRectPath(cr, px, top + R, pillarW, floorY - top - R, 6);
        fillOutline(cr, lighter(accent, 0.2), 3, darker(accent, 0.4));
        // Studs start 30 below the pillar's top and stop when less than 10 remains above the
        // floor; with a radius of 9 the last one is still whole.
        for (double y = top + R + 30; y < floorY - 10; y += 60) {
            ellipsePath(cr, px + pillarW / 2, y, 9, 9);
            fillOnly(cr, pal::red, 0.8);
        }
    }
}

// A pane in the right half, from 0.54 to 0.96 of the width, with curtains drawn last so that they
// hang over its frame and crossbars. The night flag swaps the sky's gradient and adds a moon and
// stars.
void windowMotif(cairo_t* cr, double w, double h, bool night, RGB accent) {
    const double ww = w * 0.42, wh = h * 0.30, x = w * 0.54, y = h * 0.16;
    roundRectPath(cr, x, y, ww, wh, 20);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + wh);
    if (night) {
        cairo_pattern_add_color_stop_rgb(g, 0, 0.08, 0.10, 0.30);
        cairo_pattern_add_color_stop_rgb(g, 1, 0.25, 0.20, 0.50);
    } else {
        cairo_pattern_add_color_stop_rgb(g, 0, 0.55, 0.80, 0.98);
        cairo_pattern_add_color_stop_rgb(g, 1, 0.85, 0.95, 1.0);
    }
    cairo_set_source(cr, g);
    // The path must outlive the fill because the wooden frame is stroked along the same outline.
    // The gradient can be destroyed right after, since the context holds its own reference to it.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    strokeOnly(cr, pal::wood, 10);
    if (night) {
        ellipsePath(cr, x + ww * 0.72, y + wh * 0.3, 26, 26);
        fillOnly(cr, pal::cream);
        // Multiplying by fixed steps and wrapping scatters the stars yet gives the same picture on
        // each run. With a pane 322 wide the wrap is at 282, so star 6 lands at 318 - 282 = 36,
        // plus the margin of 20. The pane has to be over 41 on both sides, or the truncated
        // divisor can become zero.
        for (int k = 0; k < 9; ++k) {
            starPath(cr, x + 20 + (k * 53) % static_cast<int>(ww - 40),
                     y + 20 + (k * 37) % static_cast<int>(wh - 40), 5, 2, 4);
            fillOnly(cr, pal::white, 0.9);
        }
    }
    line(cr, x + ww / 2, y, x + ww / 2, y + wh, pal::wood, 8);
    line(cr, x, y + wh / 2, x + ww, y + wh / 2, pal::wood, 8);
    // curtains
    for (int side = 0; side < 2; ++side) {
        const double cx = side ? x + ww + 10 : x - 10;
        // One outline serves both curtains: dir turns offsets towards the glass into positive ones
        // on the left and negative ones on the right. At the top a curtain reaches 60 inwards from
        // cx, at the hem just 10.
        const double dir = side ? -1 : 1;
        cairo_move_to(cr, cx - dir * 40, y - 30);
        cairo_line_to(cr, cx + dir * 60, y - 30);
        cairo_curve_to(cr, cx + dir * 20, y + wh * 0.4, cx + dir * 40, y + wh * 0.8, cx + dir * 10,
                       y + wh + 40);
        cairo_line_to(cr, cx - dir * 40, y + wh + 40);
        cairo_close_path(cr);
        fillOutline(cr, accent, 3);
    }
}

// Paints back to front: sun, clouds, then a row of houses standing on floorY. The houses' places
// and sizes come from the counter alone, so the street looks the same each time.
void street(cairo_t* cr, double w, double h, double floorY) {
    // sun and clouds
    ellipsePath(cr, w * 0.78, h * 0.18, 60, 60);
    fillOnly(cr, pal::yellow, 0.9);
    for (int k = 0; k < 3; ++k) {
        const double cx = 120 + k * 230, cy = 110 + (k % 2) * 70;
        // The four puffs of a cloud overlap, so they share one path and one fill; filled singly at
        // this alpha, the overlaps would show as brighter patches.
        for (int p = 0; p < 4; ++p) {
            ellipsePath(cr, cx + p * 28 - 40, cy + (p % 2) * -12, 34, 26);
        }
        fillOnly(cr, pal::white, 0.85);
    }
    // houses with lights
    const RGB colours[5] = {lighter(pal::saffron, 0.3), lighter(pal::pink, 0.3),
                            lighter(pal::teal, 0.4), lighter(pal::yellow, 0.3),
                            lighter(pal::purple, 0.4)};
    double x = -20;
    // The row ends when x passes the right edge, not after a set number of houses. Widths are at
    // least 130, so x advances each time. House 1 is 130 + 37 = 167 wide and 253 high; house 2 is
    // 130 + 74 % 60 = 144 wide and 200 + 106 = 306 high.
    for (int k = 0; x < w; ++k) {
        const double bw = 130 + (k * 37) % 60, bh = 200 + (k * 53) % 160;
        cairo_rectangle(cr, x, floorY - bh, bw, bh);
        fillOutline(cr, colours[k % 5], 3);
        // Windows keep 30 clear of the roof, and none starts within 60 of the ground. The column
        // limit leaves 30 at the right wall, enough for a window 24 wide.
        for (double wy = floorY - bh + 30; wy < floorY - 60; wy += 60)
            for (double wx = x + 20; wx < x + bw - 30; wx += 45) {
                roundRectPath(cr, wx, wy, 24, 32, 4);
                fillOutline(cr, pal::cream, 2);
            }
        // A string of lamps just under the roof; the sine makes it waver by up to 6 around 8 below
        // the roofline.
        for (double lx = x + 8; lx < x + bw; lx += 18) {
            ellipsePath(cr, lx, floorY - bh + 8 + 6 * std::sin(lx), 4, 4);
            fillOnly(cr, (static_cast<int>(lx) % 3) ? pal::yellow : pal::red);
        }
        x += bw;
    }
}

// Soft spots of light scattered by the same wrapping idea as the window's stars. At width 768,
// spot 6 falls at 822 - 768 = 54. Centres stay in the upper nine tenths, and radii run from 12 to
// at most 37.
void bokeh(cairo_t* cr, double w, double h) {
    for (int k = 0; k < 28; ++k) {
        const double x = std::fmod(k * 137.0, w), y = std::fmod(k * 89.0 + 40, h * 0.9);
        const double r = 12 + (k * 7) % 26;
        ellipsePath(cr, x, y, r, r);
        fillOnly(cr, (k % 3 == 0) ? pal::gold : pal::white, 0.22);
    }
}

// Runs after the motif on purpose: it paints over whatever reaches below the back edge, such as
// the rounded feet of the curtains, and so makes pillars and curtains appear to stand behind the
// floor.
void floorPart(cairo_t* cr, const Look& L, double w, double h) {
    // Leaving here also skips the back-edge line at the end, which with floorAt 1 would otherwise
    // be stroked along the picture's foot.
    if (L.floor == FNone) return;
    const double y0 = h * L.floorAt;
    cairo_rectangle(cr, 0, y0, w, h - y0);
    fillOnly(cr, L.floorColour);
    switch (L.floor) {
        case FBoards:
            for (double y = y0 + 30; y < h; y += 36)
                line(cr, 0, y, w, y, darker(L.floorColour, 0.2), 2);
            break;
        case FTiles:
            // The joints fan out towards the viewer: a joint's foot moves away from the middle by
            // 0.3 of its distance from it. At width 768 the one at x 0 ends at -115, while the one
            // at 384 stays upright.
            for (double x = 0; x < w; x += 96)
                line(cr, x, y0, x + (x - w / 2) * 0.3, h, darker(L.floorColour, 0.15), 2);
            for (double y = y0 + 40; y < h; y += 50)
                line(cr, 0, y, w, y, darker(L.floorColour, 0.15), 2);
            break;
        case FCarpet:
            // A gold border from 14 to 24 below the back edge, then one row of diamonds centred 74
            // below it. These are fixed distances, so a low strip of carpet still needs about 90
            // rows to show the row whole.
            cairo_rectangle(cr, 0, y0 + 14, w, 10);
            fillOnly(cr, pal::gold);
            for (double x = 20; x < w; x += 60) {
                polyPath(cr, {x, y0 + 60, x + 14, y0 + 74, x, y0 + 88, x - 14, y0 + 74});
                fillOnly(cr, pal::gold, 0.6);
            }
            break;
        case FGrass:
            // The blades start 8 below the lawn's edge and end 10 above it, which breaks up the
            // straight border between grass and background.
            for (double x = 0; x < w; x += 14) {
                line(cr, x, y0 + 8, x + 5, y0 - 10, darker(L.floorColour, 0.2), 3);
            }
            break;
        case FRoad:
            for (double x = 20; x < w; x += 120) {
                cairo_rectangle(cr, x, y0 + (h - y0) * 0.5, 60, 10);
                fillOnly(cr, pal::white, 0.8);
            }
            break;
        default:
            break;
    }
    // Drawn last so that the edge stays one unbroken line across joints, borders and blades of
    // grass.
    line(cr, 0, y0, w, y0, darker(L.floorColour, 0.3), 4);
}

}  // namespace

// Works with y growing upwards: 0 is the stage's foot and top is its rail. A caller whose rows run
// downwards must flip the axis first, as drawBackground does for the menu. The body and the rail
// begin at x0, but the pattern and swags do not.
void flowerStage(cairo_t* cr, double x0, double x1, double top) {
    cairo_rectangle(cr, x0, -4, x1 - x0, top + 4);
    fillOutline(cr, pal::maroon, 4, pal::goldDark);
    cairo_rectangle(cr, x0, top - 22, x1 - x0, 22);
    fillOutline(cr, pal::gold, 3, pal::goldDark);
    // the pattern and the swags are laid from x 0 so that two stages drawn
    // over each other (the menu's picture over its background) line up
    for (double x = 30; x < x1; x += 80) {
        // Columns of stars with alternate rows moved by half the column spacing: y 60 gives 60 /
        // 110 = 0 and no shift, y 170 gives 1 and a shift of 40. With top at 312 these are the two
        // rows that fit.
        for (double y = 60; y < top - 60; y += 110) {
            starPath(cr, x + (static_cast<int>(y / 110) % 2) * 40, y, 14, 6, 8);
            fillOnly(cr, pal::gold, 0.55);
        }
    }
    // A swag that begins before x1 is drawn whole and can run past it. With x1 at 8, as for the
    // menu, one full swag still goes from 0 to 80.
    for (double sx = 0; sx < x1; sx += 80) {
        // Seven beads, hanging 26 below the rail top at the ends and 52 in the middle. Beads 0 and
        // 6 are both yellow, so the bead two neighbouring swags share looks the same whichever is
        // drawn last.
        for (int b = 0; b <= 6; ++b) {
            const double t = b / 6.0, x = sx + 80 * t;
            const double y = top - 26 - 26 * std::sin(M_PI * t);
            ellipsePath(cr, x, y, 9, 9);
            fillOutline(cr, b % 2 ? pal::saffron : pal::yellow, 1.5, pal::goldDark);
        }
    }
}

namespace {

// The hand mehandi scene shows its home and next buttons one above the other
// in mid-air at x 364; a board hung from the garland gives them a place. In
// this picture's rows
// the two buttons span rows ~250 to ~396.
void buttonBoard(cairo_t* cr) {
    const double x0 = 300, x1 = 428, y0 = 232, y1 = 414;
    // The ropes go in before the board, which then covers their lower ends; the knobs drawn at the
    // same points afterwards look like the fixings.
    for (double x : {x0 + 24, x1 - 24})
        line(cr, x, 40, x, y0 + 6, pal::goldDark, 4);
    roundRectPath(cr, x0, y0, x1 - x0, y1 - y0, 26);
    fillOutline(cr, pal::cream, 6, pal::goldDark);
    // Inset by 10, this rim encloses rows 242 to 404, so both buttons lie within it with about 8
    // to spare above and below.
    roundRectPath(cr, x0 + 10, y0 + 10, x1 - x0 - 20, y1 - y0 - 20, 18);
    strokeOnly(cr, pal::gold, 3);
    for (double x : {x0 + 24, x1 - 24}) {
        ellipsePath(cr, x, y0 + 6, 7, 7);
        fillOutline(cr, pal::gold, 2, pal::goldDark);
    }
}

// A clay lamp with its flame, the lamp's rim at (x, y).
void diya(cairo_t* cr, double x, double y) {
    cairo_move_to(cr, x - 36, y);
    // The control points lie 30 below the rim, but such a curve reaches only three quarters of
    // that, so the bowl is 22.5 deep. With the flame's tip 42 above the rim, the whole lamp needs
    // about 65 rows.
    cairo_curve_to(cr, x - 30, y + 30, x + 30, y + 30, x + 36, y);
    cairo_close_path(cr);
    fillOutline(cr, pal::saffron, 3);
    cairo_move_to(cr, x, y - 42);
    cairo_curve_to(cr, x + 16, y - 18, x + 10, y - 4, x, y - 2);
    cairo_curve_to(cr, x - 10, y - 4, x - 16, y - 18, x, y - 42);
    fillOutline(cr, pal::yellow, 2, pal::saffron);
}

// The level map's card stands in the upper two thirds; below it a rangoli
// on a low dais, lit by lamps, so that the screen's foot is not bare.
void rangoliFloor(cairo_t* cr, double w, double h) {
    const double y0 = h * 0.80;
    // The 4 extra on the sides and the foot push those strokes outside the picture, so the gold
    // outline shows just as a line along the dais's upper edge.
    cairo_rectangle(cr, -4, y0, w + 8, h - y0 + 4);
    fillOutline(cr, darker(pal::purple, 0.25), 4, pal::gold);
    cairo_rectangle(cr, -4, y0 + 10, w + 8, 6);
    fillOnly(cr, pal::gold, 0.8);
    cairo_save(cr);
    // Confines the rangoli to the area below the gold band, so it cannot spill onto the band or
    // the wall. The clip has to be set before the translation and the squash, because its numbers
    // are in picture coordinates.
    cairo_rectangle(cr, 0, y0 + 16, w, h - y0 - 16);
    cairo_clip(cr);
    // Moving the origin to the rangoli's centre before scaling makes the squash act around that
    // centre; in the other order this row number would shrink as well.
    cairo_translate(cr, w / 2, h * 0.93);
    cairo_scale(cr, 1, 0.42);  // the rangoli lies on the floor, seen from the front
    // Squashed to 0.42, the large rangoli extends some 94 rows either side of its centre. The
    // small pink one goes on top and fills its middle.
    mandala(cr, 0, 0, 220, pal::saffron, 0.85);
    mandala(cr, 0, 0, 130, pal::pink, 0.85);
    cairo_restore(cr);
    // The lamps wait for the restore: inside it they would be flattened like the rangoli and cut
    // by its clip.
    for (double x : {w * 0.12, w * 0.3, w * 0.7, w * 0.88})
        diya(cr, x, h * 0.9);
}

// The lane the bidaai car leaves by, strewn with petals, with flower beds
// along its far edge: the lawn's foot is a place, not bare grass.
void farewellRoad(cairo_t* cr, double w, double h) {
    const double y0 = h * 0.80, y1 = h * 0.97;
    cairo_rectangle(cr, -4, y0, w + 8, y1 - y0);
    fillOutline(cr, RGB{0.62, 0.60, 0.62}, 4, darker(pal::leaf, 0.3));
    for (double x = 30; x < w; x += 110) {
        cairo_rectangle(cr, x, (y0 + y1) / 2 - 4, 56, 8);
        fillOnly(cr, pal::white, 0.8);
    }
    // Petals scattered by wrapping fixed steps, the same on each run. The wrap length is the
    // road's height less 20, which keeps their centres 10 inside both borders and needs a road
    // more than 20 high. Each third petal, from the first on, is red.
    for (int k = 0; k < 40; ++k) {
        const double x = std::fmod(k * 97.0 + 13, w),
                     y = y0 + 10 + std::fmod(k * 53.0, y1 - y0 - 20);
        ellipsePath(cr, x, y, 7, 4);
        fillOnly(cr, k % 3 ? pal::saffron : pal::red, 0.9);
    }
    // Three leaves per bush, 16 apart with the middle one 8 higher, then a flower over them. The
    // bushes alternate: x 20 gives 0 and yellow, x 84 gives 1 and pink. The loop goes 20 beyond
    // the width so that a bush can straddle the right edge.
    for (double x = 20; x < w + 20; x += 64) {
        for (int b = 0; b < 3; ++b) {
            ellipsePath(cr, x + (b - 1) * 16, y0 - 12 - (b == 1 ? 8 : 0), 16, 14);
            fillOutline(cr, darker(pal::leaf, 0.2), 2, darker(pal::leaf, 0.45));
        }
        ellipsePath(cr, x, y0 - 26, 8, 8);
        fillOutline(cr, static_cast<int>(x / 64) % 2 ? pal::pink : pal::yellow, 1.5, pal::goldDark);
    }
}

}  // namespace

// Layers the picture from back to front: gradient, wall marks, motif, floor, garland, then extras
// for single themes. The fringe and the lettering follow once the clip has been undone. The title
// is read for ThSplash alone.
void drawBackground(cairo_t* cr, int theme, double w, double h, const std::string& title) {
    const Look L = lookOf(theme);
    // This theme covers just the upper 0.555 of the picture, 568 rows of 1024. Below that, nothing
    // but the fringe and the gold rail is painted, so whatever the surface held stays visible.
    const bool partial = theme == ThNikahGroom;
    const double bottomEdge = partial ? h * 0.555 : h;
    cairo_save(cr);
    if (partial) {
        cairo_rectangle(cr, 0, 0, w, bottomEdge);
        cairo_clip(cr);
    }
    // The gradient spans the full height even for the partial theme, whose visible part therefore
    // stops a little over halfway to the bottom colour.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(g, 0, L.top.r, L.top.g, L.top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, L.bottom.r, L.bottom.g, L.bottom.b);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    wallPattern(cr, L, w, h);
    // Must agree with the row floorPart works out for itself; otherwise pillars, houses and
    // curtains would end above the floor or be cut off too high.
    const double floorY = h * L.floorAt;
    switch (L.motif) {
        case MArch:
            arch(cr, w, h, floorY, L.accent);
            break;
        // The three themes listed get the night sky; other themes with a window show it by day.
        case MWindow:
            windowMotif(cr, w, h,
                        theme == ThCallGroom || theme == ThBedroom || theme == ThNikahGroom,
                        L.accent);
            break;
        case MStreet:
            street(cr, w, h, floorY);
            break;
        case MMandala:
            mandala(cr, w / 2, h * 0.45, w * 0.42, L.accent, 0.35);
            break;
        case MBokeh:
            bokeh(cr, w, h);
            break;
        case MMirror: {
            // The mirror's radii are 0.36 of the width and 0.30 of the height. The 14 bulbs follow
            // a slightly larger ellipse, 0.40 and 0.335, so they stand around the frame and not on
            // the glass.
            ellipsePath(cr, w / 2, h * 0.42, w * 0.36, h * 0.30);
            fillOutline(cr, lighter(pal::sky, 0.5), 14, pal::gold);
            for (int k = 0; k < 14; ++k) {
                const double a = 2 * M_PI * k / 14;
                ellipsePath(cr, w / 2 + w * 0.40 * std::cos(a), h * 0.42 + h * 0.335 * std::sin(a),
                            12, 12);
                fillOutline(cr, pal::cream, 2, pal::gold);
            }
            break;
        }
        case MCurtains:
            for (int side = 0; side < 2; ++side) {
                // Four folds per side, at 40, 78, 116 and 154 from the edge, in alternating
                // shades. Each leans 10 towards the middle, and the right side mirrors the left.
                for (int f = 0; f < 4; ++f) {
                    const double x = side ? w - 40 - f * 38 : 40 + f * 38;
                    capsule(cr, x, 0, x + (side ? -10 : 10), floorY, 24,
                            f % 2 ? pal::purple : lighter(pal::purple, 0.2), 2);
                }
            }
            break;
        case MRack: {
            line(cr, 60, h * 0.22, w - 60, h * 0.22, pal::goldDark, 10);
            // The garments are placed by fixed numbers, 110 to 650, while the rail follows the
            // width. The last hem reaches 688, so a much narrower picture would push clothes past
            // the rail's end.
            for (int k = 0; k < 7; ++k) {
                const double x = 110 + k * 90;
                line(cr, x, h * 0.22, x, h * 0.26, pal::ink, 4);
                polyPath(cr,
                         {x - 30, h * 0.26, x + 30, h * 0.26, x + 38, h * 0.46, x - 38, h * 0.46});
                fillOutline(cr, itemColour(k + 2), 3);
            }
            break;
        }
        default:
            break;
    }
    // From here on the order matters: the floor hides the motif's feet, the garland hangs in front
    // of both, and the board's ropes cross the garland they hang from.
    floorPart(cr, L, w, h);
    if (L.garland) garlands(cr, w);
    if (theme == ThMehandi) buttonBoard(cr);
    if (theme == ThLevelMap) rangoliFloor(cr, w, h);
    if (theme == ThBidaai) farewellRoad(cr, w, h);
    if (theme == ThMenu) {
        // The couple's stage continues to the left edge, past the couple's
        // picture, which stands from x 56 on screen with its rail top at 312
        // from the bottom. This picture is shown 1082 high with its top at
        // 29 above the frame: undo that here so that the two rails meet.
        cairo_save(cr);
        // The frame's foot lies 1024 + 29 = 1053 below this picture's top on screen. Dividing by
        // the vertical stretch of about 1.0566 gives row 996.6 here, which becomes the stage's y
        // 0.
        cairo_translate(cr, 56, 1053 / (1082.0 / 1024));
        // The minus sign turns y upwards, as flowerStage expects. Its rail at 312 shrinks to 295.3
        // and lands on row 701.3; shown on screen that is 741 - 29 = 712, which is 312 above the
        // foot of 1024.
        cairo_scale(cr, 1, -1 / (1082.0 / 1024));
        // With the shift of 56 this covers x -4 to 64, so the stage's left side falls outside the
        // picture and its right end passes 8 under the couple's picture, leaving no seam.
        flowerStage(cr, -60, 8, 312);
        cairo_restore(cr);
    }
    // Ends the clip of the partial theme. The fringe hangs below that edge and would be cut off if
    // it were drawn before this.
    cairo_restore(cr);
    if (partial) {
        // Short strings of jasmine and roses fringe the bride's half, ending above
        // her head (row ~610 on screen); below them the
        // picture is clear so the bride, drawn earlier, shows through.
        for (double x = 12; x < w; x += 32) {
            const double len = 14 + 16 * (0.5 + 0.5 * std::sin(x * 0.11));
            for (double y = bottomEdge - 6; y < bottomEdge + len; y += 13) {
                ellipsePath(cr, x, y, 6, 6);
                // One step down a string adds 13 to y and so 1 to the quotient, which makes one
                // flower in four red. Adding x shifts the pattern from string to string.
                fillOutline(cr, (static_cast<int>((y + x) / 13) % 4 == 0) ? pal::red : pal::white,
                            1, pal::goldDark);
            }
        }
        // Comes last so that it covers the strings' top flowers and the cut edge of the wall; it
        // reaches 2 below that edge.
        cairo_rectangle(cr, 0, bottomEdge - 14, w, 16);
        fillOutline(cr, pal::gold, 2, pal::goldDark);
    }
    if (theme == ThSplash) {
        text(cr, title.empty() ? "Shaadi" : title, w / 2, h * 0.42, 150, pal::gold, true, w * 0.9,
             pal::maroon, 6, false, "DejaVu Serif");
        text(cr, "The Wedding Game", w / 2, h * 0.55, 46, pal::cream, true, w * 0.8, pal::maroon,
             3);
        for (int k = 0; k < 2; ++k) {
            heartPath(cr, w / 2 + (k ? 40 : -40), h * 0.66, 40);
            fillOutline(cr, k ? pal::red : pal::pink, 4, pal::cream);
        }
    }
    // Five lamps from 0.15 to 0.85 of the width in steps of 0.175, which puts the third one
    // exactly in the middle.
    if (theme == ThLoading) {
        // below the progress bar (which the game puts on row ~1020)
        for (int k = 0; k < 5; ++k)
            diya(cr, w * (0.15 + 0.175 * k), h * 0.915);
    }
}

// --------------------------------------------------------------------- buttons

namespace {

// Points right, with s as both its full width and height. It spans -0.45 to 0.55 of s around cx, a
// little to the right of it.
void symbolArrow(cairo_t* cr, double cx, double cy, double s, RGB c) {
    polyPath(cr, {cx - s * 0.45, cy - s * 0.22, cx + s * 0.05, cy - s * 0.22, cx + s * 0.05,
                  cy - s * 0.5, cx + s * 0.55, cy, cx + s * 0.05, cy + s * 0.5, cx + s * 0.05,
                  cy + s * 0.22, cx - s * 0.45, cy + s * 0.22});
    fillOutline(cr, c, s * 0.06);
}

// The eaves stand out to 0.55 of s while the walls are at 0.38. The door ends at 0.12 + 0.33 =
// 0.45, level with the foot of the walls.
void symbolHouse(cairo_t* cr, double cx, double cy, double s, RGB c) {
    polyPath(cr, {cx - s * 0.55, cy - s * 0.02, cx, cy - s * 0.5, cx + s * 0.55, cy - s * 0.02,
                  cx + s * 0.38, cy - s * 0.02, cx + s * 0.38, cy + s * 0.45, cx - s * 0.38,
                  cy + s * 0.45, cx - s * 0.38, cy - s * 0.02});
    fillOutline(cr, c, s * 0.06);
    roundRectPath(cr, cx - s * 0.12, cy + s * 0.12, s * 0.24, s * 0.33, s * 0.05);
    fillOnly(cr, pal::ink, 0.6);
}

// The round base of most buttons: shadow, face, then a gloss. The 3 taken off the radius are what
// the shadow needs, as it sits 3 lower and so just touches the edge of a square picture. The face
// is 2 flatter than the shadow, which lets more of the shadow show below.
void disc(cairo_t* cr, double w, double h, RGB c) {
    const double r = std::min(w, h) / 2 - 3;
    ellipsePath(cr, w / 2, h / 2 + 3, r, r);
    fillOnly(cr, darker(c, 0.4));
    ellipsePath(cr, w / 2, h / 2, r, r - 2);
    fillOutline(cr, c, 3, pal::white);
    ellipsePath(cr, w / 2 - r * 0.25, h / 2 - r * 0.45, r * 0.5, r * 0.22);
    fillOnly(cr, pal::white, 0.35);
}

}  // namespace

// Draws a base first and the symbol on top. Sizes are fractions of the shorter side, so a symbol
// keeps its proportions in an oblong picture. Symbols without a drawing, such as SyWatch and
// SyLater, leave the surface untouched.
void drawButton(cairo_t* cr, int symbol, double w, double h) {
    const double s = std::min(w, h);
    const double cx = w / 2, cy = h / 2;
    switch (symbol) {
        case SyHome:
            disc(cr, w, h, pal::saffron);
            symbolHouse(cr, cx, cy, s * 0.55, pal::white);
            break;
        case SyHouse:
            disc(cr, w, h, pal::teal);
            symbolHouse(cr, cx, cy, s * 0.55, pal::white);
            break;
        case SyArrow:
            disc(cr, w, h, pal::green);
            symbolArrow(cr, cx, cy, s * 0.6, pal::white);
            break;
        case SyPanelArrow:
            roundRectPath(cr, 4, 4, w - 8, h - 8, s * 0.25);
            fillOutline(cr, pal::gold, 3, pal::goldDark);
            symbolArrow(cr, cx, cy, s * 0.62, pal::maroon);
            break;
        case SyClose:
            disc(cr, w, h, pal::red);
            line(cr, cx - s * 0.2, cy - s * 0.2, cx + s * 0.2, cy + s * 0.2, pal::white, s * 0.12);
            line(cr, cx - s * 0.2, cy + s * 0.2, cx + s * 0.2, cy - s * 0.2, pal::white, s * 0.12);
            break;
        case SySoundOn:
        case SySoundOff: {
            disc(cr, w, h, symbol == SySoundOn ? pal::blue : pal::silver);
            polyPath(cr, {cx - s * 0.28, cy - s * 0.1, cx - s * 0.14, cy - s * 0.1, cx + s * 0.04,
                          cy - s * 0.26, cx + s * 0.04, cy + s * 0.26, cx - s * 0.14, cy + s * 0.1,
                          cx - s * 0.28, cy + s * 0.1});
            fillOutline(cr, pal::white, s * 0.03);
            if (symbol == SySoundOn) {
                // Two sound waves with radii 0.14 and 0.26 of s, each opening about 46 degrees up
                // and down to the right of the loudspeaker's mouth.
                for (int k = 1; k <= 2; ++k) {
                    cairo_arc(cr, cx + s * 0.04, cy, s * 0.12 * k + s * 0.02, -0.8, 0.8);
                    strokeOnly(cr, pal::white, s * 0.05);
                }
            } else {
                line(cr, cx + s * 0.12, cy - s * 0.12, cx + s * 0.3, cy + s * 0.12, pal::red,
                     s * 0.06);
                line(cr, cx + s * 0.12, cy + s * 0.12, cx + s * 0.3, cy - s * 0.12, pal::red,
                     s * 0.06);
            }
            break;
        }
        case SyCamera:
            disc(cr, w, h, pal::purple);
            roundRectPath(cr, cx - s * 0.28, cy - s * 0.16, s * 0.56, s * 0.36, s * 0.06);
            fillOutline(cr, pal::white, 2);
            ellipsePath(cr, cx, cy + s * 0.02, s * 0.11, s * 0.11);
            fillOutline(cr, pal::purple, 2, pal::white);
            break;
        case SyPlay:
            disc(cr, w, h, pal::red);
            ellipsePath(cr, cx, cy, s * 0.36, s * 0.36);
            strokeOnly(cr, pal::gold, s * 0.04);
            polyPath(cr, {cx - s * 0.12, cy - s * 0.22, cx + s * 0.24, cy, cx - s * 0.12,
                          cy + s * 0.22});
            fillOutline(cr, pal::white, s * 0.025);
            text(cr, "PLAY", cx, cy + s * 0.42, s * 0.1, pal::white, true, 0, pal::maroon, 2);
            break;
        case SyRate:
            disc(cr, w, h, pal::gold);
            starPath(cr, cx, cy + s * 0.02, s * 0.32, s * 0.14, 5);
            fillOutline(cr, pal::white, s * 0.03, pal::goldDark);
            break;
        case SyMoreApps:
            disc(cr, w, h, pal::green);
            // Squares of 0.2 set 0.26 apart, which leaves a gap of 0.06 between them.
            for (int r = 0; r < 2; ++r)
                for (int c = 0; c < 2; ++c) {
                    roundRectPath(cr, cx - s * 0.24 + c * s * 0.26, cy - s * 0.24 + r * s * 0.26,
                                  s * 0.2, s * 0.2, s * 0.04);
                    fillOutline(cr, pal::white, 2, darker(pal::green, 0.3));
                }
            break;
        case SyPolicy:
            disc(cr, w, h, pal::teal);
            // Traces the shield's right side down to the tip and comes back up the left with the
            // same numbers mirrored, so a change to one side has to be made on the other too.
            cairo_move_to(cr, cx, cy - s * 0.3);
            cairo_line_to(cr, cx + s * 0.24, cy - s * 0.2);
            cairo_curve_to(cr, cx + s * 0.24, cy + s * 0.1, cx + s * 0.12, cy + s * 0.24, cx,
                           cy + s * 0.32);
            cairo_curve_to(cr, cx - s * 0.12, cy + s * 0.24, cx - s * 0.24, cy + s * 0.1,
                           cx - s * 0.24, cy - s * 0.2);
            cairo_close_path(cr);
            fillOutline(cr, pal::white, 2, darker(pal::teal, 0.3));
            line(cr, cx - s * 0.1, cy, cx - s * 0.02, cy + s * 0.1, pal::teal, s * 0.05);
            line(cr, cx - s * 0.02, cy + s * 0.1, cx + s * 0.13, cy - s * 0.1, pal::teal, s * 0.05);
            break;
        case SyVideoBadge: {
            roundRectPath(cr, 3, 3, w - 6, h - 6, s * 0.2);
            fillOutline(cr, pal::red, 3, pal::white);
            polyPath(cr,
                     {cx - s * 0.14, cy - s * 0.2, cx + s * 0.22, cy, cx - s * 0.14, cy + s * 0.2});
            fillOnly(cr, pal::white);
            // padlock in the corner: this thing is locked
            roundRectPath(cr, w - s * 0.42, h - s * 0.38, s * 0.3, s * 0.24, 3);
            fillOutline(cr, pal::gold, 1.5);
            // The lock's body runs from 0.42 to 0.12 of s from the right, so 0.27 is its middle.
            // The half circle starts and ends on the body's upper edge and reads as the shackle.
            cairo_arc(cr, w - s * 0.27, h - s * 0.38, s * 0.09, M_PI, 2 * M_PI);
            strokeOnly(cr, pal::gold, 3);
            break;
        }
        case SyWatch:
        case SyLater:
            break;
        default:
            break;
    }
}

// ------------------------------------------------------------------- lettering

void drawBanner(cairo_t* cr, int style, int i, const std::string& words, double w, double h) {
    // Splits the words at the first bar. "Well done|Level 2" gives "Well done" and "Level 2";
    // further bars stay in the second part. With no bar the first part is the whole string and the
    // second is empty.
    const std::string first = words.substr(0, words.find('|'));
    const std::string second =
        words.find('|') == std::string::npos ? "" : words.substr(words.find('|') + 1);
    switch (style) {
        case BnTitle: {
            roundRectPath(cr, 8, 20, w - 16, h - 40, 40);
            fillOutline(cr, pal::maroon, 6, pal::gold);
            // Nine studs with eight equal gaps, the first at x 30 and the last at w - 30, whatever
            // the width.
            for (int k = 0; k < 9; ++k) {
                ellipsePath(cr, 30 + k * (w - 60) / 8, 20, 9, 9);
                fillOutline(cr, pal::gold, 2, pal::goldDark);
            }
            text(cr, first, w / 2, h / 2, h * 0.5, pal::gold, true, w * 0.82, pal::ink, 3, false,
                 "DejaVu Serif");
            break;
        }
        case BnRibbon: {
            // The point at 18, h * 0.6 lies midway between the tail's upper and lower corners and
            // cuts the notch. Both tails reach in to 40 while the band starts at 30, so the band
            // painted afterwards hides where they join.
            polyPath(cr, {0, h * 0.3, 40, h * 0.3, 40, h * 0.9, 0, h * 0.9, 18, h * 0.6});
            fillOutline(cr, darker(pal::red, 0.25), 3);
            polyPath(cr,
                     {w, h * 0.3, w - 40, h * 0.3, w - 40, h * 0.9, w, h * 0.9, w - 18, h * 0.6});
            fillOutline(cr, darker(pal::red, 0.25), 3);
            roundRectPath(cr, 30, h * 0.12, w - 60, h * 0.66, 16);
            fillOutline(cr, pal::red, 4, pal::gold);
            text(cr, first, w / 2, h * 0.45, h * 0.36, pal::white, true, w - 100, pal::maroon, 2);
            break;
        }
        case BnPlain:
            break;  // handled by the caller with the item's own words
        case BnBubbleEmpty: {
            // The phone call's bubble serves both speakers. Its label box
            // (500 x 195) is centred 20 right of the picture's centre, so the
            // body is drawn centred on that box with an even margin, and the
            // tail hangs below it, pointing straight down at x ~423 on screen,
            // between the groom's face and the bride's. The band above the
            // body is left clear so that the box stays inside the body.
            const double box = 195, margin = 30;
            // The body is 195 + 60 = 255 high around the picture's middle. In a picture 300 high
            // it runs from 22.5 to 277.5, so the height has to exceed 255 by enough to leave room
            // for the tail.
            const double top = h / 2 - box / 2 - margin, bottom = h / 2 + box / 2 + margin;
            const double left = 40, right = w - 4;
            roundRectPath(cr, left, top, right - left, bottom - top, 48);
            // The tail's base lies 6 inside the body so that no gap opens between them. Its three
            // x values are fixed and do not follow w, so they have to be worked out anew if the
            // picture's width or place changes.
            cairo_move_to(cr, 380, bottom - 6);
            cairo_line_to(cr, 423, h - 4);
            cairo_line_to(cr, 470, bottom - 6);
            fillOutline(cr, pal::white, 4);
            roundRectPath(cr, left + 12, top + 12, right - left - 24, bottom - top - 24, 38);
            strokeOnly(cr, pal::rose, 3);
            break;
        }
        case BnBubble: {
            // the tail points at the speaker: the bubble's anchor is 0.2 (left) or 0.8 (right)
            // (the right-hand one is the mirror image, its tip under the anchor too)
            const double tail = h * 0.22;
            const bool right = i == 1;
            // d mirrors the tail around its anchor. On the left the base runs from 0.22 to 0.36 of
            // the width with the tip at 0.16; on the right it runs from 0.78 to 0.64 with the tip
            // at 0.84. Any i other than 1 gives the left-hand form.
            const double d = right ? -1 : 1, tx = right ? 0.8 : 0.2;
            roundRectPath(cr, 4, 4, w - 8, h - tail - 8, h * 0.25);
            cairo_move_to(cr, w * (tx + d * 0.02), h - tail - 6);
            cairo_line_to(cr, w * (tx - d * 0.04), h - 4);
            cairo_line_to(cr, w * (tx + d * 0.16), h - tail - 6);
            fillOutline(cr, pal::white, 4);
            // Centred on (h - tail) / 2, the middle of the body without its tail; h / 2 would set
            // the words too low.
            text(cr, first, w / 2, (h - tail) / 2, h * 0.26, pal::red, true, w * 0.85);
            break;
        }
        case BnPopup: {
            roundRectPath(cr, 6, 6, w - 12, h - 12, 36);
            fillOutline(cr, pal::cream, 8, pal::maroon);
            roundRectPath(cr, 22, 22, w - 44, h - 44, 26);
            strokeOnly(cr, pal::gold, 4);
            text(cr, first, w / 2, h * 0.2, h * 0.13, pal::maroon, true, w * 0.8);
            // The sole style that uses the part after the bar; the others show the first part or
            // no words at all.
            text(cr, second, w / 2, h * 0.36, h * 0.065, pal::ink, false, w * 0.8);
            for (int k = 0; k < 3; ++k) {
                starPath(cr, w * (0.3 + 0.2 * k), h * 0.5, 16, 7, 5);
                fillOutline(cr, pal::gold, 2, pal::goldDark);
            }
            break;
        }
        case BnBarFrame:
            // The radius is half the inset height, which makes both ends full half circles. BnBar
            // follows the same rule with an inset of 2, so frame and filling have matching ends.
            roundRectPath(cr, 3, 3, w - 6, h - 6, h / 2 - 3);
            fillOutline(cr, darker(pal::maroon, 0.3), 4, pal::gold);
            break;
        case BnBar: {
            roundRectPath(cr, 2, 2, w - 4, h - 4, h / 2 - 2);
            // The colour runs along the bar's length, from saffron on the left to yellow on the
            // right, and is tied to the width, so the full range shows at any size.
            cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, w, 0);
            cairo_pattern_add_color_stop_rgb(g, 0, pal::saffron.r, pal::saffron.g, pal::saffron.b);
            cairo_pattern_add_color_stop_rgb(g, 1, pal::yellow.r, pal::yellow.g, pal::yellow.b);
            cairo_set_source(cr, g);
            cairo_fill(cr);
            cairo_pattern_destroy(g);
            for (double x = 10; x < w; x += 30) {
                ellipsePath(cr, x, h * 0.35, 6, 3);
                fillOnly(cr, pal::white, 0.5);
            }
            break;
        }
        case BnCongrats: {
            // Eighteen rays, one each 20 degrees and about 9 degrees wide, so the gaps are
            // slightly wider than the rays. They share one fill, which keeps the centre where they
            // meet from growing denser; the panel then covers most of it.
            for (int k = 0; k < 18; ++k) {
                const double a = 2 * M_PI * k / 18;
                cairo_move_to(cr, w / 2, h / 2);
                cairo_line_to(cr, w / 2 + w * 0.5 * std::cos(a - 0.08),
                              h / 2 + h * 0.5 * std::sin(a - 0.08));
                cairo_line_to(cr, w / 2 + w * 0.5 * std::cos(a + 0.08),
                              h / 2 + h * 0.5 * std::sin(a + 0.08));
                cairo_close_path(cr);
            }
            fillOnly(cr, pal::yellow, 0.55);
            roundRectPath(cr, w * 0.06, h * 0.22, w * 0.88, h * 0.56, h * 0.2);
            fillOutline(cr, pal::pink, 5, pal::white);
            text(cr, first, w / 2, h / 2, h * 0.3, pal::white, true, w * 0.8, pal::maroon, 3);
            for (int k = 0; k < 2; ++k) {
                heartPath(cr, k ? w * 0.93 : w * 0.07, h * 0.2, h * 0.1);
                fillOutline(cr, pal::red, 2, pal::white);
            }
            break;
        }
        default:
            break;
    }
}

// ------------------------------------------------------------------ level cards

void drawLevelCard(cairo_t* cr, int level, double w, double h) {
    // Indexed by level - 1, as is kIcon below, so level must be 1 to 17. The two tables have to
    // keep the same order and length.
    static const char* kNames[17] = {
        "Ring Hunt",    "Phone Call",  "Invitation", "Groom Spa",   "Groom Haldi", "Groom Dress",
        "Hand Mehandi", "Leg Mehandi", "Bride Spa",  "Bride Haldi", "Makeup",      "Bride Dress",
        "Wedding Car",  "Baraat",      "Nikah",      "Bidaai",      "Bedroom"};
    // Steps the hue so that neighbouring cards differ clearly. The value passes 1 at once (level 1
    // gives 1.031, level 17 gives 2.007), so it counts on hsv treating hue as a circle. Seventeen
    // steps make just over one turn.
    const RGB c = hsv(0.97 + level * 0.061, 0.55, 0.85);
    // A dark copy 4 lower than the card's face, which is drawn next and leaves it visible as a
    // shadow along the foot.
    roundRectPath(cr, 6, 10, w - 12, h - 14, 30);
    fillOnly(cr, darker(c, 0.5));
    roundRectPath(cr, 6, 6, w - 12, h - 14, 30);
    fillOutline(cr, c, 6, pal::white);
    roundRectPath(cr, 30, 90, w - 60, h - 210, 22);
    fillOutline(cr, lighter(c, 0.75), 4, pal::gold);
    // the scene's main object as the card's picture
    struct Icon {
        Draw draw;
        int kind, variant;
    };
    // One entry per level. The second is not drawn, since level 2 has its own phone picture
    // further down, but it must stay to keep the later levels at their places.
    static const Icon kIcon[17] = {
        {Draw::Prop, PrRing, 3},          {Draw::Prop, PrCarThumb, 0},
        {Draw::Prop, PrCardTool, 4},      {Draw::Prop, PrSpaBrush, 2},
        {Draw::Prop, PrHaldiBowl, 0},     {Draw::Item, ItGroomTool, 2},
        {Draw::Item, ItMehandiThumb, 3},  {Draw::Item, ItLegMehandiThumb, 5},
        {Draw::Prop, PrCucumberSlice, 0}, {Draw::Prop, PrBowlLeaf, 0},
        {Draw::Item, ItLipstick, 1},      {Draw::Item, ItDressThumb, 4},
        {Draw::Prop, PrCar, 2},           {Draw::Prop, PrFlowerBasket, 0},
        {Draw::Prop, PrCertificate, 0},   {Draw::Prop, PrBidaaiCar, 0},
        {Draw::Prop, PrGift, 0}};
    const Icon& ic = kIcon[level - 1];
    // The box the picture is fitted into, 20 inside the window on each side, so that a drawing
    // that fills its own size does not touch the gold frame.
    const double bx = 50, by = 110, bw = w - 100, bh = h - 250;
    cairo_save(cr);
    // the picture stays inside the card's window, whatever it draws
    roundRectPath(cr, 32, 92, w - 64, h - 214, 20);
    cairo_clip(cr);
    // The size the drawing is asked to fill, in its own units. Most icons use a square; the lines
    // below give the wide and tall ones their own shape so that they are not distorted.
    double iw = 200, ih = 200;
    // (item and prop kinds are separate numberings: only props have these sizes)
    const bool prop = ic.draw == Draw::Prop;
    if (prop && ic.kind == PrCar) iw = 600, ih = 300;
    if (prop && ic.kind == PrBidaaiCar) iw = 440, ih = 230;
    if (prop && ic.kind == PrCertificate) iw = 720, ih = 820;
    if (prop && ic.kind == PrHaldiBowl) iw = 240, ih = 120;
    if (level == 2) iw = 140, ih = 200;
    // One factor for both directions, the smaller, so the picture fits without stretching. On a
    // card of 400 x 600 the box is 300 x 350, and the car of 600 x 300 gets min(0.5, 1.17) = 0.5.
    // It becomes 300 x 150 and is centred with 100 free above and below.
    const double k = std::min(bw / iw, bh / ih);
    cairo_translate(cr, bx + (bw - iw * k) / 2, by + (bh - ih * k) / 2);
    cairo_scale(cr, k, k);
    if (level == 2) {
        // a phone with a heart on its screen
        roundRectPath(cr, 20, 10, 100, 180, 18);
        fillOutline(cr, pal::ink, 4, pal::ink);
        roundRectPath(cr, 30, 30, 80, 130, 8);
        fillOnly(cr, pal::sky);
        heartPath(cr, 70, 90, 24);
        fillOutline(cr, pal::red, 3, pal::white);
    } else if (ic.draw == Draw::Prop) {
        drawProp(cr, ic.kind, ic.variant, 1, iw, ih);
    } else {
        // The variant goes in as both numbers because the kinds differ in which one they read:
        // ItGroomTool uses i, ItLipstick and ItDressThumb use j.
        drawItem(cr, ic.kind, ic.variant, ic.variant, "", iw, ih);
    }
    // Drops the clip and the scale together; the name and the badge lie outside the window and are
    // sized in card units.
    cairo_restore(cr);
    text(cr, kNames[level - 1], w / 2, h - 80, 44, pal::white, true, w - 70, pal::ink, 3);
    // the level number, large, in the top-left corner badge
    ellipsePath(cr, 70, 62, 50, 50);
    // Drawn after the window because the badge overlaps its upper left corner. It ends at x 120,
    // and the word "Level" is moved 30 right of the middle to keep clear of it.
    fillOutline(cr, pal::gold, 5, pal::white);
    text(cr, std::to_string(level), 70, 62, 52, pal::maroon, true, 80);
    text(cr, "Level", w / 2 + 30, 52, 40, pal::white, true, 0, pal::ink, 2);
}

// ---------------------------------------------------------------------- panels

void drawPanel(cairo_t* cr, int kind, double w, double h) {
    // Shapes are inset by at least half of their outline's width, which keeps the line whole at
    // the picture's edge; PnRmvBoard, for one, has 4 for a line of 8. A kind with no case draws
    // nothing.
    switch (kind) {
        case PnDown: {
            roundRectPath(cr, 2, 10, w - 4, h - 12, 28);
            fillOutline(cr, pal::wood, 4, darker(pal::wood, 0.5));
            for (double y = 50; y < h; y += 42)
                line(cr, 8, y, w - 8, y, darker(pal::wood, 0.15), 3);
            // The gold rail covers rows 2 to 26 and thus hides the board's rounded top, which
            // begins at 10. The plank lines start at 50, clear of it.
            roundRectPath(cr, 2, 2, w - 4, 24, 12);
            fillOutline(cr, pal::gold, 3, pal::goldDark);
            for (double x = 30; x < w; x += 60) {
                ellipsePath(cr, x, 14, 6, 6);
                fillOnly(cr, pal::red);
            }
            break;
        }
        case PnSide: {
            // cream, not pink: the blush and bindi pictures are shown on it bare
            roundRectPath(cr, 4, 4, w - 8, h - 8, 40);
            fillOutline(cr, pal::cream, 6, pal::maroon);
            roundRectPath(cr, 16, 16, w - 32, h - 32, 30);
            strokeOnly(cr, pal::gold, 4);
            break;
        }
        case PnFrame: {
            roundRectPath(cr, 4, 4, w - 8, h - 8, 22);
            fillOutline(cr, pal::cream, 5, pal::goldDark);
            roundRectPath(cr, 12, 12, w - 24, h - 24, 16);
            strokeOnly(cr, pal::gold, 3);
            break;
        }
        case PnCardThumb: {
            roundRectPath(cr, 10, 20, w - 20, h - 30, 30);
            fillOutline(cr, lighter(pal::maroon, 0.2), 5, pal::gold);
            ellipsePath(cr, w / 2, 34, w * 0.42, 18);
            fillOutline(cr, pal::gold, 3, pal::goldDark);
            break;
        }
        case PnBaratTool: {
            cairo_move_to(cr, 8, h * 0.35);
            cairo_line_to(cr, w - 8, h * 0.35);
            cairo_line_to(cr, w - 24, h - 8);
            cairo_line_to(cr, 24, h - 8);
            cairo_close_path(cr);
            fillOutline(cr, pal::gold, 4, pal::goldDark);
            // Half as wide as the tray's upper edge from corner to corner, so the oval meets both
            // corners and reads as the opening seen from slightly above.
            ellipsePath(cr, w / 2, h * 0.35, w / 2 - 8, 14);
            fillOutline(cr, pal::red, 3, pal::goldDark);
            break;
        }
        case PnRmvBoard: {
            roundRectPath(cr, 4, 4, w - 8, h - 8, 40);
            fillOutline(cr, lighter(pal::maroon, 0.1), 8, pal::gold);
            roundRectPath(cr, 24, 24, w - 48, h - 48, 28);
            strokeOnly(cr, pal::gold, 4);
            // The counter's two bits choose the corner: k % 2 picks left or right, k / 2 top or
            // bottom.
            for (int k = 0; k < 4; ++k) {
                const double x = (k % 2) ? w - 40 : 40, y = (k / 2) ? h - 40 : 40;
                starPath(cr, x, y, 18, 8, 8);
                fillOutline(cr, pal::gold, 2, pal::goldDark);
            }
            break;
        }
        default:
            break;
    }
}

// ---------------------------------------------------------------- thumbnails

namespace {

// The backing of each thumbnail: a pale tint of the item's colour with the full colour as its rim.
// It fills the middle, so it must be drawn before the picture on it.
void tile(cairo_t* cr, double w, double h, RGB c) {
    roundRectPath(cr, 4, 4, w - 8, h - 8, 18);
    fillOutline(cr, lighter(c, 0.82), 4, c);
}

// Exactly s high: the neck runs from -0.5 to -0.1 and the body from there to 0.5, so the two meet
// without a gap.
void bottleIcon(cairo_t* cr, double cx, double cy, double s, RGB c) {
    roundRectPath(cr, cx - s * 0.28, cy - s * 0.1, s * 0.56, s * 0.6, s * 0.12);
    fillOutline(cr, c, 3);
    roundRectPath(cr, cx - s * 0.12, cy - s * 0.5, s * 0.24, s * 0.4, s * 0.05);
    fillOutline(cr, pal::ink, 2);
    ellipsePath(cr, cx - s * 0.12, cy + s * 0.1, s * 0.06, s * 0.14);
    fillOnly(cr, pal::white, 0.5);
}

}  // namespace

// The meaning of i and j depends on kind. ItMakeupTool and ItGroomTool go by i, ItGroomThumb needs
// both, the mehandi and nail kinds take j or else i, and the rest use j. Only ItMakeupTool looks
// at words.
void drawItem(cairo_t* cr, int kind, int i, int j, const std::string& words, double w, double h) {
    switch (kind) {
        case ItMakeupTool: {
            tile(cr, w, h, pal::maroon);
            const double cx = w / 2, cy = h / 2;
            // Tested before the number, so with these words i has no effect.
            if (words == "dress") {
                polyPath(cr, {cx - 18, cy - 34, cx + 18, cy - 34, cx + 24, cy - 8, cx + 40, cy + 38,
                              cx - 40, cy + 38, cx - 24, cy - 8});
                fillOutline(cr, pal::red, 3);
                line(cr, cx - 40, cy + 28, cx + 40, cy + 28, pal::gold, 5);
                break;
            }
            switch (i) {
                case 1:  // hair: a comb and a lock of hair
                    cairo_move_to(cr, cx - 30, cy - 36);
                    cairo_curve_to(cr, cx + 40, cy - 30, cx - 20, cy + 10, cx + 20, cy + 40);
                    strokeOnly(cr, pal::hair, 16);
                    roundRectPath(cr, cx - 40, cy + 10, 60, 14, 4);
                    fillOutline(cr, pal::pink, 2);
                    for (int t = 0; t < 8; ++t)
                        line(cr, cx - 36 + t * 7, cy + 24, cx - 36 + t * 7, cy + 36, pal::pink, 3);
                    break;
                case 2:  // blush compact
                    ellipsePath(cr, cx, cy + 6, 36, 30);
                    fillOutline(cr, pal::silver, 3);
                    ellipsePath(cr, cx, cy + 6, 26, 20);
                    fillOnly(cr, pal::pink);
                    line(cr, cx - 10, cy - 40, cx + 30, cy - 10, pal::wood, 6);
                    break;
                case 3:  // eye shadow palette
                    roundRectPath(cr, cx - 40, cy - 28, 80, 56, 8);
                    fillOutline(cr, pal::ink, 2);
                    // Two rows of three pans: p % 3 gives the column and p / 3 the row. Colours
                    // are asked for as 1 to 6, hence p + 1.
                    for (int p = 0; p < 6; ++p) {
                        ellipsePath(cr, cx - 26 + (p % 3) * 26, cy - 12 + (p / 3) * 24, 10, 9);
                        fillOnly(cr, shadowColour(p + 1));
                    }
                    break;
                case 4:  // mascara
                    roundRectPath(cr, cx - 8, cy - 6, 16, 46, 6);
                    fillOutline(cr, pal::ink, 2);
                    line(cr, cx, cy - 6, cx, cy - 34, pal::silver, 4);
                    for (int t = 0; t < 6; ++t)
                        line(cr, cx - 8, cy - 20 - t * 3, cx + 8, cy - 20 - t * 3, pal::ink, 2);
                    break;
                case 5:  // lipstick
                    roundRectPath(cr, cx - 14, cy, 28, 40, 4);
                    fillOutline(cr, pal::gold, 2);
                    polyPath(cr, {cx - 10, cy, cx - 10, cy - 26, cx + 10, cy - 38, cx + 10, cy});
                    fillOutline(cr, pal::red, 2);
                    break;
                case 6:  // an eye
                    ellipsePath(cr, cx, cy, 40, 22);
                    fillOutline(cr, pal::white, 3);
                    ellipsePath(cr, cx, cy, 18, 18);
                    fillOutline(cr, pal::blue, 2);
                    ellipsePath(cr, cx, cy, 8, 8);
                    fillOnly(cr, pal::ink);
                    break;
                case 7:  // jhumka earring
                    line(cr, cx, cy - 40, cx, cy - 18, pal::gold, 4);
                    ellipsePath(cr, cx, cy - 40, 8, 8);
                    fillOutline(cr, pal::red, 2);
                    // The arc goes over the top and closing the path adds the flat lower edge at
                    // cy + 6, from which the five beads hang.
                    cairo_arc(cr, cx, cy + 6, 26, M_PI, 2 * M_PI);
                    cairo_close_path(cr);
                    fillOutline(cr, pal::gold, 3, pal::goldDark);
                    for (int d = -2; d <= 2; ++d) {
                        ellipsePath(cr, cx + d * 10, cy + 14, 4, 4);
                        fillOnly(cr, pal::goldDark);
                    }
                    break;
                case 9:  // bindi
                    ellipsePath(cr, cx, cy, 22, 22);
                    fillOutline(cr, pal::red, 3);
                    ellipsePath(cr, cx, cy, 8, 8);
                    fillOnly(cr, pal::gold);
                    break;
                default:
                    break;
            }
            break;
        }
        case ItHair:
        case ItEyeShadow:
        case ItLashes:
        case ItEyeBall:
        case ItEarring: {
            tile(cr, w, h, itemColour(j));
            // fitRig changes the coordinates so that the wanted part of the figure falls inside
            // the tile. The state is saved here so that the number tag, drawn after the restore,
            // keeps its size and its corner.
            cairo_save(cr);
            if (kind == ItHair) {
                fitRig(cr, -40, -180, 540, 900, 10, 10, w - 20, h - 20);
                drawRig(cr, RgMvFace, 0, 0, "");
                drawRig(cr, RgMvHair, j, 0, "");
            } else if (kind == ItEarring) {
                fitRig(cr, 30, 370, 200, 620, 8, 8, w - 16, h - 16);
                drawRig(cr, RgMvEarrings, j, 0, "thumb");
            } else {
                fitRig(cr, 90, 560, 230, 700, 8, 8, w - 16, h - 16);
                drawRig(cr, RgMvFace, 0, 0, "eyes");
                // For shadows and lashes j numbers the make-up and not the eyes, so the eyes get 0
                // there and take j only when they are the item itself. Shadow and lashes follow
                // because they lie over the eyes.
                drawRig(cr, RgMvEyes, kind == ItEyeBall ? j : 0, 0, "");
                if (kind == ItEyeShadow) drawRig(cr, RgMvShadow, j, 0, "");
                if (kind == ItLashes) drawRig(cr, RgMvLashes, j, 0, "");
            }
            cairo_restore(cr);
            numberTag(cr, j, w - 22, h - 22, 14, itemColour(j));
            break;
        }
        case ItLipstick: {
            tile(cr, w, h, lipColour(j));
            const double cx = w / 2, cy = h / 2 + 10;
            roundRectPath(cr, cx - 20, cy, 40, 50, 5);
            fillOutline(cr, pal::gold, 3);
            polyPath(cr, {cx - 15, cy, cx - 15, cy - 36, cx + 15, cy - 54, cx + 15, cy});
            fillOutline(cr, lipColour(j), 3);
            numberTag(cr, j, w - 22, h - 22, 14, lipColour(j));
            break;
        }
        case ItDressThumb: {
            tile(cr, w, h, dressColour(j));
            cairo_save(cr);
            fitRig(cr, 124, 70, 644, 870, 8, 8, w - 16, h - 16);
            drawRig(cr, RgDress, j, 0, "");
            cairo_restore(cr);
            numberTag(cr, j, w - 22, h - 22, 14, dressColour(j));
            break;
        }
        case ItGroomTool: {
            tile(cr, w, h, pal::teal);
            cairo_save(cr);
            // Each part of the outfit has its own region, repeated under ItGroomThumb; both places
            // must change together for the tool and its thumbnails to match. i must be 1 to 3, as
            // otherwise no region is set and the part is drawn unfitted.
            if (i == 1) fitRig(cr, 175, 185, 495, 825, 10, 10, w - 20, h - 20);
            if (i == 2) fitRig(cr, 154, 455, 514, 955, 10, 10, w - 20, h - 20);
            if (i == 3) fitRig(cr, 215, 885, 455, 1065, 10, 10, w - 20, h - 20);
            drawRig(cr, RgGroomPart, i, i == 1 ? 3 : 2, "");
            cairo_restore(cr);
            break;
        }
        case ItGroomThumb: {
            tile(cr, w, h, groomColour(i, j));
            cairo_save(cr);
            if (i == 1) fitRig(cr, 175, 185, 495, 825, 10, 10, w - 20, h - 20);
            if (i == 2) fitRig(cr, 154, 455, 514, 955, 10, 10, w - 20, h - 20);
            if (i == 3) fitRig(cr, 215, 885, 455, 1065, 10, 10, w - 20, h - 20);
            // Here j chooses the variant, while the tool above shows a fixed one: 3 for part 1 and
            // 2 for the others.
            drawRig(cr, RgGroomPart, i, j, "");
            cairo_restore(cr);
            numberTag(cr, j, w - 22, h - 22, 14, groomColour(i, j));
            break;
        }
        case ItMehandiThumb:
        case ItLegMehandiThumb: {
            // Callers may give the number in either place: j wins unless it is 0, then i counts.
            // With i 4 and j 0 design 4 is shown.
            const int n = j ? j : i;
            tile(cr, w, h, pal::hennaRed);
            cairo_save(cr);
            // the limb is cut at the tile's inner edge rather than crossing it
            roundRectPath(cr, 6, 6, w - 12, h - 12, 16);
            // Set before fitRig, while the units are still those of the tile. The limb is drawn
            // first and the design over it, both under this clip.
            cairo_clip(cr);
            if (kind == ItMehandiThumb) {
                fitRig(cr, 0, -40, 340, 660, 8, 8, w - 16, h - 16);
                drawRig(cr, RgHands, 0, 0, "left");
                drawRig(cr, RgHandDesign, n, 0, "left");
            } else {
                fitRig(cr, 120, 120, 340, 760, 8, 8, w - 16, h - 16);
                drawRig(cr, RgLegs, 0, 0, "left");
                drawRig(cr, RgLegDesign, n, 0, "left");
            }
            cairo_restore(cr);
            numberTag(cr, n, w - 20, h - 20, 13, pal::hennaRed);
            break;
        }
        case ItNailThumb:
        case ItToeNailThumb: {
            const int n = j ? j : i;
            tile(cr, w, h, nailColour(n));
            // Left of the middle, at 0.42 of the width, which leaves room for the toe that
            // ItToeNailThumb adds at 0.72.
            bottleIcon(cr, w * 0.42, h * 0.5, std::min(w, h) * 0.6, nailColour(n));
            if (kind == ItToeNailThumb) {
                ellipsePath(cr, w * 0.72, h * 0.78, 16, 12);
                fillOutline(cr, pal::skinBride, 2);
                ellipsePath(cr, w * 0.72, h * 0.76, 9, 7);
                fillOnly(cr, nailColour(n));
            }
            numberTag(cr, n, w - 20, h - 20, 13, nailColour(n));
            break;
        }
        default:
            break;
    }
}

}  // namespace assetgen
