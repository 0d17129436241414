#include "art.h"

#include "art_internal.h"

namespace assetgen {

namespace {
// The scenes' pictures are drawn for the portrait design frame.
constexpr double kPortraitWidth = 768;
}  // namespace

void drawPicture(cairo_t* cr, const Entry& e) {
    const Row& r = *e.row;
    const double w = r.w, h = r.h;
    const std::string words = r.text ? r.text : "";
    switch (r.draw) {
        case Draw::Background: {
            int theme = r.style;
            if (theme == ThCallGroom && e.i == 2) theme = ThCallBride;
            if (w <= kPortraitWidth) {
                drawBackground(cr, theme, w, h, words);
                break;
            }
            // Wider than the portrait frame, for landscape windows, where the
            // scenes put their backgrounds at x 512 of 1024: the portrait
            // picture stands in the middle and each side band is its mirror
            // image, so walls, floors and garlands run on without a seam.
            const double side = (w - kPortraitWidth) / 2;
            cairo_surface_t* mid = cairo_image_surface_create(
                CAIRO_FORMAT_ARGB32, static_cast<int>(kPortraitWidth), static_cast<int>(h));
            cairo_t* m = cairo_create(mid);
            cairo_set_antialias(m, CAIRO_ANTIALIAS_GOOD);
            drawBackground(m, theme, kPortraitWidth, h, words);
            cairo_destroy(m);
            for (int k = -1; k <= 1; ++k) {
                cairo_save(cr);
                cairo_rectangle(cr, k < 0 ? 0 : (k == 0 ? side : side + kPortraitWidth), 0,
                                k == 0 ? kPortraitWidth : side, h);
                cairo_clip(cr);
                if (k == 0) {
                    cairo_translate(cr, side, 0);
                } else {
                    // mirror about the middle picture's own edge
                    cairo_translate(cr, k < 0 ? side : side + 2 * kPortraitWidth, 0);
                    cairo_scale(cr, -1, 1);
                }
                cairo_set_source_surface(cr, mid, 0, 0);
                cairo_paint(cr);
                cairo_restore(cr);
            }
            cairo_surface_destroy(mid);
            break;
        }
        case Draw::Button: {
            if (r.style == SyWatch) {
                // the popup's two buttons: watch (1) and not now (2)
                const bool watch = e.i == 1;
                roundRectPath(cr, 4, 8, w - 8, h - 12, h / 2 - 6);
                fillOnly(cr, darker(watch ? pal::green : pal::red, 0.4));
                roundRectPath(cr, 4, 4, w - 8, h - 12, h / 2 - 6);
                fillOutline(cr, watch ? pal::green : pal::red, 4, pal::white);
                if (watch) {
                    polyPath(cr, {w * 0.16, h * 0.3, w * 0.28, h * 0.45, w * 0.16, h * 0.6});
                    fillOnly(cr, pal::white);
                }
                text(cr, watch ? "Watch" : "Later", watch ? w * 0.58 : w / 2, h * 0.45, h * 0.36,
                     pal::white, true, w * 0.62, pal::ink, 2);
            } else {
                drawButton(cr, r.style, w, h);
            }
            break;
        }
        case Draw::Banner: {
            if (r.style == BnPlain) {
                // one line of the item's own words, chosen by its number
                std::string line = words;
                for (int k = 1; k < e.i; ++k)
                    line = line.substr(line.find('|') + 1);
                line = line.substr(0, line.find('|'));
                text(cr, line, w / 2, h / 2, h * (e.i == 1 ? 0.6 : 0.45), pal::gold, true, w * 0.95,
                     pal::maroon, 4);
            } else {
                drawBanner(cr, r.style, e.i, words, w, h);
            }
            break;
        }
        case Draw::LevelCard:
            drawLevelCard(cr, e.i, w, h);
            break;
        case Draw::Panel:
            drawPanel(cr, r.style, w, h);
            break;
        case Draw::Prop:
        case Draw::Texture:
            // a prop worded "groom" is the groom's variant of a pair
            drawProp(cr, r.style, e.i, words == "groom" ? 1 : e.j, w, h);
            break;
        case Draw::Item:
            drawItem(cr, r.style, e.i, e.j, words, w, h);
            break;
        case Draw::Rig: {
            Place p = r.place;
            if (p.x == 0 && p.y == 0) p = Place{w / 2, h / 2, 1, 1, 0.5, 0.5};
            // character space (y up) -> picture pixels (y down)
            cairo_translate(cr, p.ax * w, h - p.ay * h);
            cairo_scale(cr, 1 / p.sx, -1 / p.sy);
            cairo_translate(cr, -p.x, -p.y);
            drawRig(cr, r.style, e.i, e.j, words);
            break;
        }
        default:
            break;
    }
}

}  // namespace assetgen
