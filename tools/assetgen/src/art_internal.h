// Shared between the drawing units; not part of the generator's interface.
#pragma once

#include <string>

#include "art.h"
#include "paint.h"

namespace assetgen {

// Canvas-sized routines: draw into a w x h box with the origin at the top left
// (y down).
void drawBackground(cairo_t* cr, int theme, double w, double h, const std::string& text);
void drawButton(cairo_t* cr, int symbol, double w, double h);
void drawBanner(cairo_t* cr, int style, int i, const std::string& text, double w, double h);
void drawLevelCard(cairo_t* cr, int level, double w, double h);
void drawPanel(cairo_t* cr, int kind, double w, double h);
void drawProp(cairo_t* cr, int kind, int i, int j, double w, double h);
void drawItem(cairo_t* cr, int kind, int i, int j, const std::string& text, double w, double h);

// Rig routines draw in their character's space, y up. The caller has set the
// transform from that space to the picture.
void drawRig(cairo_t* cr, int part, int i, int j, const std::string& text);

// Maps a rig box (x0,y0)-(x1,y1), y up, into the canvas box (bx,by,bw,bh), y
// down, keeping the aspect ratio. Used to show rig art small in thumbnails.
void fitRig(cairo_t* cr, double x0, double y0, double x1, double y1, double bx, double by,
            double bw, double bh);

// A flower-decked stage front from y -4 up to `top` (y up) between x0 and
// x1: the main menu's couple stands behind it and its buttons on it.
void flowerStage(cairo_t* cr, double x0, double x1, double top);

// The look of the numbered families, shared by the big layers and their thumbnails.
RGB hairColour(int style);
RGB dressColour(int design);
RGB groomColour(int part, int design);
RGB nailColour(int i);
RGB eyeColour(int i);
RGB shadowColour(int i);
RGB lipColour(int i);

}  // namespace assetgen
